/*
 * Applies the plan sheet's edits to stored shots and answers questions about a plan's time
 * reminders. Priority changes and ordinary renames share rewritePlan, which loads the row, lets a
 * callback change the document, saves it and stamps the parent plan. Deletion records an undo and
 * a redo step in the scene history, both of which run restoreShotState. The reminder queries work
 * only on the list they are given and touch no store.
 */
#include "user_data/plans/plan_shot_edits.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/json_parse.h"
#include "base/text_trim.h"
#include "user_data/plans/core/plan_document.h"
#include "user_data/plans/core/plan_summary.h"
#include "user_data/items/user_data_items.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_records.h"
#include "user_data/reminders/plan_reminder_rescheduling.h"
#include "user_data/reminders/reminder_scheduling.h"
#include "user_data/scene_history/scene_history.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

// The plan sheet's edits stamp the plan in seconds since the epoch (readers
// take both units: modifiedAtMilliseconds).
void stampModifiedAt(nlohmann::json& document) {
  // Integer division drops the fraction: 1700000000999 ms is stored as 1700000000.
  document["modifiedAt"] = base::DateTime::now().millisecondsSinceEpoch() / 1000;
}

// Loads the row, applies `change` to its document and saves it; false when
// the row is gone or `change` declines.
template <typename Change>
QCoro::Task<bool> rewritePlan(UserDataSyncService& service, const std::string& sid, Change change) {
  UserDataStore* store = co_await service.getUserDataStore();
  const auto row = loadPlanRow(*store, sid);
  if (!row) co_return false;
  nlohmann::json document = base::parseJsonOrDiscarded(row->data);
  // Row text that does not hold a JSON object is treated as an empty one, so `change` can rely on
  // being given an object.
  if (!document.is_object()) document = nlohmann::json::object();
  // Declining leaves the row unsaved and the parent unstamped, so an edit without effect does not
  // count as a change.
  if (!change(document)) co_return false;
  const std::string parent = planParentSid(*row);
  // The row's columns fill in what an older document lacks, so the saved
  // document keeps the shot in its plan and its tags.
  const auto lacksText = [&document](const char* key) {
    const auto found = document.find(key);
    return found == document.end() || !found->is_string() || found->get<std::string>().empty();
  };
  if (!parent.empty() && lacksText("parentSid")) document["parentSid"] = parent;
  if (row->tags && !row->tags->empty() && lacksText("tags")) document["tags"] = *row->tags;
  co_await service.savePlanRecord(document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), sid);
  // Stamped only after the shot is saved; a save that throws leaves the parent as it was.
  if (!parent.empty()) co_await touchParentPlan(service, parent);
  co_return true;
}

}  // namespace

QCoro::Task<bool> setPlanShotPriority(UserDataSyncService& service, std::string sid, int priority) {
  const int limited = std::clamp(priority, 0, 3);
  co_return co_await rewritePlan(service, sid, [limited](nlohmann::json& document) {
    // Asking for the stored priority again writes nothing: 5 is limited to 3, and a document with
    // 3 is declined. The exception is 0 with a "priority" key still present, which is written once
    // to remove the key.
    if (readPriority(document) == limited && (limited != 0 || !document.contains("priority"))) return false;
    if (limited == 0) {
      document.erase("priority");
    } else {
      document["priority"] = limited;
    }
    stampModifiedAt(document);
    return true;
  });
}

QCoro::Task<> renamePlanShot(UserDataSyncService& service, std::string sid, std::string title) {
  const std::string given(base::trimmedText(title));
  if (isSessionAutosaveSid(sid)) {
    // The working session's autosave is never renamed in place: the named
    // copy becomes a plan of its own and the autosave goes.
    UserDataStore* store = co_await service.getUserDataStore();
    const auto row = loadPlanRow(*store, sid);
    if (!row) co_return;
    nlohmann::json document = base::parseJsonOrDiscarded(row->data);
    if (!document.is_object()) document = nlohmann::json::object();
    document.erase("parentSid");
    document["title"] = titleOrUntitled(given);
    stampModifiedAt(document);
    // The copy is saved before the autosave is deleted, so if this save throws, the autosave is
    // still there. The call passes no sid, as the copy must not reuse the autosave's.
    co_await service.saveUserDataItem(document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                                      OrvaneUserDataKind::plan);
    co_await service.deletePlanRecord(sid);
    co_return;
  }
  std::string stored = given;
  // The callback works on `stored` by reference, so after the await it holds the title really
  // written, also when the given one was blank. The comparison with the active plan's title below
  // needs that value.
  const bool saved = co_await rewritePlan(service, sid, [&stored](nlohmann::json& document) {
    // A blank name keeps the title the plan has.
    if (stored.empty()) {
      const auto current = document.find("title");
      stored = titleOrUntitled(current != document.end() && current->is_string() ? current->get<std::string>() : "");
    }
    document["title"] = stored;
    stampModifiedAt(document);
    return true;
  });
  // The active plan's title is shown and stored apart from the plan: it follows.
  const auto& active = activePlanNotifier().value();
  if (saved && active && active->sid == sid && active->title != stored) {
    co_await setActivePlan(sid, stored, currentPlanGeneration());
  }
}

QCoro::Task<> deletePlanShot(UserDataSyncService& service, std::string sid) {
  UserDataStore* store = co_await service.getUserDataStore();
  // Loaded before the deletion, since the row's data is what the undo stores again and its parent
  // is needed for the stamp.
  const auto row = loadPlanRow(*store, sid);
  if (!row) co_return;
  const std::string parent = planParentSid(*row);
  co_await service.deletePlanRecord(sid);
  if (!parent.empty()) co_await touchParentPlan(service, parent);
  // The step is recorded only once the deletion and the stamp are done. Its actions hold copies of
  // the sid, data and parent but only a reference to the service, which must therefore outlive the
  // history's steps.
  sceneHistory().recordAfterFrame(SceneChange{
      .kind = SceneChangeKind::deleteShot,
      .undo = [&service, sid, data = row->data, parent] { return restoreShotState(service, sid, data, parent); },
      .redo = [&service, sid, parent] { return restoreShotState(service, sid, std::nullopt, parent); },
  });
}

QCoro::Task<> restoreShotState(UserDataSyncService& service, std::string sid, std::optional<std::string> data,
                               std::string parentSid) {
  // No data means the state after a deletion: the record goes first, then the reminders linked to
  // it.
  if (!data) {
    co_await service.deletePlanRecord(sid);
    co_await deleteRemindersOfPlans({sid});
  } else {
    co_await service.savePlanRecord(*data, sid);
    // A document without a plan time leaves the reminders as they are.
    if (const std::optional<std::int64_t> planTime = readPlanDocumentText(*data).currentTime) {
      co_await reschedulePlanReminders(sid, base::DateTime::fromMillisecondsSinceEpoch(*planTime));
    }
  }
  if (!parentSid.empty()) co_await touchParentPlan(service, parentSid);
}

namespace {

// Gives the first match in list order. The pointer refers into the list's shared objects, so it is
// good only while they are kept alive. The kind check is what permits the static_cast.
const TimeReminder* planTimeReminder(const std::vector<std::shared_ptr<Reminder>>& reminders, const std::string& sid) {
  for (const auto& reminder : reminders) {
    if (reminder->kind() != ReminderKind::time) continue;
    const auto& time = static_cast<const TimeReminder&>(*reminder);
    if (time.linkedPlanSid == sid) return &time;
  }
  return nullptr;
}

}  // namespace

std::optional<PlanReminderSnapshot> planReminderSnapshot(const std::vector<std::shared_ptr<Reminder>>& reminders,
                                                         const std::string& sid) {
  const TimeReminder* found = planTimeReminder(reminders, sid);
  if (found == nullptr) return std::nullopt;
  // The values are copied out, so the snapshot does not depend on the reminder list afterwards.
  return PlanReminderSnapshot{found->durations.leads(), found->enabled, found->note};
}

// Checks every reminder of the plan, not just the first, so a disabled one does not hide an
// enabled one. It asks only that alert times exist, not that they lie ahead: with a single past
// alert this is true and planHasPendingReminder false.
bool planHasActiveReminder(const std::vector<std::shared_ptr<Reminder>>& reminders, const std::string& sid) {
  return std::any_of(reminders.begin(), reminders.end(), [&](const std::shared_ptr<Reminder>& reminder) {
    if (reminder->kind() != ReminderKind::time) return false;
    const auto& time = static_cast<const TimeReminder&>(*reminder);
    return time.linkedPlanSid == sid && time.enabled && !time.times.empty();
  });
}

bool planHasPendingReminder(const std::vector<std::shared_ptr<Reminder>>& reminders, const std::string& sid,
                            std::int64_t nowMs) {
  return std::any_of(reminders.begin(), reminders.end(), [&](const std::shared_ptr<Reminder>& reminder) {
    if (reminder->kind() != ReminderKind::time) return false;
    const auto& time = static_cast<const TimeReminder&>(*reminder);
    if (time.linkedPlanSid != sid || !time.enabled) return false;
    return std::any_of(time.times.begin(), time.times.end(), [nowMs](const nlohmann::ordered_json& entry) {
      // An entry that is no object, or has no numeric "dateTime", is passed over instead of
      // throwing.
      const auto at = entry.is_object() ? entry.find("dateTime") : entry.end();
      // Strictly later: with `nowMs` at 1000, an alert at 1000 is no longer pending and one at
      // 1001 is.
      return at != entry.end() && at->is_number() && at->get<double>() > static_cast<double>(nowMs);
    });
  });
}

}  // namespace orvane::user_data
