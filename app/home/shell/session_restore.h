#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "user_data/plans/plan_opening.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {
class UserDataStore;
}

namespace orvane::home {

// What the restore of the last working session reads and applies through;
// every member left empty takes the application's own (the active plan
// preference, the sync service's store, the plan appliers under a new plan
// generation). Tests pass their own.
struct SessionRestoreSources {
  // The sid of the active plan, none while the user works on a draft.
  std::function<QCoro::Task<std::optional<std::string>>()> activePlanSid{};
  std::function<QCoro::Task<user_data::UserDataStore*>()> store{};
  // Applies a stored plan item, and a plan document.
  std::function<QCoro::Task<>(user_data::UserDataStore& store, user_data::UserDataItem item,
                              user_data::PlanningTimeSetter setter)>
      applyStoredPlan{};
  std::function<QCoro::Task<>(nlohmann::json document, user_data::PlanningTimeSetter setter)> applyPlanDocument{};
};

// The process-wide restore state: whether a restore has begun, and the
// generation of the newest one (only grows).
bool sessionRestoreBegun();
std::int64_t sessionRestoreGeneration();

// Applies the last working session: the active plan's stored item when it
// has one, else the autosaved session (then the undo history is reset
// through sceneHistoryReset, so the restore is no undo step). A newer call
// makes this one give up at its next wait. Answers true when this call's
// session was applied and it is still the newest.
QCoro::Task<bool> applyLastSessionPlan(user_data::PlanningTimeSetter onPlanningTime,
                                       SessionRestoreSources sources = {});

// Whether there is a session to restore: the active plan names a stored
// plan item, or the autosaved session exists.
QCoro::Task<bool> hasSessionToRestore(SessionRestoreSources sources = {});

// Forgets the process's restore state (tests).
void resetSessionRestoreForTesting();

}  // namespace orvane::home
