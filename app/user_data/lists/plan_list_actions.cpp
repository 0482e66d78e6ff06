/*
 * Runs bulk deletions of folders and plans and rebuilds folders that plans still refer to. The
 * deletions first collect what they need from the store, then issue one delete call, and only
 * afterwards tidy up reminders, the opened plan and other dependent state. The rebuild groups
 * plans by parent sid and imports one folder record per group. The coroutines take their lists by
 * value, so these survive suspension, but the service is held by reference and must outlive the
 * task.
 */
#include "user_data/lists/plan_list_actions.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/json_parse.h"
#include "platform/core/async.h"
#include "user_data/lists/core/plan_list_choices.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_records.h"
#include "user_data/reminders/reminder_scheduling.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Text that does not parse to an object, such as an array, becomes {}, so callers can look up,
// erase and set keys without checking the type.
nlohmann::json objectOrEmpty(const std::string& text) {
  nlohmann::json data = base::parseJsonOrDiscarded(text);
  return data.is_object() ? data : nlohmann::json::object();
}

void report(const BulkProgress& progress, int done, int total) {
  if (progress) progress(done, total);
}

// The opened plan is forgotten when it was deleted.
QCoro::Task<> clearOpenedShotIfDeleted(const std::set<std::string>& sids) {
  if (!sids.contains(openedShotSid().value())) co_return;
  co_await storeOpenedShotSid("", currentPlanGeneration());
}

}  // namespace

// A non-empty parent column wins and is returned untrimmed. Otherwise only a string in the data
// counts: " a1 " gives "a1", while the number 7 gives an empty result.
std::string parentSidOfItem(const UserDataItem& item) {
  if (item.parentSid && !item.parentSid->empty()) return *item.parentSid;
  const nlohmann::json data = objectOrEmpty(item.data);
  const auto parent = data.find("parentSid");
  return parent != data.end() && parent->is_string() ? trimmed(parent->get<std::string>()) : std::string();
}

// `seen` keeps each sid in `doomed` once. With sids {A, p1}, where A holds p1 and p2, `doomed`
// becomes A, p1, p2, and the later p1 is skipped.
QCoro::Task<> deleteFoldersWithPlans(UserDataSyncService& service, std::vector<std::string> sids,
                                     BulkProgress progress) {
  UserDataStore* store = co_await service.getUserDataStore();
  std::vector<std::string> doomed;
  std::set<std::string> seen;
  const int total = static_cast<int>(sids.size());
  for (int i = 0; i < total; ++i) {
    if (seen.insert(sids[i]).second) doomed.push_back(sids[i]);
    for (std::string& child : childItemSids(*store, OrvaneUserDataKind::plan, sids[i])) {
      // insert copies the child into the set, so moving it into `doomed` afterwards is fine; the
      // reverse order would insert a moved-from string.
      if (seen.insert(child).second) doomed.push_back(std::move(child));
    }
    // Reports i rather than i + 1 because nothing is deleted yet. Three sids give 0, 1, 2 here,
    // and 3 only after the cleanup. The total counts the sids passed in, not the children found.
    report(progress, i, total);
  }
  co_await service.deleteUserDataItems(OrvaneUserDataKind::plan, doomed);
  co_await deleteRemindersOfPlans(doomed);
  co_await clearOpenedShotIfDeleted(seen);
  report(progress, total, total);
  const auto& active = activePlanNotifier().value();
  if (active && seen.contains(active->sid)) co_await clearActivePlan(currentPlanGeneration());
}

QCoro::Task<> deletePlansInFolder(UserDataSyncService& service, std::vector<std::string> sids, BulkProgress progress) {
  UserDataStore* store = co_await service.getUserDataStore();
  std::vector<std::string> parents;
  const int total = static_cast<int>(sids.size());
  for (int i = 0; i < total; ++i) {
    // Parents are read before the delete call, while the rows can still be loaded. A sid without a
    // row adds no parent.
    if (const auto item = loadPlanRow(*store, sids[i])) {
      const std::string parent = parentSidOfItem(*item);
      // Each parent is kept once, so a folder that loses several plans is touched a single time.
      if (!parent.empty() && std::find(parents.begin(), parents.end(), parent) == parents.end()) {
        parents.push_back(parent);
      }
    }
    report(progress, i, total);
  }
  co_await service.deleteUserDataItems(OrvaneUserDataKind::plan, sids);
  co_await deleteRemindersOfPlans(sids);
  co_await clearOpenedShotIfDeleted(std::set<std::string>(sids.begin(), sids.end()));
  for (const std::string& parent : parents) co_await touchParentPlan(service, parent);
  report(progress, total, total);
}

// The item's own title comes first, then "title" from its data, where a non-string is written out
// as JSON, so 7 becomes "7". The order of the items is kept for the name suggestion.
std::string suggestFolderTitle(const std::vector<UserDataItem>& items) {
  std::vector<std::string> titles;
  for (const UserDataItem& item : items) {
    std::string title = item.title ? trimmed(*item.title) : std::string();
    if (title.empty()) {
      const nlohmann::json data = objectOrEmpty(item.data);
      const auto found = data.find("title");
      if (found != data.end()) title = trimmed(found->is_string() ? found->get<std::string>() : found->dump());
    }
    titles.push_back(title.empty() ? std::string("Untitled plan") : title);
  }
  return suggestFolderName(titles);
}

QCoro::Task<int> recreateMissingFolders(UserDataSyncService& service, std::vector<UserDataItem> items) {
  std::vector<std::pair<std::string, std::vector<UserDataItem>>> groups;
  for (UserDataItem& item : items) {
    const std::string parent = parentSidOfItem(item);
    if (parent.empty()) continue;
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == parent; });
    // emplace may reallocate the vector, so the iterator is replaced by the one it returns.
    if (group == groups.end()) group = groups.emplace(groups.end(), parent, std::vector<UserDataItem>{});
    group->second.push_back(std::move(item));
  }
  if (groups.empty()) co_return 0;
  UserDataStore* store = co_await service.getUserDataStore();
  std::vector<UserDataBatchEntry> records;
  for (auto& [parent, group] : groups) {
    // Puts the newest plan at the front, which supplies the folder's data, and gives the title
    // suggestion its newest-first order.
    std::stable_sort(group.begin(), group.end(),
                     [](const UserDataItem& a, const UserDataItem& b) { return a.localUpdatedAt > b.localUpdatedAt; });
    const UserDataItem& newest = group.front();
    const std::optional<UserDataItem> stored = readStoredItem(*store, OrvaneUserDataKind::plan, newest.sid);
    nlohmann::json data = objectOrEmpty(stored ? stored->data : newest.data);
    // Without this the rebuilt folder would carry its own sid as its parent, since the data comes
    // from one of its plans.
    data.erase("parentSid");
    data["title"] = suggestFolderTitle(group);
    data["modifiedAt"] = base::DateTime::now().millisecondsSinceEpoch();
    records.push_back({data.dump(), parent});
    co_await platform::delay(std::chrono::milliseconds(0));
  }
  // Counted before the records are moved into the import.
  const int written = static_cast<int>(records.size());
  co_await service.importUserDataItems(std::move(records), OrvaneUserDataKind::plan);
  co_return written;
}

}  // namespace orvane::user_data
