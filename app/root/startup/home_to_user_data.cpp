#include "root/startup/home_to_user_data.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/terrain/point_elevation_lookup.h"
#include "common/terrain/ports.h"
#include "home/save_shot/save_shot_dialog.h"
#include "home/save_shot/save_shot_flow.h"
#include "home/shell/core/side_split_geometry.h"
#include "home/shell/home_page_context.h"
#include "home/shell/home_page_slot.h"
#include "home/shot_calendar/local_shot_reminders.h"
#include "map/engines/providers/three_d_tiles_provider.h"
#include "map/selection/ui/plans/plan_shot_sheet.h"
#include "user_data/landmark_plans/ports.h"
#include "user_data/lists/ports.h"
#include "user_data/plan_saving/ui/batch_save_destination.h"
#include "user_data/plan_saving/ui/ports.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_shot_entries.h"
#include "user_data/threed_tiles/ui/deck_camera_height_prompt.h"
#include "user_data/threed_tiles/ui/three_d_tiles_surface_probe.h"

namespace orvane::root {
namespace {

// The save-plan panel is the home screen's save-shot dialog, opened as the
// application's bottom sheet.
QCoro::Task<std::optional<nlohmann::json>> showSaveShotPanel(QWidget* context, user_data::SavePlanPanelInput input,
                                                             user_data::SavePlanPresenter presenter) {
  // Nothing hands its own page to the panel yet; the dialog knows only its sheet.
  if (presenter) throw std::logic_error("the save-shot dialog opens only as a bottom sheet");
  home::SaveShotDialogInputs inputs;
  inputs.selectedCount = input.batchSize;
  const int shots = static_cast<int>(input.childCount);
  if (input.activePlan) {
    inputs.currentPlan = home::PlanPickerEntry{QString::fromStdString(input.activePlan->sid),
                                               QString::fromStdString(input.activePlan->title), shots};
    inputs.currentPlanShotCount = shots;
  }
  if (input.title) inputs.initialName = QString::fromStdString(*input.title);
  const std::optional<common::ShotSaveRequest> request = co_await home::askSaveShot(context, std::move(inputs));
  if (!request) co_return std::nullopt;
  co_return home::savePlanPanelAnswerOf(*request);
}

void connectSavePlanPanel() {
  user_data::SavePlanPanelPort panel;
  panel.readActivePlan = []() -> QCoro::Task<std::optional<user_data::SavePlanActivePlan>> {
    const auto& active = user_data::activePlanNotifier().value();
    if (!active) co_return std::nullopt;
    co_return user_data::SavePlanActivePlan{active->sid, active->title};
  };
  panel.countChildPlans = &user_data::countLivePlanShots;
  panel.showSavePlanPanel = &showSaveShotPanel;
  user_data::savePlanPanelPort.fill(std::move(panel));
}

}  // namespace

void connectHomeToUserData() {
  connectSavePlanPanel();
  user_data::planListServicesPort.fill({
      // The selection sheets' priority picker.
      .pickPlanPriority = &map::pickPlanPriority,
      // The shell splits a page as it splits the window beside its side pane.
      .workspaceSplitFor = &home::pageSplitFirstWidth,
  });
  user_data::landmarkShotSavingPort.fill({.chooseBatchSaveDestination = &user_data::chooseBatchSaveDestination,
                                          .scheduleShotReminders = &home::scheduleShotDraftReminders});
  // The camera pin's automatic 3D ground: the hidden probe and the deck
  // height offer on the home page.
  common::threeDTilesGroundServicesPort.fill({
      .homePageContext = &home::currentHomePageContext,
      .isThreeDTilesAvailable = [] { return map::isThreeDTilesAvailable(); },
      .lookupElevation = [](common::GeoPoint point) -> QCoro::Task<std::optional<double>> {
        const auto reading = co_await common::lookupPointElevation(point);
        co_return reading ? reading->height : std::nullopt;
      },
      .sampleThreeDTilesGround =
          [](std::shared_ptr<const common::HomePageContext> context, double terrain, common::GeoPoint point,
             bool force) {
            return user_data::probeThreeDTilesSurface(home::homePageOf(context), terrain, point.latitude,
                                                      point.longitude, force);
          },
      .offerThreeDTilesDeckHeight =
          [](common::GeoPoint point, common::ThreeDTilesGround ground, double groundHeight) {
            return user_data::suggestDeckCameraHeight(home::currentHomePage(), point, ground, groundHeight);
          },
  });
}

}  // namespace orvane::root
