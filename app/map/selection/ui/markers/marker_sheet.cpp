/*
 * Loads one stored marker by its sid and swaps the sheet's single content widget as the state
 * changes. The load starts in the constructor; while it runs, build() shows a loading view, and
 * its end leads to showLoaded(), which shows the full marker body or, without a record, a plain
 * panel made from the selection. `loading_` and `document_` carry the result between the load and
 * the build, whichever comes first. Load, save and delete can be replaced through the options and
 * go to the user data by default.
 */
#include "map/selection/ui/markers/marker_sheet.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "map/selection/ui/selection_panel.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

// The fallback is for a missing title; a title that is present but empty is returned as it is.
QString titleOrMarker(const QWidget* context, const std::optional<std::string>& title) {
  return title ? QString::fromStdString(*title) : common::viewMessage(context, "hmsel_marker");
}

// A panel that shows only what the selection itself knows.
QWidget* selectionOnlyPanel(const QWidget* context, const common::GeoPoint& point,
                            const std::optional<std::string>& title, std::function<QWidget*()> body = {}) {
  SelectionPanel::Content content;
  content.point = point;
  content.title = titleOrMarker(context, title);
  content.body = std::move(body);
  content.identifier = "home.selection.marker";
  return new SelectionPanel(std::move(content));
}

QCoro::Task<std::optional<user_data::MarkerRecord>> loadStoredMarker(std::string sid) {
  co_return co_await user_data::loadMarkerRecord(user_data::userDataSyncService(), std::move(sid));
}

QCoro::Task<> saveStoredMarker(user_data::MarkerRecord record) {
  co_await user_data::saveMarker(user_data::userDataSyncService(), record);
}

// A record without a sid has nothing stored under it, so the delete ends without doing anything.
QCoro::Task<> deleteStoredMarker(user_data::MarkerRecord record) {
  if (record.sid) co_await user_data::deleteOwnMarker(user_data::userDataSyncService(), *record.sid);
}

}  // namespace

MarkerSheetLoading::MarkerSheetLoading(std::optional<common::GeoPoint> point, std::optional<std::string> title,
                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName("marker_sheet_loading");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  const QWidget* texts = parent != nullptr ? parent : this;
  // With a point the spinner becomes the body of the header panel; without one it stands alone.
  // Both carry the same object name, so a lookup by name finds it either way.
  if (point) {
    column->addWidget(selectionOnlyPanel(texts, *point, title, [] {
      auto* spinner = new common::LoadingSpinner(28, 3);
      spinner->setObjectName("marker_sheet_progress");
      return spinner;
    }));
  } else {
    auto* spinner = new common::LoadingSpinner(28, 3);
    spinner->setObjectName("marker_sheet_progress");
    column->addWidget(spinner, 0, Qt::AlignHCenter);
  }
}

MarkerSheet::MarkerSheet(Options options, QWidget* parent) : DeferredSheet(parent), options_(std::move(options)) {
  if (!options_.load) options_.load = &loadStoredMarker;
  if (!options_.save) options_.save = &saveStoredMarker;
  if (!options_.remove) options_.remove = &deleteStoredMarker;
  setObjectName("home.selection.marker.sheet");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  // Comes last because a QCoro task starts running at once: load() reads options_.load before its
  // first wait, and needs the defaults set above.
  platform::runDetached(load());
}

// A load that has ended before the sheet is built goes straight to its result, and the loading
// view is not made.
void MarkerSheet::build() {
  if (loading_) {
    showContent(new MarkerSheetLoading(options_.point, options_.title, this));
  } else {
    showLoaded();
  }
}

void MarkerSheet::showContent(QWidget* content) {
  // The old widget leaves the layout now but is deleted later from the event loop, so a handler of
  // its own that is still running can finish.
  if (content_ != nullptr) {
    column_->removeWidget(content_);
    content_->deleteLater();
  }
  content_ = content;
  content_->setParent(this);
  column_->addWidget(content_);
  // Made after the sheet was shown, so it is shown by hand.
  content_->show();
}

QCoro::Task<> MarkerSheet::load() {
  QPointer<MarkerSheet> self(this);
  // Copied into the coroutine, so the function and what it captured outlive a sheet destroyed
  // during the wait.
  const Loader loader = options_.load;
  // A copy: a failed load is logged also for a sheet that was closed meanwhile.
  const std::string sid = options_.sid;
  std::optional<user_data::MarkerRecord> document;
  try {
    // An exception leaves `document` empty, so a failed load is shown just like a sid that no
    // longer exists.
    document = co_await loader(sid);
  } catch (...) {
    platform::logLine("[markers] loading marker " + sid +
                      " failed: " + platform::describeError(std::current_exception()));
  }
  // A result for a sheet that was closed meanwhile is dropped.
  if (!self) co_return;
  // Cleared before the sheet may be built, since build() picks its content by this flag.
  loading_ = false;
  document_ = std::move(document);
  if (built()) {
    showLoaded();
  } else {
    buildWhenShown();
  }
}

void MarkerSheet::showLoaded() {
  if (!document_) {
    // Without a known point the panel gets a default GeoPoint.
    showContent(selectionOnlyPanel(this, options_.point.value_or(common::GeoPoint{}), options_.title));
    return;
  }
  // The body works on a shared copy, which its edit sheets change in place; `document_` keeps what
  // was loaded.
  auto record = std::make_shared<user_data::MarkerRecord>(*document_);
  // The sid this sheet was opened with wins over the one in the record, so saves and deletes go to
  // that marker.
  record->sid = options_.sid;
  // The actions are copied out so that the handlers below don't refer to the sheet; a save still
  // running when it closes can finish and report.
  const auto onChanged = options_.onChanged;
  const auto save = options_.save;
  const auto remove = options_.remove;
  MarkerSheetBody::Options body{
      .record = record,
      .onDismiss = options_.onDismiss,
      .mapMarkerId = "um_" + options_.sid,
      .onSave = [save, onChanged](user_data::MarkerRecord saving) -> QCoro::Task<> {
        // If the save throws, the next line is skipped: onChanged hears of stored changes alone,
        // and the error goes on to the body.
        co_await save(saving);
        if (onChanged) onChanged(saving);
      },
      .onDelete = [remove, onChanged](user_data::MarkerRecord deleting) -> QCoro::Task<> {
        // onChanged gets the record as it was before the delete, since nothing is left to read
        // back.
        co_await remove(deleting);
        if (onChanged) onChanged(deleting);
      },
      .positionEditable = true,
      .isOnlineMarker = false};
  body_ = new MarkerSheetBody(std::move(body), this);
  showContent(body_);
}

}  // namespace orvane::map
