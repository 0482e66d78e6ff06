#include "user_data/plans/active_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/plans/plan_opening.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;

// An opening that a newer one overtook leaves the active plan alone; the
// same plan made active again keeps its shot count.
TEST(ActivePlan, OnlyTheCurrentOpeningSetsAndClearsIt) {
  auto& preferences = platform::Preferences::instance();
  auto& active = activePlanNotifier();
  int notices = 0;
  auto listener = active.addListener([&] { ++notices; });

  const std::int64_t first = nextPlanGeneration();
  runTask(setActivePlan("p1", "Dawn", first));
  ASSERT_TRUE(active.value());
  EXPECT_EQ(*active.value(), (ActivePlan{.sid = "p1", .title = "Dawn", .shotCount = 0}));
  EXPECT_EQ(preferences.getString(kActivePlanSidKey), "p1");
  EXPECT_EQ(preferences.getString(kActivePlanTitleKey), "Dawn");
  EXPECT_EQ(notices, 1);

  const std::int64_t second = nextPlanGeneration();
  runTask(setActivePlan("p2", "Dusk", first));
  EXPECT_EQ(active.value()->sid, "p1");
  EXPECT_EQ(preferences.getString(kActivePlanSidKey), "p1");
  runTask(clearActivePlan(first));
  EXPECT_TRUE(active.value());

  // What setActivePlan publishes itself, before its recount of the stored shots.
  std::vector<ActivePlan> published;
  auto recorder = active.addListener([&] {
    if (active.value()) published.push_back(*active.value());
  });
  active.setValue(ActivePlan{.sid = "p1", .title = "Dawn", .shotCount = 3});
  published.clear();
  runTask(setActivePlan("p1", "Dawn at the lake", second));
  ASSERT_FALSE(published.empty());
  EXPECT_EQ(published.front(), (ActivePlan{.sid = "p1", .title = "Dawn at the lake", .shotCount = 3}));
  published.clear();
  runTask(setActivePlan("p2", "Dusk", second));
  ASSERT_FALSE(published.empty());
  EXPECT_EQ(published.front().shotCount, 0);

  preferences.setString(kOpenedShotSidKey, "s1");
  openedShotSid().setValue("s1");
  runTask(clearActivePlan(second));
  EXPECT_FALSE(active.value());
  EXPECT_EQ(openedShotSid().value(), "");
  EXPECT_FALSE(preferences.getString(kActivePlanSidKey));
  EXPECT_FALSE(preferences.getString(kActivePlanTitleKey));
  EXPECT_FALSE(preferences.getString(kOpenedShotSidKey));
  // The recount that making a plan active starts runs out in this test's files.
  runTask(userDataSyncService().getUserDataStore());
  orvane::testing::runLoopFor(std::chrono::milliseconds(50));
}

TEST(ActivePlan, TitleFallsBackToTheProductName) {
  struct Case {
    std::optional<ActivePlan> active;
    const char* title;
  };
  const std::vector<Case> cases = {{std::nullopt, "Orvane"},
                                   {ActivePlan{.sid = "s", .title = ""}, "Orvane"},
                                   {ActivePlan{.sid = "s", .title = "Eiger at dawn"}, "Eiger at dawn"}};
  for (const Case& c : cases) {
    activePlanNotifier().setValue(c.active);
    EXPECT_EQ(activePlanTitle(), c.title);
  }
  activePlanNotifier().setValue(std::nullopt);
}

}  // namespace
}  // namespace orvane::user_data
