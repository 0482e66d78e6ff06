#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "user_data/landmark_plans/core/server_plan.h"
#include "user_data/landmark_plans/ports.h"
#include "user_data/plans/plan_saving_actions.h"
#include "user_data/store/core/user_data_item.h"

class QWidget;

namespace orvane::user_data {

// What saving landmark shots uses; applicationLandmarkShotSaving() gives the
// application's, tests their own.
struct LandmarkShotSaving {
  // The batch-save sheet over `context` for `count` plans proposing `title`;
  // none when it is closed without a choice.
  std::function<QCoro::Task<std::optional<BatchSaveDestination>>(QWidget* context, int count, std::string title)>
      chooseDestination{};
  // The current planning state as a plan JSON under `title`.
  std::function<nlohmann::ordered_json(const std::string& title)> basePlanJson{};
  // Stores the plan JSON under `title` in the creator's plan (made first
  // when asked); answers the stored item.
  std::function<QCoro::Task<UserDataItem>(ShotParent creator, nlohmann::ordered_json plan, std::string title)>
      createPlan{};
  std::function<QCoro::Task<>()> refreshActivePlanTitle{};
  // Sets one reminder per draft at its time minus `lead`.
  std::function<QCoro::Task<>(QWidget* context, std::chrono::seconds lead, std::vector<PlanShotDraft> drafts)>
      scheduleReminders{};
};

// The application's: the sheet and the reminders of landmarkShotSavingPort
// (without the sheet, saving says it is not available), the plan records'
// new plan JSON, saveShot and refreshActivePlanTitle.
LandmarkShotSaving applicationLandmarkShotSaving();

// Saves the items (the first of each key, in order) as the user's plans in
// the destination chosen in the batch-save sheet, each titled with the
// chosen title, or the chosen title, " · " and the plan's name where they
// differ; the shots after the first go into the first one's plan. A failure
// stops the loop (logged), keeping what was stored. While `context` is still
// shown, tells how many were saved and sets the reminders asked for.
// Answers the keys saved.
QCoro::Task<std::set<std::string>> saveServerPlanShots(QWidget* context, std::vector<ServerPlanShotItem> items,
                                                       LandmarkShotSaving saving = applicationLandmarkShotSaving());

}  // namespace orvane::user_data
