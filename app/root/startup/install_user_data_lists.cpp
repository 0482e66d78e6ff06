#include "root/startup/install_user_data_lists.h"

#include <QPointer>

#include "base/json_parse.h"
#include "base/text_trim.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/markers/hidden_marker_tags.h"
#include "common/markers/ports.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/menu/ports.h"
#include "home/shell/core/side_split_geometry.h"
#include "map/pins/map_focus.h"
#include "map/selection/home_selection.h"
#include "map/selection/tap_point_pick.h"
#include "map/selection/ui/markers/marker_sharing.h"
#include "map/selection/ui/plans/plan_shot_sheet.h"
#include "map/state/home_map_camera.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "user_data/items/user_data_items.h"
#include "user_data/lists/ports.h"
#include "user_data/lists/ui/plan_list_page.h"
#include "user_data/lists/ui/user_marker_list_page.h"
#include "user_data/lists/user_data_row_texts.h"
#include "user_data/markers/ui/routes.h"
#include "user_data/plan_saving/save_plan_panel_data.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/open_plan_by_sid.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/plan_saving_actions.h"
#include "user_data/plans/ports.h"
#include "user_data/plans/working_session.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

const map::HomeMapCamera& camera() { return map::homeMapCamera(); }

// An item's title as the list shows it: the document's "title", else the
// title column, trimmed; empty without either.
std::string trimmedTitleOf(const user_data::UserDataItem& item) {
  const nlohmann::json data = base::parseJsonOrDiscarded(item.data);
  std::string title;
  if (data.is_object() && data.contains("title") && data["title"].is_string()) title = data["title"].get<std::string>();
  if (base::trimmedText(title).empty() && item.title) title = *item.title;
  return std::string(base::trimmedText(title));
}

// What the list does with the working session, through the home shell.
user_data::PlanListShellCallbacks planListShellCallbacks() {
  user_data::PlanListShellCallbacks callbacks;
  // Opening an item other than the active plan saves the working session first.
  callbacks.open = [](const QWidget* context, user_data::UserDataItem item) -> QCoro::Task<> {
    QPointer<const QWidget> view(context);
    if (!co_await user_data::openPlanBySid(item.sid) || !view) co_return;
    std::string title = user_data::isSessionAutosaveSid(item.sid)
                            ? common::viewMessage(view, "plan_draft_title").toStdString()
                            : trimmedTitleOf(item);
    if (title.empty()) title = common::viewMessage(view, "udl_untitled_plan").toStdString();
    common::showSnackMessage(view, common::viewMessage(view, "plan_opened_toast", {{"title", title}}));
  };
  callbacks.overwrite = [](const QWidget* context, user_data::UserDataItem item) -> QCoro::Task<> {
    QPointer<const QWidget> view(context);
    std::string title = trimmedTitleOf(item);
    co_await user_data::saveShotIntoPlan(context, std::move(item), user_data::defaultPlanDescription());
    if (!view) co_return;
    if (title.empty()) title = user_data::activePlanNotifier().value() ? user_data::activePlanTitle() : std::string();
    if (title.empty()) title = common::viewMessage(view, "udl_untitled_shot").toStdString();
    common::showSnackMessage(
        view, common::viewMessage(view, "main_saved_shot_toast", {{"kind", std::string("other")}, {"title", title}}));
  };
  callbacks.save = [](const QWidget* context) -> QCoro::Task<> {
    const auto& flow = user_data::homePlanShellPort.get().saveShotFlow;
    if (!flow) {
      platform::logLine("[plans] saving a plan is not available");
      co_return;
    }
    co_await flow(context);
  };
  // A new folder is a new working session; the current one is kept first.
  callbacks.newFolder = [](const QWidget*) -> QCoro::Task<> {
    co_await user_data::saveWorkingSession();
    co_await user_data::closeActivePlan();
  };
  return callbacks;
}

user_data::PlanListPage* planListPage(double latitude, double longitude, std::optional<user_data::UserDataListRow> folder) {
  return new user_data::PlanListPage({.referenceLatitude = latitude,
                                      .referenceLongitude = longitude,
                                      .folder = std::move(folder),
                                      .callbacks = planListShellCallbacks(),
                                      .embedded = false});
}

// The plan pill's shot list: the active plan's folder as a plan list, or
// the new-shot action while no stored plan is active.
QCoro::Task<> showActivePlanShots(const QWidget* context, user_data::PlanShotActions actions, double latitude,
                                  double longitude) {
  QPointer<const QWidget> view(context);
  const auto& active = user_data::activePlanNotifier().value();
  std::optional<user_data::UserDataItem> item;
  if (active) {
    user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
    item = user_data::loadPlanRow(*store, active->sid);
  }
  if (!view) co_return;
  if (!item) {
    if (actions.saveNewShot) co_await actions.saveNewShot();
    co_return;
  }
  const user_data::UserDataRowBuilder texts =
      user_data::userDataRowBuilderFor(*common::appMessagesOf(view), *common::appLocalizationsOf(view));
  user_data::PlanListPage* page = planListPage(latitude, longitude, user_data::listRowFromItem(*item, texts));
  co_await common::pushPage(view, std::make_unique<platform::ui::PageRoute>(
                                      page, platform::ui::RouteSettings{.name = user_data::PlanListPage::kShotListRoute}));
}

}  // namespace

void installPlanListPage() {
  home::HomeMenuPort menu = home::homeMenuPort.filled() ? home::homeMenuPort.get() : home::HomeMenuPort{};
  menu.userPlanListPage = [](std::optional<common::GeoPoint> place) -> QWidget* {
    return planListPage(place ? place->latitude : 0, place ? place->longitude : 0, std::nullopt);
  };
  home::homeMenuPort.fill(std::move(menu));

  user_data::HomePlanShellPort shell =
      user_data::homePlanShellPort.filled() ? user_data::homePlanShellPort.get() : user_data::HomePlanShellPort{};
  shell.showPlanShotList = &showActivePlanShots;
  // A shot of the list is {"sid": ...}; the list itself opens and overwrites
  // through its own shell callbacks.
  if (!shell.openShotFromList) {
    shell.openShotFromList = [](const QWidget*, nlohmann::json shot) -> QCoro::Task<> {
      if (shot.is_object() && shot.value("sid", "").size() > 0) co_await user_data::openPlanBySid(shot["sid"]);
    };
  }
  if (!shell.overwriteShot) {
    shell.overwriteShot = [](const QWidget* context, nlohmann::json shot) -> QCoro::Task<> {
      QPointer<const QWidget> view(context);
      if (!shot.is_object() || shot.value("sid", "").empty()) co_return;
      user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
      const std::optional<user_data::UserDataItem> item = user_data::loadPlanRow(*store, shot["sid"].get<std::string>());
      if (!item || !view) co_return;
      co_await user_data::saveShotIntoPlan(view, *item, user_data::defaultPlanDescription());
    };
  }
  user_data::homePlanShellPort.fill(std::move(shell));

  user_data::planListServicesPort.fill({
      .pickPlanPriority = &map::pickPlanPriority,
      // The shell splits a page as it splits the window beside its side pane,
      // when the second pane keeps the side pane's minimum width.
      .workspaceSplitFor = [](int width, int height, int preferredFirstWidth) -> std::optional<int> {
        const map::SurfaceSize size{static_cast<double>(width), static_cast<double>(height)};
        if (!home::isSplitLayout(size, {}) || width < preferredFirstWidth + home::kSideSplitMaxSideMinimum) {
          return std::nullopt;
        }
        return preferredFirstWidth;
      },
  });
}

void installListMapServices() {
  user_data::listMapServicesPort.fill({
      .cameraTarget = [] { return camera().currentCameraTarget(); },
      .cameraZoom = [] { return camera().currentCameraZoom(); },
      .pendingTarget =
          []() -> std::optional<common::GeoPoint> {
            const auto pending = camera().pendingCamera();
            return pending ? std::optional(pending->target) : std::nullopt;
          },
      .pendingZoom =
          []() -> std::optional<double> {
            const auto pending = camera().pendingCamera();
            return pending ? std::optional(pending->zoom) : std::nullopt;
          },
  });
}

void installMarkerListPages() {
  home::HomeMenuPort menu = home::homeMenuPort.filled() ? home::homeMenuPort.get() : home::HomeMenuPort{};
  menu.userMarkerListPage = [](std::optional<common::GeoPoint> place) -> QWidget* {
    // Without a place the list measures from the home map alone.
    return user_data::makeUserMarkerListPage({.referenceLatitude = place ? place->latitude : 0,
                                              .referenceLongitude = place ? place->longitude : 0,
                                              .tag = std::nullopt,
                                              .online = false});
  };
  home::homeMenuPort.fill(std::move(menu));

  user_data::markerListActionsPort.fill({
      .focusMarker = [](std::string sid) { return map::focusMarkerOnMap(std::move(sid)); },
      .focusOnlineMarker =
          [](const common::OnlineMarker& marker) {
            map::focusOnlineMarkerOnMap(marker);
            const auto& shown = map::focusedOnlineMarker();
            return shown ? common::GeoPoint{shown->latitude, shown->longitude}
                         : common::GeoPoint{marker.latitude, marker.longitude};
          },
      .moveCamera =
          [](double latitude, double longitude, double zoom) {
            map::homeMapCamera().moveCamera(
                {.target = common::GeoPoint{latitude, longitude}, .zoom = zoom, .animate = true});
          },
      .shareMarkers =
          [](const QWidget* context, std::vector<user_data::UserDataItem> items) {
            return map::shareMarkerItems(context, std::move(items));
          },
      .openBulkEditor = [](const QWidget* context, std::vector<std::string> sids) -> QCoro::Task<bool> {
        platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
        if (navigator == nullptr) throw std::logic_error("the bulk marker editor needs a navigator");
        const nlohmann::json result =
            co_await navigator->pushNamed(user_data::kMarkerBulkEditRoute, {{"sids", std::move(sids)}});
        co_return result.is_boolean() && result.get<bool>();
      },
  });

  common::MarkersMapPort markers = common::markersMapPort.filled() ? common::markersMapPort.get() : common::MarkersMapPort{};
  markers.loadHiddenMarkerTags = []() -> QCoro::Task<std::set<std::string>> {
    co_await common::readHiddenMarkerTags();
    co_return common::hiddenMarkerTags().value();
  };
  common::markersMapPort.fill(std::move(markers));
}

}  // namespace orvane::root
