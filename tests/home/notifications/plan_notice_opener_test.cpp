/*
 * Opens plan notices in a window, with plans saved through the sync service, and checks which
 * plans a notice covers and what opens. A link with a sid leads straight to its plan. One without
 * goes to the chooser page, which lists the plans of the span and opens the picked one through a
 * link narrowed to it. The callback runs when a plan is opened, so the tests read it as the sign
 * of success.
 */
#include "home/notifications/plan_notice_opener.h"

#include <nlohmann/json.hpp>

#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "home/notifications/plan_notice_plans_page.h"
#include "home/ui/routes.h"
#include "support/task_runner.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

using orvane::testing::runTask;

// 2025-12-18 00:00 UTC, and the day after.
constexpr std::int64_t kDay = 1'766'016'000'000;
constexpr std::int64_t kNextDay = kDay + 86'400'000;

// Without a time the document gets no ephemeris entry, and the plan then belongs to no span. The
// document goes before the sid in the save call; both are strings, so swapping them would still
// compile.
void storePlan(const std::string& sid, const std::string& title, std::optional<std::int64_t> time) {
  nlohmann::json document = {{"title", title}};
  if (time) document["ephemeris"] = {{"currentTime", *time}};
  runTask(user_data::userDataSyncService().savePlanRecord(document.dump(), sid));
}

// The owner local is the one that applies while signed out. extra is appended as it is, so it must
// begin with & and be escaped already.
std::string link(const std::string& kind, const std::string& extra = "") {
  return "orvaneearth://plan-notice?kind=" + kind + "&from=" + std::to_string(kDay) +
         "&until=" + std::to_string(kNextDay) + "&owner=local" + extra;
}

class PlanNoticeOpenerTest : public common::testing::ViewTest {
 protected:
  // Evening is saved before morning, so the order of saving cannot pass for time order. The others
  // lie exactly on the end of the span, one millisecond after it, without a time, or deleted.
  void SetUp() override {
    openWindow({900, 700});
    storePlan("notice-evening", "  Geminids  ", kDay + 20 * 3'600'000);
    storePlan("notice-morning", "", kDay + 6 * 3'600'000);
    storePlan("notice-end", "Edge", kNextDay);
    storePlan("notice-later", "Later", kNextDay + 1);
    storePlan("notice-timeless", "Folder", std::nullopt);
    storePlan("notice-deleted", "Gone", kDay + 3'600'000);
    runTask(user_data::userDataSyncService().deletePlanRecord("notice-deleted"));
  }

  user_data::UserDataStore& store() { return *runTask(user_data::userDataSyncService().getUserDataStore()); }
};

TEST_F(PlanNoticeOpenerTest, ANoticeCoversTheLivePlansOfItsSpanInTimeOrder) {
  const auto notice = parsePlanNoticePayloadSafely(link("tomorrowPlans"));
  ASSERT_TRUE(notice);
  std::vector<std::string> sids;
  for (const PlanNoticeEntry& plan : plansCoveredBy(store(), *notice)) sids.push_back(plan.sid);
  // The end of the span is included: a plan at kNextDay counts, one at kNextDay + 1 does not.
  EXPECT_EQ(sids, (std::vector<std::string>{"notice-morning", "notice-evening", "notice-end"}));
  // The stored title has spaces around it, which are trimmed.
  EXPECT_EQ(plansCoveredBy(store(), *notice)[1].title, "Geminids");
}

TEST_F(PlanNoticeOpenerTest, ANoticeOfAnotherAccountOpensNothing) {
  bool done = false;
  const auto routes = navigator->routes().size();
  // Opening the same link for the right owner first shows that only the owner stops the second
  // one.
  runTask(openPlanNotice(home, link("upcomingPlan", "&sid=notice-evening"), [&] { done = true; }));
  EXPECT_TRUE(done) << "the local owner's notice opens";

  done = false;
  std::string foreign = link("upcomingPlan", "&sid=notice-evening");
  // 11 is the length of "owner=local".
  foreign.replace(foreign.find("owner=local"), 11, "owner=someone");
  runTask(openPlanNotice(home, foreign, [&] { done = true; }));
  settle();
  EXPECT_FALSE(done);
  EXPECT_EQ(navigator->routes().size(), routes);
}

TEST_F(PlanNoticeOpenerTest, AMissingOrDeletedPlanOpensNothing) {
  bool done = false;
  runTask(openPlanNotice(home, link("upcomingPlan", "&sid=notice-deleted"), [&] { done = true; }));
  runTask(openPlanNotice(home, link("upcomingPlan", "&sid=no-such-plan"), [&] { done = true; }));
  // This link lacks its span, owner and sid, so it already fails to parse.
  runTask(openPlanNotice(home, "orvaneearth://plan-notice?kind=upcomingPlan", [&] { done = true; }));
  EXPECT_FALSE(done);
}

TEST_F(PlanNoticeOpenerTest, WithoutAPlanTheChooserListsThemAndOpensThePickedOne) {
  int done = 0;
  runTask(openPlanNotice(home, link("tomorrowPlans"), [&] { ++done; }));
  settle();
  ASSERT_EQ(navigator->currentRoute()->name(), kPlanChooserRoute);
  auto* chooser = window->findChild<PlanNoticePlansPage*>();
  ASSERT_NE(chooser, nullptr);
  // The chooser loads its plans after it appears, so this waits for them, but for no more than 50
  // rounds.
  for (int i = 0; i < 50 && chooser->plans().empty(); ++i) settle();
  ASSERT_EQ(chooser->plans().size(), 3u);
  settle();
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/plan_notice_chooser.png"));

  // The index follows time order: 0 is morning, 1 evening, 2 the plan at the end.
  chooser->choose(1);
  for (int i = 0; i < 50 && done == 0; ++i) settle();
  EXPECT_EQ(done, 1) << "the evening plan, narrowed from the day's notice, is opened";
}

TEST_F(PlanNoticeOpenerTest, TheChooserOpensByNameWithItsLink) {
  registerHomeRoutes(navigator->routeRegistry());
  auto opened = navigator->pushNamed(kPlanChooserRoute, {{"link", link("nextWeekPlans")}});
  settle();
  EXPECT_EQ(navigator->currentRoute()->name(), kPlanChooserRoute);
  EXPECT_NE(window->findChild<PlanNoticePlansPage*>(), nullptr);
  // A link that does not parse is an error for the named route, whereas openPlanNotice ignores it
  // quietly.
  EXPECT_THROW(runTask(navigator->pushNamed(kPlanChooserRoute, {{"link", "https://example.org"}})),
               std::invalid_argument);
}

TEST_F(PlanNoticeOpenerTest, AnEmptySpanSaysSo) {
  // A valid span of one second just after the epoch, long before the stored plans.
  runTask(openPlanNotice(home,
                         "orvaneearth://plan-notice?kind=nextWeekPlans&from=1000&until=2000&owner=local", [] {}));
  settle();
  auto* chooser = window->findChild<PlanNoticePlansPage*>();
  ASSERT_NE(chooser, nullptr);
  // An empty list looks the same before and after loading, so there is no condition to wait for,
  // only a fixed number of rounds.
  for (int i = 0; i < 20; ++i) settle();
  EXPECT_TRUE(chooser->plans().empty());
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/plan_notice_chooser_empty.png"));
}

}  // namespace
}  // namespace orvane::home
