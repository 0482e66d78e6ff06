#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

// The home screen's ways of saving the current planning state as a plan:
// as a new shot of the active plan, of a new plan or of a chosen plan; and
// as a new state of a shot already stored. The home screen's save flow runs
// them under its saving overlay. Missing plan services throw
// PlanServiceUnavailable (user_data/plans/ports.h).

// Where the save-plan panel saves: the active plan, a new plan, or a plan
// the user picked (its sid, and its title when the panel knows it).
enum class ShotParentKind { active, newPlan, existing };
struct ShotParent {
  ShotParentKind kind = ShotParentKind::active;
  std::string sid{};
  std::optional<std::string> title{};
  friend bool operator==(const ShotParent&, const ShotParent&) = default;
};

// The save-plan panel's answer.
struct SavePlanAnswer {
  std::string title{};
  ShotParent target{};
  int priority = 0;  // 0..3
  friend bool operator==(const SavePlanAnswer&, const SavePlanAnswer&) = default;
};

// Reads the panel's answer {"title", "priority", "target": {"mode":
// "active" | "newPlan" | "existing", "sid", "title"}}; none when it is no
// object, names no known mode, or picks an existing plan without a sid. A
// priority out of 0..3 is clamped; a missing title is empty.
std::optional<SavePlanAnswer> readSavePlanAnswer(const nlohmann::json& answer);

// Saves the current state as the panel answered: the working session goes
// into the active plan first (mode active), the record with the answer's
// title, priority and awaited description is stored under the target, and
// for the other modes the plan active before gets its unsaved state written
// back and the saved shot is opened. Answers the saved shot's sid, or none
// without a view (`context` null, as a guarded pointer to a closed view is).
QCoro::Task<std::optional<std::string>> saveCurrentPlanAction(const QWidget* context, SavePlanAnswer answer,
                                                              QCoro::Task<std::string> pendingDescription);

// Stores the record as a new shot of the target's plan (created first for
// a new plan, or for the active mode without an active plan) under a new
// 24-character id, stamps the parent and reports the place to the backend's
// plan hotspots. Answers the stored shot.
QCoro::Task<user_data::UserDataItem> saveShot(nlohmann::ordered_json record, ShotParent target);

// Writes the working session's unsaved document of the plan back to the
// store under its edited title, keeping the item's local update time; does
// nothing when the session holds none.
QCoro::Task<> writeBackActivePlan(std::string planSid);

// Stores the current state as a new state of a stored shot: the working
// session is committed first, the shot's title (or the home screen's default
// shot title) and the awaited description make the record. Does nothing
// without a view (`context` null, as a guarded pointer to a closed view is).
QCoro::Task<> saveShotIntoPlan(const QWidget* context, user_data::UserDataItem shot,
                               QCoro::Task<std::string> pendingDescription);

// Replaces a stored shot's document with the record, keeping its title, its
// parent and a priority above 0; moves its reminders, stamps the parent and
// registers the change as an undoable step. A shot that is gone, or that
// belongs to no plan, is left alone.
QCoro::Task<> storeShotUnderParent(nlohmann::ordered_json record, std::string shotSid);

}  // namespace orvane::user_data
