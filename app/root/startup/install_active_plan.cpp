#include "root/startup/install_active_plan.h"

#include <QPointer>

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/save_shot/save_shot_dialog.h"
#include "root/startup/install_shot_calendar.h"
#include "user_data/plan_saving/save_plan_panel_data.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_saving_actions.h"
#include "user_data/plans/ports.h"

namespace orvane::root {
namespace {

// The save-shot dialog's answer as the plan saving takes it.
user_data::SavePlanAnswer savePlanAnswerOf(const common::ShotSaveRequest& request) {
  user_data::SaveTarget target;
  switch (request.target.kind) {
    case common::PlanSaveTargetKind::active:
      target.mode = user_data::SaveTargetMode::active;
      break;
    case common::PlanSaveTargetKind::newPlan:
      target = {user_data::SaveTargetMode::newPlan, {}, request.target.name.toStdString()};
      break;
    case common::PlanSaveTargetKind::existing:
      target = {user_data::SaveTargetMode::existing, request.target.planId.toStdString(), request.target.name.toStdString()};
      break;
  }
  return {.title = request.name.toStdString(), .target = std::move(target), .priority = request.priority};
}

// The pill's save button: the save-shot dialog, then the shot saved where it
// asks, and the saved toast while the page is still shown.
QCoro::Task<> saveShotWithDialog(const QWidget* context) {
  QPointer<const QWidget> view(context);
  home::SaveShotDialogInputs inputs;
  if (const auto& active = user_data::activePlanNotifier().value()) {
    const user_data::PlanRecordsPort& records = user_data::planRecordsPort.get();
    const std::optional<user_data::ActivePlanRef> ref = records.activePlan ? records.activePlan() : std::nullopt;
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
  user_data::planOpeningPort.fill(std::move(services));

  user_data::HomePlanShellPort shell = user_data::homePlanShellPort.filled() ? user_data::homePlanShellPort.get() : user_data::HomePlanShellPort{};
  shell.saveShotFlow = &saveShotWithDialog;
  user_data::homePlanShellPort.fill(std::move(shell));

  // Exported plan files fall back to the active plan's title.
  user_data::PlanExportPort planExport =
      user_data::planExportPort.filled() ? user_data::planExportPort.get() : user_data::PlanExportPort{};
  if (!planExport.activePlanTitle) planExport.activePlanTitle = &user_data::activePlanTitle;
  user_data::planExportPort.fill(std::move(planExport));
}

}  // namespace orvane::root
