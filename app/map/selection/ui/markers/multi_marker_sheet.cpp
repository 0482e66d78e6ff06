#include "map/selection/ui/markers/multi_marker_sheet.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "base/number_text.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/file_dialogs.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/overlays/controller/home_map_controller.h"
#include "map/selection/ui/markers/marker_delete_dialog.h"
#include "map/selection/ui/markers/share_name_dialog.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {

using platform::ui::Theme;

namespace {

// The joint editor of several markers.
constexpr const char* kBulkEditorRoute = "root.marker_bulk_edit";

QCoro::Task<std::optional<nlohmann::json>> loadStored(std::string sid) {
  co_return co_await user_data::loadMarkerBySid(user_data::userDataSyncService(), std::move(sid));
}

QCoro::Task<> deleteStored(std::string sid) {
  co_await user_data::deleteOwnMarker(user_data::userDataSyncService(), std::move(sid));
}

// Clears the busy flag however the action ends, while the sheet stands.
class BusyGuard {
 public:
  BusyGuard(QPointer<MultiMarkerSheet> sheet, bool& flag) : sheet_(std::move(sheet)), flag_(flag) { flag_ = true; }
  ~BusyGuard() {
    if (sheet_) flag_ = false;
  }

 private:
  QPointer<MultiMarkerSheet> sheet_;
  bool& flag_;
};

}  // namespace

nlohmann::json sharedMarkersDocument(const std::vector<nlohmann::json>& markers, double latitude, double longitude,
                                     double zoom) {
  nlohmann::json document = nlohmann::json::object();
  document["lat"] = base::roundedTiesEven(latitude, 6);
  document["lng"] = base::roundedTiesEven(longitude, 6);
  document["zoom"] = base::roundedTiesEven(zoom, 2);
  document["markers"] = markers;
  return document;
}

MultiMarkerSheet::MultiMarkerSheet(std::vector<std::string> sids, std::function<void()> onDismiss, Services services,
                                   QWidget* parent)
    : DeferredSheet(parent), sids_(std::move(sids)), onDismiss_(std::move(onDismiss)), services_(std::move(services)) {
  if (!services_.load) services_.load = &loadStored;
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

QString MultiMarkerSheet::headingText() const { return heading_ != nullptr ? heading_->text() : QString(); }

QCoro::Task<> MultiMarkerSheet::bulkEditSelectedMarkers() {
  if (busy_) co_return;
  QPointer<MultiMarkerSheet> self(this);
  BusyGuard guard(self, busy_);
  platform::ui::Navigator* navigator = common::appNavigatorOf(this);
  if (navigator == nullptr || !navigator->routeRegistry().contains(kBulkEditorRoute)) {
    common::showSnackMessage(this, common::viewMessage(this, "home_not_available"));
    co_return;
  }
  nlohmann::json arguments = nlohmann::json::object();
  arguments["sids"] = sids_;
  const nlohmann::json answer = co_await navigator->pushNamed(kBulkEditorRoute, std::move(arguments));
  if (!self || answer != true) co_return;
  common::showSnackMessage(
      this, common::viewMessage(this, "marker_bulk_saved", {{"count", static_cast<std::int64_t>(sids_.size())}}),
      std::nullopt, std::chrono::seconds(2));
  if (onDismiss_) onDismiss_();
}

QCoro::Task<> MultiMarkerSheet::shareSelectedMarkers() {
  if (busy_) co_return;
  QPointer<MultiMarkerSheet> self(this);
  BusyGuard guard(self, busy_);
  const auto load = services_.load;
  const std::vector<std::string> sids = sids_;
  try {
    std::vector<nlohmann::json> markers;
    std::vector<std::string> titles;
    for (const std::string& sid : sids) {
      std::optional<nlohmann::json> document = co_await load(sid);
      if (!document) continue;
      titles.push_back(document->value("title", std::string()));
      markers.push_back(std::move(*document));
    }
    if (!self) co_return;
    if (markers.empty()) {
      common::showSnackMessage(this, common::viewMessage(this, "share_no_markers"));
      co_return;
    }
    const std::optional<std::string> name = co_await askShareName(this, multiMarkerShareName(titles), ".mrk");
    if (!self || !name) co_return;
    const auto& controller = HomeMapController::instance();
    const common::GeoPoint centre = controller.currentCameraTarget().value_or(common::GeoPoint{});
    const std::string text =
        sharedMarkersDocument(markers, centre.latitude, centre.longitude, controller.currentCameraZoom().value_or(0))
            .dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    const QByteArray bytes = QByteArray::fromStdString(text);
    platform::services::ShareRequest request;
    request.files.push_back(
        {.bytes = bytes, .mimeType = "application/json", .fileName = QString::fromStdString(*name) + ".mrk"});
    const platform::services::ShareOutcome outcome = co_await platform::services::shareContent(std::move(request));
    // This desktop has no share service for files: the file is saved instead.
    if (self && outcome.status == platform::services::ShareOutcome::Status::unavailable) {
      co_await common::saveBytesToFile(this, std::vector<unsigned char>(text.begin(), text.end()), *name + ".mrk");
    }
  } catch (...) {
    platform::logLine("[markers] sharing markers failed: " + platform::describeError(std::current_exception()));
    if (self) common::showSnackMessage(self, common::viewMessage(self, "share_failed"));
  }
}

QCoro::Task<> MultiMarkerSheet::deleteSelectedMarkers() {
  if (busy_) co_return;
  QPointer<MultiMarkerSheet> self(this);
  BusyGuard guard(self, busy_);
  const std::vector<std::string> sids = sids_;
  if (!co_await showBulkDeleteDialog(this, static_cast<int>(sids.size())) || !self) co_return;
  const auto remove = services_.remove;
  const auto dismiss = onDismiss_;
  try {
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
