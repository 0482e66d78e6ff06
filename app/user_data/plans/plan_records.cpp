/*
 * Reads stored plan items, lists the shots of a plan and stamps a plan as changed. Reads go
 * straight to the store, and loadPlanRow filters out deleted items for the other functions here.
 * The stamp is saved through the sync service.
 */
#include "user_data/plans/plan_records.h"

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/json_parse.h"
#include "user_data/plans/working_session.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {

std::optional<UserDataItem> loadPlanRow(UserDataStore& store, std::string_view sid) {
  std::optional<UserDataItem> item = readStoredItem(store, OrvaneUserDataKind::plan, sid);
  if (!item || item->deleted) return std::nullopt;
  return item;
}

std::string planParentSid(const UserDataItem& item) { return shotParentSid(item).value_or(""); }

// The child ids are read first and each item is then loaded by itself; sorting happens on the
// summaries, which carry the plan time.
std::vector<PlanSummary> listPlanShots(UserDataStore& store, std::string_view planSid) {
  std::vector<UserDataItem> shots;
  for (const std::string& sid : childItemSids(store, OrvaneUserDataKind::plan, planSid)) {
    // A shot deleted between the two reads no longer loads and is left out.
    if (std::optional<UserDataItem> shot = loadPlanRow(store, sid)) shots.push_back(std::move(*shot));
  }
  std::vector<PlanSummary> summaries = planSummaries(shots);
  sortByPlanTime(summaries);
  return summaries;
}

QCoro::Task<> touchParentPlan(UserDataSyncService& service, std::string planSid) {
  UserDataStore* store = co_await service.getUserDataStore();
  const std::optional<UserDataItem> plan = loadPlanRow(*store, planSid);
  if (!plan || !planParentSid(*plan).empty()) co_return;
  nlohmann::json document = base::parseJsonOrDiscarded(plan->data);
  // Setting a key on a JSON value such as an array or a string would throw, so anything but an
  // object is replaced first.
  if (!document.is_object()) document = nlohmann::json::object();
  document["modifiedAt"] = base::DateTime::now().millisecondsSinceEpoch();
  // Invalid UTF-8 is replaced here, as the default handler would throw and leave the plan
  // unstamped.
  std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  co_await service.savePlanRecord(std::move(text), std::move(planSid));
}

}  // namespace orvane::user_data
