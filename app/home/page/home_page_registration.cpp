#include "home/page/home_page_registration.h"

#include <QPointer>

#include "common/context/planning_context.h"
#include "common/widgets/dialogs/ports.h"
#include "home/desktop_menu/ports.h"
#include "home/offline_imagery/offline_imagery_layers.h"
#include "home/page/ports.h"
#include "home/plans/ui/home_plan_strip.h"
#include "home/search/blocked_host_registry.h"
#include "home/search/place_name_cache.h"
#include "home/shell/side_pane.h"
#include "home/shell/start_links.h"
#include "home/shell/ui/modal_page_host.h"
#include "home/update_check/app_update_check.h"
#include "home/update_check/forced_update_gate.h"
#include "home/update_check/published_update_check.h"
#include "map/overlays/map_chrome/ports.h"
#include "map/pins/location_precision.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/network_restored_signal.h"
#include "map/surface/home_map_choices.h"
#include "platform/core/async.h"
#include "platform/core/listenable.h"
#include "user_data/coordinates/core/coordinate_text.h"
#include "user_data/plans/working_session.h"
#include "user_data/scene_history/scene_history.h"
#include "user_data/scene_history/scene_history_actions.h"
#include "user_data/scene_history/scene_snapshot_step.h"

namespace orvane::home {
namespace {

// The working session and its history, the update checks, the stored
// blocked hosts and place names, and the start links.
HomePageServicesPort homePageServices() {
  HomePageServicesPort services;
  services.saveSessionToActivePlan = &user_data::saveWorkingSession;
  // The working session's history watches the planning state the plan JSON captures.
  services.resetSceneHistory = [] { user_data::sceneHistory().reset(); };
  services.attachSceneHistory = [] {
    map::HomeMapCameraState& camera = map::homeMapCameraState();
    map::HomeMapCamera& mapCamera = map::homeMapCamera();
    user_data::SceneHistory& history = user_data::sceneHistory();
    history.attach({&camera.cameraPinPoint, &camera.scenePinPoint, &camera.cameraHeightM, &camera.cameraSurfaceHeightM,
                    &camera.sceneHeightM, &camera.cameraDirectionDeg, &camera.cameraPitchDeg, &camera.cameraFocalMm,
                    &camera.cameraPortrait, &common::PlanningContext::instance().clock(),
                    &mapCamera.idleRevisionChanges(), &mapCamera.cameraOrientationChanges()},
                   &user_data::currentSceneSnapshot,
                   [&history](user_data::SceneSnapshot snapshot) {
                     return user_data::applySceneSnapshot(history, std::move(snapshot));
                   });
  };
  services.applyUndoRedo = [](QWidget* context, bool undo) { return user_data::undoOrRedoWithMessage(context, undo); };
  services.applyLocationTracking = [] { platform::runDetached(map::applyLocationTracking()); };
  // A build that may no longer be used gets the blocking dialog and no
  // update offer.
  services.checkUpdatesOnStart = [](QWidget* page) -> QCoro::Task<> {
    const QPointer<QWidget> alive(page);
    QCoro::Task<bool> gating = checkForcedUpdate(page, true);
    if (co_await std::move(gating) || !alive) co_return;
    QCoro::Task<std::optional<UpdateCheckOutcome>> checking = checkForAppUpdate(alive.data(), false);
    co_await std::move(checking);
  };
  services.recheckForcedUpdate = [](QWidget* page) { platform::runDetached(checkForcedUpdate(page, false)); };
  services.blockedHosts = [] { return BlockedHostRegistry::instance().blockedHostNames(); };
  // The home page's loader has already kept only fresh integer members.
  services.addBlockedHost = [](std::string host, std::int64_t atMs) {
    BlockedHostRegistry::instance().restoreBlockedHost(host, atMs, base::DateTime::now());
  };
  // The stored place names of device positions ("regions_v2").
  services.replaceRegionNames = [](std::map<RegionNameKey, std::string> names) {
    PlaceNameTable table;
    for (auto& [key, name] : names) {
      if (!name.empty()) table.put(placePointKey(key.first, key.second), std::move(name));
    }
    PlaceNameCache::install(std::move(table));
  };
  // The first home page ties the app-wide values together.
  services.installProcessWiring = &installStartLinks;
  services.setOfflineImageryMode = [](bool on) { setOfflineImageryEnabled(on); };
  // The views that fetch reload when the network comes back.
  services.reconnected = [] { map::signalNetworkRestored(); };
  services.satelliteMapTypeChosen = [] {
    const map::HomeMapType type = map::homeMapTypeChoice().value();
    return type == map::HomeMapType::satellite || type == map::HomeMapType::hybrid;
  };
  services.googleSatelliteSourceChosen = [] {
    const auto source = map::googleEngineTileSource().value();
    return source == map::HomeMapStyle::googleSatellite || source == map::HomeMapStyle::googleOfficialSatellite;
  };
  services.listenMapChoices = [](std::function<void()> changed) {
    return platform::listenToAll({&map::homeMapTypeChoice(), &map::googleEngineTileSource()}, changed);
  };
  return services;
}

// The Edit menu of the desktop menu bar: undo and redo, and the paste
// reader of a place in any coordinate form (a short plus code completed near
// the map's camera).
DesktopMenuEditPort desktopMenuEdit() {
  DesktopMenuEditPort edit;
  // The menu says which way it goes by its redo flag.
  edit.applyUndoRedo = [](QWidget* home, bool redo) {
    platform::runDetached(user_data::undoOrRedoWithMessage(home, !redo));
  };
  edit.parseCoordinateText = [](const std::string& text,
                                std::optional<common::GeoPoint> reference) -> std::optional<common::GeoPoint> {
    const auto parsed =
        user_data::parseCoordinateText(text, reference ? std::optional(reference->latitude) : std::nullopt,
                                       reference ? std::optional(reference->longitude) : std::nullopt);
    if (!parsed) return std::nullopt;
    return common::GeoPoint{parsed->latitude, parsed->longitude};
  };
  return edit;
}

}  // namespace

void registerHomePage() {
  homePageViewsPort.fill({.buildStatusStrip = [](std::optional<std::set<std::string>> owners) -> QWidget* {
    return new HomePlanStrip(std::move(owners));
  }});
  homePageServicesPort.fill(homePageServices());
  static platform::ListenerHandle roads = followSatelliteRoadsSetting();
  desktopMenuEditPort.fill(desktopMenuEdit());
  map::sceneHistoryActionsPort.fill({
      .undoOrRedoFromButton =
          [](QWidget* context, bool undo) { platform::runDetached(user_data::undoOrRedoWithMessage(context, undo)); },
      .showControlsBriefly = [] { user_data::sceneHistory().showControlsBriefly(); },
  });
  // Without the host's updater the check asks the backend for the newest build.
  appUpdateVersionPort.fill({.checkPublishedVersion = checkPublishedVersion});
  // Pages opened from the home map go to the side pane on a wide window;
  // modal pages get their own nested page stack.
  common::dialogsHomePort.fill({
      .adaptivePageHost = [](QWidget* page, bool overlayPage, bool panelPage) -> QWidget* {
        return new ModalPageHost(page, /*dialogLike=*/panelPage, /*transparentRoute=*/overlayPage);
      },
      .transparentModalRoute = transparentModalRoute,
      .pageInterceptor = interceptPageForSidePane,
  });
}

}  // namespace orvane::home
