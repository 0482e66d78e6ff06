/*
 * Checks the helpers that read plan rows, find a plan's parent and stamp a parent as modified.
 * Except for the parent lookup, the tests write through the sync service and read back from its
 * store. That store is shared between them, so each test uses sids of its own.
 */
#include "user_data/plans/plan_records.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/task_runner.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

UserDataSyncService& service() { return userDataSyncService(); }
UserDataStore& store() { return *runTask(service().getUserDataStore()); }

// A missing row gives a null JSON value, on which contains returns false.
json stored(const std::string& sid) {
  const auto item = readStoredItem(store(), OrvaneUserDataKind::plan, sid);
  return item ? json::parse(item->data) : json();
}

// The shot is refused because it has a parent itself. Touching an unknown sid must not create a
// row.
TEST(PlanRecords, OnlyAPlanWithoutParentIsStamped) {
  runTask(service().savePlanRecord(json{{"title", "Plan"}}.dump(), "touchplan001"));
  runTask(service().savePlanRecord(json{{"title", "Shot"}, {"parentSid", " touchplan001 "}}.dump(), "touchshot001"));
  runTask(touchParentPlan(service(), "touchplan001"));
  runTask(touchParentPlan(service(), "touchshot001"));
  runTask(touchParentPlan(service(), "nosuchplan00"));
  EXPECT_TRUE(stored("touchplan001").contains("modifiedAt"));
  EXPECT_FALSE(stored("touchshot001").contains("modifiedAt")) << "a shot is no parent";
  EXPECT_TRUE(readStoredItem(store(), OrvaneUserDataKind::plan, "nosuchplan00") == std::nullopt);
}

// A blank column counts as none, and unreadable data then yields no parent instead of an error.
TEST(PlanRecords, TheParentIsTheColumnElseTheDocumentsTrimmedParentSid) {
  UserDataItem item;
  item.data = R"({"parentSid":"  fromdoc "})";
  EXPECT_EQ(planParentSid(item), "fromdoc");
  item.parentSid = "column";
  EXPECT_EQ(planParentSid(item), "column");
  item.parentSid = "  ";
  item.data = "not json";
  EXPECT_EQ(planParentSid(item), "");
}

// Loading first proves that the row was there, so the second result comes from the deletion.
TEST(PlanRecords, ADeletedPlanDoesNotLoad) {
  runTask(service().savePlanRecord(json{{"title", "Gone"}}.dump(), "deletedplan1"));
  EXPECT_TRUE(loadPlanRow(store(), "deletedplan1"));
  runTask(service().deletePlanRecord("deletedplan1"));
  EXPECT_FALSE(loadPlanRow(store(), "deletedplan1"));
}

}  // namespace
}  // namespace orvane::user_data
