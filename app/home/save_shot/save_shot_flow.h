#pragma once

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "common/widgets/controls/save_shot_controls.h"
#include "user_data/plans/plan_saving_actions.h"

class QWidget;

namespace orvane::home {

// The save-shot dialog's answer as the plan saving takes it.
user_data::SavePlanAnswer savePlanAnswerOf(const common::ShotSaveRequest& request);

// The same answer in the save-plan panel's form, with the reminder and its
// lead times in minutes.
nlohmann::json savePlanPanelAnswerOf(const common::ShotSaveRequest& request);

// The plan pill's save button: the save-shot dialog, then the shot saved
// where it asks (with its calendar reminder when asked for), and the saved
// toast while the page is still shown.
QCoro::Task<> saveShotWithDialog(const QWidget* context);

// Makes saveShotWithDialog the home plan shell's save-shot flow.
// Part of registerHomeModule().
void registerSaveShotFlow();

}  // namespace orvane::home
