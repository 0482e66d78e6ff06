/*
 * Runs the saving of the current shot from the dialog to the closing message, and offers that run
 * to the rest of the app through the home plan shell port. saveShotWithDialog collects suggestions
 * and the open plan, awaits the dialog, saves the plan, adds the reminder if asked and then shows
 * a message. The two converters turn the dialog's request into the saving action's answer and into
 * a JSON form of it. The steps depend on their order, and the view is checked again after each
 * wait.
 */
#include "home/save_shot/save_shot_flow.h"

#include <QPointer>
#include <optional>
#include <string>
#include <utility>

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/save_shot/save_shot_dialog.h"
#include "home/save_shot/shot_tags.h"
#include "home/shot_calendar/saved_shot_calendar.h"
#include "user_data/plan_saving/save_plan_panel_data.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/ports.h"

namespace orvane::home {

// An active target carries neither id nor title, a new plan only its title, and an existing plan
// both.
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

nlohmann::json savePlanPanelAnswerOf(const common::ShotSaveRequest& request) {
  const user_data::SavePlanAnswer answer = savePlanAnswerOf(request);
  const char* mode = answer.target.kind == user_data::ShotParentKind::newPlan    ? "newPlan"
                     : answer.target.kind == user_data::ShotParentKind::existing ? "existing"
                                                                                  : "active";
  // Lead times are written as whole minutes, so an offset of one hour becomes 60. The list is
  // filled from the request even when "reminders" is false, so readers should look at that flag
  // first.
  nlohmann::json leads = nlohmann::json::array();
  for (const base::Duration& lead : request.reminderOffsets) leads.push_back(lead.inMinutes());
  return {{"title", answer.title},
          {"priority", answer.priority},
          {"target", {{"mode", mode}, {"sid", answer.target.sid}, {"title", answer.target.title.value_or("")}}},
          {"reminders", request.addReminder},
          {"leadMinutes", std::move(leads)}};
}

// The view may be destroyed during any wait, so the guarded pointer is tested before each further
// use. If the view goes away while the dialog is open, nothing is saved. An error from saving
// leaves the coroutine at once, and neither the reminder nor the message follows.
QCoro::Task<> saveShotWithDialog(const QWidget* context) {
  QPointer<const QWidget> view(context);
  SaveShotDialogInputs inputs;
  inputs.eventSuggestions = shotContextChips(context, currentShotContextInputs());
  inputs.detailSuggestions = shotTagSuggestions(context);
  // The id and title come from the notifier, but the shot count comes from the records port; it is
  // 0 when the port has no activePlan function or that function answers none.
  if (const auto& active = user_data::activePlanNotifier().value()) {
    const user_data::PlanRecordsPort& records = user_data::planRecordsPort.get();
    const std::optional<user_data::ActivePlan> ref = records.activePlan ? records.activePlan() : std::nullopt;
    const int shots = ref ? static_cast<int>(ref->shotCount) : 0;
    inputs.currentPlan = PlanPickerEntry{QString::fromStdString(active->sid), QString::fromStdString(active->title), shots};
    inputs.currentPlanShotCount = shots;
  }
  const std::optional<common::ShotSaveRequest> request = co_await askSaveShot(context, std::move(inputs));
  if (!request || view == nullptr) co_return;
  co_await user_data::saveCurrentPlanAction(view, savePlanAnswerOf(*request), user_data::defaultPlanDescription());
  if (view == nullptr) co_return;
  if (request->addReminder) {
    QCoro::Task<> reminding = addSavedShotToCalendar(view, request->name.toStdString(), request->reminderOffsets);
    co_await reminding;
    if (view == nullptr) co_return;
  }
  // The active target falls under "other", since only new and existing plans have a kind of their
  // own here.
  const char* kind = request->target.kind == common::PlanSaveTargetKind::newPlan    ? "newPlan"
                     : request->target.kind == common::PlanSaveTargetKind::existing ? "existing"
                                                                                     : "other";
  common::showSnackMessage(view, common::viewMessage(view, "main_saved_shot_toast",
                                                     {{"kind", std::string(kind)}, {"title", request->name.toStdString()}}));
}

void registerSaveShotFlow() {
  // The map popup member is the home map's, which adds it.
  user_data::HomePlanShellPort shell =
      user_data::homePlanShellPort.filled() ? user_data::homePlanShellPort.get() : user_data::HomePlanShellPort{};
  // Only this member is replaced in a copy of the port's present value, so members filled in
  // earlier by others survive.
  shell.saveShotFlow = &saveShotWithDialog;
  user_data::homePlanShellPort.fill(std::move(shell));
}

}  // namespace orvane::home
