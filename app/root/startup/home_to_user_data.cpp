#include "root/startup/home_to_user_data.h"

#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/terrain/point_elevation_lookup.h"
#include "common/terrain/ports.h"
#include "home/save_shot/save_shot_dialog.h"
#include "home/save_shot/save_shot_flow.h"
#include "home/shell/core/side_split_geometry.h"
#include "home/shell/home_page_slot.h"
#include "home/shot_calendar/local_shot_reminders.h"
#include "map/engines/providers/three_d_tiles_provider.h"
#include "map/selection/ui/plans/plan_shot_sheet.h"
#include "user_data/landmark_plans/ports.h"
#include "user_data/lists/ports.h"
#include "user_data/plan_saving/save_plan_panel_data.h"
#include "user_data/plan_saving/ui/batch_save_destination.h"
#include "user_data/plan_saving/ui/ports.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/ports.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/threed_tiles/ui/deck_camera_height_prompt.h"
#include "user_data/threed_tiles/ui/three_d_tiles_surface_probe.h"

namespace orvane::root {
namespace {

// The save-shot dialog's answer in the save-plan panel's form, with the
// reminder and its lead times in minutes.
nlohmann::json savePlanPanelAnswerOf(const common::ShotSaveRequest& request) {
  const user_data::SavePlanAnswer answer = home::savePlanAnswerOf(request);
  const char* mode = answer.target.kind == user_data::ShotParentKind::newPlan    ? "newPlan"
                     : answer.target.kind == user_data::ShotParentKind::existing ? "existing"
                                                                                  : "active";
  nlohmann::json leads = nlohmann::json::array();
  for (const base::Duration& lead : request.reminderOffsets) leads.push_back(lead.inMinutes());
  return {{"title", answer.title},
          {"priority", answer.priority},
          {"target", {{"mode", mode}, {"sid", answer.target.sid}, {"title", answer.target.title.value_or("")}}},
          {"reminders", request.addReminder},
          {"leadMinutes", std::move(leads)}};
}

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
  co_return savePlanPanelAnswerOf(*request);
}

void connectSavePlanPanel() {
  user_data::SavePlanPanelPort panel;
  panel.readActivePlan = []() -> QCoro::Task<std::optional<user_data::SavePlanActivePlan>> {
    const auto& active = user_data::activePlanNotifier().value();
    if (!active) co_return std::nullopt;
    co_return user_data::SavePlanActivePlan{active->sid, active->title};
  };
  panel.countChildPlans = [](std::string parentSid) -> QCoro::Task<std::int64_t> {
    user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
    std::int64_t live = 0;
    for (const user_data::PlanSummary& shot : user_data::listPlanShots(*store, parentSid)) {
      if (!shot.item.deleted) ++live;
    }
    co_return live;
  };
  panel.showSavePlanPanel = &showSaveShotPanel;
  user_data::savePlanPanelPort.fill(std::move(panel));
}

QCoro::Task<> remindOfShots(QWidget* context, std::chrono::seconds lead, std::vector<user_data::PlanShotDraft> drafts) {
  std::vector<home::ShotReminderEntry> entries;
  for (user_data::PlanShotDraft& draft : drafts) {
    entries.push_back({.title = std::move(draft.title), .start = draft.time, .planId = std::move(draft.planSid)});
  }
  co_await home::scheduleShotReminders(context, lead, std::move(entries));
}

// The home page as the automatic 3D ground sees it.
class HomePageWidget : public common::HomePageContext {
 public:
  explicit HomePageWidget(QWidget* page) : page_(page) {}
  bool isShown() const override { return page_ && page_->isVisible(); }
  QWidget* widget() const { return page_; }

 private:
  QPointer<QWidget> page_;
};

QWidget* widgetOf(const std::shared_ptr<const common::HomePageContext>& context) {
  const auto* home = dynamic_cast<const HomePageWidget*>(context.get());
  return home ? home->widget() : nullptr;
}

}  // namespace

void connectHomeToUserData() {
  connectSavePlanPanel();
  user_data::planListServicesPort.fill({
      // The selection sheets' priority picker.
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
  user_data::landmarkShotSavingPort.fill(
      {.chooseBatchSaveDestination = &user_data::chooseBatchSaveDestination, .scheduleShotReminders = remindOfShots});
  // The camera pin's automatic 3D ground: the hidden probe and the deck
  // height offer on the home page.
  common::threeDTilesGroundServicesPort.fill({
      .homePageContext = []() -> std::shared_ptr<const common::HomePageContext> {
        QWidget* page = home::currentHomePage();
        return page ? std::make_shared<HomePageWidget>(page) : nullptr;
      },
      .isThreeDTilesAvailable = [] { return map::isThreeDTilesAvailable(); },
      .lookupElevation = [](common::GeoPoint point) -> QCoro::Task<std::optional<double>> {
        const auto reading = co_await common::lookupPointElevation(point);
        co_return reading ? reading->height : std::nullopt;
      },
      .sampleThreeDTilesGround =
          [](std::shared_ptr<const common::HomePageContext> context, double terrain, common::GeoPoint point,
             bool force) {
            return user_data::probeThreeDTilesSurface(widgetOf(context), terrain, point.latitude, point.longitude,
                                                      force);
          },
      .offerThreeDTilesDeckHeight =
          [](common::GeoPoint point, common::ThreeDTilesGround ground, double groundHeight) {
            return user_data::suggestDeckCameraHeight(home::currentHomePage(), point, ground, groundHeight);
          },
  });
}

}  // namespace orvane::root
