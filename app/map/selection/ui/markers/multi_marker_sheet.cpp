/*
 * Shows how many markers are selected and runs the joint edit, the share and the delete as
 * coroutines started from the action bar. One busy flag is shared by the three: edit and delete
 * hold it through BusyGuard, while share sets it by hand because its sheet is dismissed midway.
 * The sheet can be destroyed while a coroutine is suspended, so a QPointer is checked before
 * members are touched again, and share and delete copy the callbacks they need before their long
 * steps.
 */
#include "map/selection/ui/markers/multi_marker_sheet.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/selection/marker_share_sources.h"
#include "map/selection/ui/markers/marker_delete_dialog.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/theme.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {

using platform::ui::Theme;

namespace {

// The joint editor of several markers.
constexpr const char* kBulkEditorRoute = "root.marker_bulk_edit";

QCoro::Task<std::vector<user_data::UserDataItem>> loadStored(std::vector<std::string> sids) {
  co_return co_await loadMarkerShareItems(std::move(sids));
}

QCoro::Task<> deleteStored(std::string sid) {
  co_await user_data::deleteOwnMarker(user_data::userDataSyncService(), std::move(sid));
}

// Clears the busy flag however the action ends, while the sheet stands.
class BusyGuard {
 public:
  // The flag is a member of the sheet, held here by reference, so it may be written only while the
  // sheet exists. The destructor therefore asks the QPointer first; the guard itself lives in the
  // coroutine frame and can outlast the sheet.
  BusyGuard(QPointer<MultiMarkerSheet> sheet, bool& flag) : sheet_(std::move(sheet)), flag_(flag) { flag_ = true; }
  ~BusyGuard() {
    if (sheet_) flag_ = false;
  }

 private:
  QPointer<MultiMarkerSheet> sheet_;
  bool& flag_;
};

}  // namespace

MultiMarkerSheet::MultiMarkerSheet(std::vector<std::string> sids, std::function<void()> onDismiss, Services services,
                                   QWidget* parent)
    : DeferredSheet(parent), sids_(std::move(sids)), onDismiss_(std::move(onDismiss)), services_(std::move(services)) {
  // Each missing function is filled in on its own, so a caller may replace just the loading or
  // just the deletion. The share steps are passed on as given.
  if (!services_.loadItems) services_.loadItems = &loadStored;
  if (!services_.remove) services_.remove = &deleteStored;
  setObjectName("home.selection.multiMarker");
}

void MultiMarkerSheet::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(8);
  heading_ = new QLabel(
      common::viewMessage(this, "marker_bulk_count",
                          {{"count", static_cast<std::int64_t>(sids_.size())}}),
      this);
  QFont font = Theme::of(this).font(1.0, 700);
  font.setPixelSize(16);
  heading_->setFont(font);
  heading_->setObjectName("multi_marker_heading");
  column->addWidget(heading_);
  const QWidget* texts = this;
  // The tap handlers are plain functions, so each starts its coroutine detached; failures must be
  // handled inside the coroutine, as no one awaits it.
  std::vector<SheetAction> actions{
      {.icon = "edit", .label = common::viewMessage(texts, "action_edit"), .id = "edit",
       .onTap = [this] { platform::runDetached(bulkEditSelectedMarkers()); }},
      {.icon = "share", .label = common::viewMessage(texts, "label_ar_share"), .id = "share",
       .onTap = [this] { platform::runDetached(shareSelectedMarkers()); }},
      {.icon = "delete", .label = common::viewMessage(texts, "action_delete"), .id = "delete",
       .onTap = [this] { platform::runDetached(deleteSelectedMarkers()); }, .destructive = true}};
  bar_ = new SheetActionBar(std::move(actions), "multiMarker", this);
  column->addWidget(bar_);
}

// The heading is made in build(), so the text is empty until then.
QString MultiMarkerSheet::headingText() const { return heading_ != nullptr ? heading_->text() : QString(); }

QCoro::Task<> MultiMarkerSheet::bulkEditSelectedMarkers() {
  if (busy_) co_return;
  QPointer<MultiMarkerSheet> self(this);
  BusyGuard guard(self, busy_);
  platform::ui::Navigator* navigator = common::appNavigatorOf(this);
  // The route is looked up before the push, so a missing navigator or an unregistered editor ends
  // in a message with the selection left as it was.
  if (navigator == nullptr || !navigator->routeRegistry().contains(kBulkEditorRoute)) {
    common::showSnackMessage(this, common::viewMessage(this, "home_not_available"));
    co_return;
  }
  nlohmann::json arguments = nlohmann::json::object();
  arguments["sids"] = sids_;
  const nlohmann::json answer = co_await navigator->pushNamed(kBulkEditorRoute, std::move(arguments));
  // Only a JSON true counts as saved. Null, false or another value leaves the sheet open without a
  // message.
  if (!self || answer != true) co_return;
  common::showSnackMessage(
      this, common::viewMessage(this, "marker_bulk_saved", {{"count", static_cast<std::int64_t>(sids_.size())}}),
      std::nullopt, std::chrono::seconds(2));
  if (onDismiss_) onDismiss_();
}

QCoro::Task<> MultiMarkerSheet::shareSelectedMarkers() {
  if (busy_) co_return;
  QPointer<MultiMarkerSheet> self(this);
  // No BusyGuard here: after a successful start the sheet is on its way out and the flag stays
  // set, so no second action can begin on it. The paths that keep the sheet open reset the flag
  // themselves.
  busy_ = true;
  // Copied before the first suspension, because the members go away with the sheet while the share
  // still needs them.
  const auto load = services_.loadItems;
  const MarkerShareSteps steps = services_.share;
  const auto dismiss = onDismiss_;
  try {
    std::vector<user_data::UserDataItem> items = co_await load(sids_);
    if (!self) co_return;
    // Ending the selection closes this sheet, so the share runs over the
    // window's outermost overlay.
    const QPointer<QWidget> root(platform::ui::OverlayHost::rootOf(this));
    if (!root) {
      busy_ = false;
      common::showSnackMessage(this, common::viewMessage(this, "share_failed"));
      co_return;
    }
    if (dismiss) dismiss();
    // A zero delay hands control back to the event loop once, so work queued by the dismissal can
    // run before the share opens over the window. The root is checked again afterwards, as it
    // could have gone in that turn.
    co_await platform::delay(std::chrono::milliseconds(0));
    if (root) co_await shareMarkerItems(root, std::move(items), steps);
  } catch (...) {
    platform::logLine("[markers] sharing markers failed: " + platform::describeError(std::current_exception()));
    // A failure after the sheet has closed is only logged, since there is no sheet left to show
    // the message on.
    if (self) {
      busy_ = false;
      common::showSnackMessage(self, common::viewMessage(self, "share_failed"));
    }
  }
}

QCoro::Task<> MultiMarkerSheet::deleteSelectedMarkers() {
  if (busy_) co_return;
  QPointer<MultiMarkerSheet> self(this);
  BusyGuard guard(self, busy_);
  // The loop below suspends at every marker, so it walks a copy that does not depend on the sheet.
  const std::vector<std::string> sids = sids_;
  if (!co_await showBulkDeleteDialog(this, static_cast<int>(sids.size())) || !self) co_return;
  const auto remove = services_.remove;
  const auto dismiss = onDismiss_;
  try {
    // Markers are deleted one after another and the first failure ends the loop. With sids a, b
    // and c and a failure at b, a is already deleted, c is not tried, and the sheet stays open
    // because dismiss is skipped.
    for (const std::string& sid : sids) co_await remove(sid);
  } catch (...) {
    const std::string error = platform::describeError(std::current_exception());
    platform::logLine("[markers] deleting markers failed: " + error);
    if (self) common::showSnackMessage(self, common::viewMessage(self, "hmsel_could_not_delete_marker", {{"error", error}}));
    co_return;
  }
  if (dismiss) dismiss();
}

}  // namespace orvane::map
