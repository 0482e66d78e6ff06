#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

#include "user_data/reminders/reminder.h"

namespace orvane::user_data {

class UserDataSyncService;

// The changes the plan-shot sheet makes to a saved shot. Each loads the row
// again, changes one member of its document (the parent and tags stay),
// saves it and stamps the parent plan as changed.

// Stores the priority limited to 0..3 (0 removes it) when it differs from the
// stored one; true when it wrote.
QCoro::Task<bool> setPlanShotPriority(UserDataSyncService& service, std::string sid, int priority);
// Stores the title; a blank one keeps the stored title ("Untitled plan" when
// it has none). The autosaved working session is saved as a new plan under
// the title (without a parent) and the autosave item is deleted. Renaming the
// active plan stores and publishes its new title as the active plan's.
QCoro::Task<> renamePlanShot(UserDataSyncService& service, std::string sid, std::string title);
// Deletes the shot, stamps its parent plan and records the deletion as an
// undoable step of the scene history (its undo stores the shot again).
QCoro::Task<> deletePlanShot(UserDataSyncService& service, std::string sid);

// The undo and redo action of shot changes: with `data` the shot is stored
// under the sid again (its reminder moved to the ephemeris "currentTime"),
// with none it is deleted; a non-empty parent is stamped after.
QCoro::Task<> restoreShotState(UserDataSyncService& service, std::string sid, std::optional<std::string> data,
                               std::string parentSid);

// The plan's time reminder among `reminders`, as a record of its lead
// durations (whole seconds), its enabled flag and its note; none without one.
struct PlanReminderSnapshot {
  std::vector<std::int64_t> leadSeconds;
  bool enabled = false;
  std::string note;
  friend bool operator==(const PlanReminderSnapshot&, const PlanReminderSnapshot&) = default;
};
std::optional<PlanReminderSnapshot> planReminderSnapshot(const std::vector<std::shared_ptr<Reminder>>& reminders,
                                                         const std::string& sid);
// Whether the plan has a reminder that is on and has an alert pending.
bool planHasActiveReminder(const std::vector<std::shared_ptr<Reminder>>& reminders, const std::string& sid);
// Whether the plan has a reminder that is on and one of whose notifications
// ("dateTime", milliseconds since the epoch) lies after `nowMs`: once all
// have fired, none is pending.
bool planHasPendingReminder(const std::vector<std::shared_ptr<Reminder>>& reminders, const std::string& sid,
                            std::int64_t nowMs);

}  // namespace orvane::user_data
