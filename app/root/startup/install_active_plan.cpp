#include "root/startup/install_active_plan.h"

#include <QPointer>

#include "common/l10n/view_message.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/save_shot/save_shot_dialog.h"
#include "home/save_shot/shot_tags.h"
#include "map/overlays/helpers/scene_ground_cache.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "root/startup/install_shot_calendar.h"
#include "user_data/plan_saving/save_plan_panel_data.h"
#include "user_data/plan_saving/ui/ports.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_json.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/plan_saving_actions.h"
#include "user_data/plans/plan_shot_edits.h"
#include "user_data/plans/ports.h"
#include "user_data/plans/working_session.h"
#include "user_data/scene_history/scene_history.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

// The save-shot dialog's answer as the plan saving takes it.
user_data::SavePlanAnswer savePlanAnswerOf(const common::ShotSaveRequest& request) {
  user_data::ShotParent target;
  switch (request.target.kind) {
    case common::PlanSaveTargetKind::active:
      target.kind = user_data::ShotParentKind::active;
      break;
    case common::PlanSaveTargetKind::newPlan:
      target = {user_data::ShotParentKind::newPlan, {}, request.target.name.toStdString()};
      break;
    case common::PlanSaveTargetKind::existing:
      target = {user_data::ShotParentKind::existing, request.target.planId.toStdString(), request.target.name.toStdString()};
      break;
  }
  return {.title = request.name.toStdString(), .target = std::move(target), .priority = request.priority};
}

// The save-shot dialog's answer in the save-plan panel's form, with the
// reminder and its lead times in minutes.
nlohmann::json savePlanPanelAnswerOf(const common::ShotSaveRequest& request) {
  const user_data::SavePlanAnswer answer = savePlanAnswerOf(request);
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

void installSavePlanPanel() {
  user_data::SavePlanPanelPort panel =
      user_data::savePlanPanelPort.filled() ? user_data::savePlanPanelPort.get() : user_data::SavePlanPanelPort{};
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

// The pill's save button: the save-shot dialog, then the shot saved where it
// asks, and the saved toast while the page is still shown.
QCoro::Task<> saveShotWithDialog(const QWidget* context) {
  QPointer<const QWidget> view(context);
  home::SaveShotDialogInputs inputs;
  inputs.eventSuggestions = home::shotContextChips(context, home::currentShotContextInputs());
  inputs.detailSuggestions = home::shotTagSuggestions(context);
  if (const auto& active = user_data::activePlanNotifier().value()) {
    const user_data::PlanRecordsPort& records = user_data::planRecordsPort.get();
    const std::optional<user_data::ActivePlan> ref = records.activePlan ? records.activePlan() : std::nullopt;
    const int shots = ref ? static_cast<int>(ref->shotCount) : 0;
    inputs.currentPlan = home::PlanPickerEntry{QString::fromStdString(active->sid), QString::fromStdString(active->title), shots};
    inputs.currentPlanShotCount = shots;
  }
  const std::optional<common::ShotSaveRequest> request = co_await home::askSaveShot(context, std::move(inputs));
  if (!request || view == nullptr) co_return;
  co_await saveCurrentPlanAction(view, savePlanAnswerOf(*request), user_data::defaultPlanDescription());
  if (view == nullptr) co_return;
  if (request->addReminder) {
    QCoro::Task<> reminding = addSavedShotToCalendar(view, request->name.toStdString(), request->reminderOffsets);
    co_await reminding;
    if (view == nullptr) co_return;
  }
  const char* kind = request->target.kind == common::PlanSaveTargetKind::newPlan    ? "newPlan"
                     : request->target.kind == common::PlanSaveTargetKind::existing ? "existing"
                                                                                     : "other";
  common::showSnackMessage(view, common::viewMessage(view, "main_saved_shot_toast",
                                                     {{"kind", std::string(kind)}, {"title", request->name.toStdString()}}));
}

// The plan writer reads the home map's camera, the ground under the scene
// pin and the shared exposure (the tide station comes from the tides'
// start-up, the alignment finder's keys from its tab's); the tide site is not
// there yet, so its member stays empty and reads as no site.
void installPlanLiveState() {
  user_data::PlanLiveStatePort state = user_data::planLiveStatePort.get();
  state.aperture = [] { return common::exposureSettings().aperture.value(); };
  state.shutter = [] { return common::exposureSettings().shutter.value(); };
  state.iso = [] { return common::exposureSettings().iso.value(); };
  state.mapView = [] {
    const map::HomeMapCamera& camera = map::homeMapCamera();
    const map::HomeMapCamera::CameraOrientation orientation = camera.cameraOrientation().value();
    return user_data::PlanLiveStatePort::MapView{.target = camera.currentCameraTarget(),
                                                 .zoom = camera.currentCameraZoom(),
                                                 .bearing = orientation.bearing,
                                                 .tilt = orientation.tilt};
  };
  state.pendingCamera = []() -> std::optional<user_data::PlanLiveState::PendingCamera> {
    const auto pending = map::homeMapCamera().pendingCamera();
    if (!pending) return std::nullopt;
    return user_data::PlanLiveState::PendingCamera{pending->target, pending->zoom, pending->bearing, pending->tilt};
  };
  // The terrain under the scene pin, looked up as the pin moves.
  state.sceneTerrainElevation = []() -> std::optional<double> {
    map::SceneGroundCache& cache = map::sceneGroundCache();
    cache.refreshSceneGroundCache();
    if (cache.point() != map::homeMapCameraState().scenePinPoint.value()) return std::nullopt;
    return cache.lookedUpGround();
  };
  user_data::planLiveStatePort.fill(std::move(state));
}

// The plan records as the home screen's plan pill, strip and save flows use them.
void installPlanRecords() {
  installPlanLiveState();
  user_data::PlanRecordsPort records =
      user_data::planRecordsPort.filled() ? user_data::planRecordsPort.get() : user_data::PlanRecordsPort{};
  records.activePlan = [] { return user_data::activePlanNotifier().value(); };
  records.listenActivePlan = [](std::function<void()> listener) {
    return user_data::activePlanNotifier().addListener(std::move(listener));
  };
  records.readActivePlan = []() -> QCoro::Task<std::optional<user_data::ActivePlan>> {
    co_return user_data::readActivePlan();
  };
  records.refreshActivePlanTitle = [] { platform::runDetached(user_data::refreshActivePlanTitle()); };
  records.saveCurrentViewToPlan = &user_data::saveWorkingSession;
  records.clearActivePlan = &user_data::closeActivePlan;
  records.createActivePlan = [](std::string title) -> QCoro::Task<> {
    co_await user_data::saveAsNewPlan(user_data::newPlanRecord(std::move(title)));
  };
  records.renameStoredPlan = [](std::string sid, std::string title) {
    return user_data::renamePlanShot(user_data::userDataSyncService(), std::move(sid), std::move(title));
  };
  // The save flow's description is the plan's free text.
  records.newPlanRecord = [](std::string title, int priority, std::string description) {
    const user_data::PlanRecord record = user_data::newPlanRecord(title, std::move(description), priority);
    return user_data::buildPlanJson(record, title);
  };
  user_data::planRecordsPort.fill(std::move(records));
}

}  // namespace

void installActivePlan() {
  user_data::PlanOpeningPort services =
      user_data::planOpeningPort.filled() ? user_data::planOpeningPort.get() : user_data::PlanOpeningPort{};
  services.setActivePlan = &user_data::setActivePlan;
  services.clearActivePlan = [] { return user_data::clearActivePlan(user_data::currentPlanGeneration()); };
  services.activePlanReference = []() -> std::optional<std::pair<std::string, std::string>> {
    const auto& active = user_data::activePlanNotifier().value();
    if (!active) return std::nullopt;
    return std::pair{active->sid, active->title};
  };
  services.restoreExposureSettings = &common::restoreExposureSettings;
  services.setExposureApertureSnapped = &common::setExposureApertureSnapped;
  services.setShutterTime = &common::setExposureShutter;
  services.setIsoSetting = &common::setIsoSetting;
  user_data::planOpeningPort.fill(std::move(services));

  installPlanRecords();
  installSavePlanPanel();

  user_data::HomePlanShellPort shell = user_data::homePlanShellPort.filled() ? user_data::homePlanShellPort.get() : user_data::HomePlanShellPort{};
  shell.saveShotFlow = &saveShotWithDialog;
  // Overwriting a shot is an undoable step of the working session.
  shell.recordShotEdit = [](std::function<QCoro::Task<>()> undo, std::function<QCoro::Task<>()> redo) {
    user_data::sceneHistory().recordAfterFrame(
        user_data::SceneChange{.kind = user_data::SceneChangeKind::editShot, .undo = std::move(undo), .redo = std::move(redo)});
  };
  user_data::homePlanShellPort.fill(std::move(shell));

  // Exported plan files fall back to the active plan's title.
  user_data::PlanExportPort planExport =
      user_data::planExportPort.filled() ? user_data::planExportPort.get() : user_data::PlanExportPort{};
  if (!planExport.activePlanTitle) planExport.activePlanTitle = &user_data::activePlanTitle;
  user_data::planExportPort.fill(std::move(planExport));
}

}  // namespace orvane::root
