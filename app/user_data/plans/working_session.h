#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/core/plan_record.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

class UserDataStore;

// The home screen's working session: the live state that plan JSON captures,
// saved into the active plan, into a new plan, or, with no active plan, into
// the session autosave item ("sessionautosave000000000", "Last session").

inline constexpr const char* kSessionAutosaveTitle = "Last session";

// Reads the active plan from its preferences and publishes it with the opened
// shot (the stored title, "Untitled plan" when missing; the shot count of the
// published value when it has the same sid). None, published for both, when
// no sid is stored.
std::optional<ActivePlan> readActivePlan();

// Counts the published active plan's shots and reads its stored title; when
// the plan is still active and either differs, publishes the new value and
// stores a changed title.
QCoro::Task<> refreshActivePlanTitle();

// The plan item's trimmed title column, else its JSON "title" trimmed; none
// when both are empty or there is no such item.
std::optional<std::string> readPlanTitle(UserDataStore& store, std::string_view sid);

// Detaches the session: marks that a plan was opened in this run, takes a
// new load number and clears the active plan under it.
QCoro::Task<> closeActivePlan();

// The plan JSON of the record under its own title stored as the session
// autosave item, without a modification stamp.
QCoro::Task<UserDataItem> saveSessionAutosave(PlanRecord record);

// Stores the record into the given plan, else the active one, else a new
// plan; the title is the target's stored title, else the record's (trimmed),
// else the active plan's, else "Untitled plan". The target becomes the active plan.
QCoro::Task<UserDataItem> saveIntoActivePlan(PlanRecord record, std::optional<std::string> sid = std::nullopt);

// Stores the record as a new plan under its trimmed title ("Untitled plan"
// when empty) and makes it the active plan.
QCoro::Task<UserDataItem> saveAsNewPlan(PlanRecord record);

// Saves the live state: into the active plan under its title, else as the
// session autosave item. Run when the application becomes inactive and
// before another plan is opened.
QCoro::Task<> saveWorkingSession();

// The sid of a plan link: scheme "orvaneearth" or "orvane" and host "plan"
// (any case), query "sid" not empty; none otherwise.
std::optional<std::string> planLinkSid(std::string_view uri);

// True while no newer load than `loadNumber` has started.
std::function<bool()> isCurrentLoad(std::int64_t loadNumber);

// The row's parent column trimmed when not empty; else, when its data names
// "parentSid", that value trimmed; none for a top-level plan.
std::optional<std::string> shotParentSid(const UserDataItem& item);

// "YYYY-MM-DD" of the date-time's own fields.
std::string formatYmdDate(const base::DateTime& time);

}  // namespace orvane::user_data
