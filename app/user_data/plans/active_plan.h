#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/value_notifier.h"

namespace orvane::user_data {

// The preferences that keep the active plan across runs.
inline constexpr const char* kActivePlanSidKey = "orvane_user_active_plan_sid";
inline constexpr const char* kActivePlanTitleKey = "orvane_user_active_plan_title";

// The plan the working session is saved into.
struct ActivePlan {
  std::string sid;
  std::string title;
  // The plan's live shots; kept while the same plan stays active, 0 until counted.
  std::int64_t shotCount = 0;
  friend bool operator==(const ActivePlan&, const ActivePlan&) = default;
};

// The active plan, none while the user works on a draft (the value at start).
// Made on first use; lives for the process.
platform::ValueNotifier<std::optional<ActivePlan>>& activePlanNotifier();

// Makes the plan active: stores its id and title, then publishes it (its
// shot count kept when the same plan was active) and recounts its shots and
// re-reads its title without waiting. Each step happens only while the plan
// generation is still `generation`, so a newer opening wins.
QCoro::Task<> setActivePlan(std::string sid, std::string title, std::int64_t generation);

// Forgets the active plan and the opened shot (their preferences and their
// notifiers), while the plan generation is still `generation`.
QCoro::Task<> clearActivePlan(std::int64_t generation);

// The active plan's title when there is one and it is not empty, else the
// product's name ("Orvane").
std::string activePlanTitle();

}  // namespace orvane::user_data
