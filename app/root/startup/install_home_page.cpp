#include "root/startup/install_home_page.h"

#include <QPointer>

#include "common/context/planning_context.h"
#include "common/widgets/dialogs/ports.h"
#include "home/desktop_menu/ports.h"
#include "home/page/ports.h"
#include "home/plans/ui/home_plan_strip.h"
#include "home/rail/ports.h"
#include "home/shell/side_pane.h"
#include "home/shell/ui/modal_page_host.h"
#include "home/update_check/app_update_check.h"
#include "home/update_check/forced_update_gate.h"
#include "home/update_check/published_update_check.h"
#include "map/overlays/map_chrome/ports.h"
#include "map/pins/location_precision.h"
#include "map/settings/ui/locate_button.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "user_data/plans/ports.h"
#include "user_data/plans/working_session.h"
#include "user_data/scene_history/scene_history.h"
#include "user_data/scene_history/scene_history_actions.h"
#include "user_data/scene_history/scene_snapshot_step.h"

namespace orvane::root {

void installHomePagePorts() {
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildStatusStrip = [](std::optional<std::set<std::string>> owners) -> QWidget* {
    return new home::HomePlanStrip(std::move(owners));
  };
  home::homePageViewsPort.fill(std::move(views));
  home::HomeRailPort rail = home::homeRailPort.get();
  rail.buildCurrentLocationControl = []() -> QWidget* { return new map::LocateButton; };
  home::homeRailPort.fill(std::move(rail));
  home::HomePageServicesPort services = home::homePageServicesPort.get();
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
  map::sceneHistoryActionsPort.fill({
      .undoOrRedoFromButton =
          [](QWidget* context, bool undo) { platform::runDetached(user_data::undoOrRedoWithMessage(context, undo)); },
      .showControlsBriefly = [] { user_data::sceneHistory().showControlsBriefly(); },
  });
  // The Edit menu of the desktop menu bar says which way it goes by its redo flag.
  home::DesktopMenuEditPort edit = home::desktopMenuEditPort.get();
  edit.applyUndoRedo = [](QWidget* home, bool redo) {
    platform::runDetached(user_data::undoOrRedoWithMessage(home, !redo));
  };
  home::desktopMenuEditPort.fill(std::move(edit));
  services.applyLocationTracking = [] { platform::runDetached(map::applyLocationTracking()); };
  // Without the host's updater the check asks the backend for the newest build.
  home::appUpdateVersionPort.fill({.checkPublishedVersion = home::checkPublishedVersion});
  // A build that may no longer be used gets the blocking dialog and no
  // update offer.
  services.checkUpdatesOnStart = [](QWidget* page) -> QCoro::Task<> {
    const QPointer<QWidget> alive(page);
    QCoro::Task<bool> gating = home::checkForcedUpdate(page, true);
    if (co_await std::move(gating) || !alive) co_return;
    QCoro::Task<std::optional<home::UpdateCheckOutcome>> checking = home::checkForAppUpdate(alive.data(), false);
    co_await std::move(checking);
  };
  services.recheckForcedUpdate = [](QWidget* page) { platform::runDetached(home::checkForcedUpdate(page, false)); };
  home::homePageServicesPort.fill(std::move(services));
  // Pages opened from the home map go to the side pane on a wide window;
  // modal pages get their own nested page stack.
  common::DialogsHomePort dialogs = common::dialogsHomePort.get();
  dialogs.pageInterceptor = home::interceptPageForSidePane;
  dialogs.adaptivePageHost = [](QWidget* page, bool overlayPage, bool panelPage) -> QWidget* {
    return new home::ModalPageHost(page, /*dialogLike=*/panelPage, /*transparentRoute=*/overlayPage);
  };
  dialogs.transparentModalRoute = home::transparentModalRoute;
  common::dialogsHomePort.fill(std::move(dialogs));
}

}  // namespace orvane::root
