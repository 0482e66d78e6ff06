/*
 * Checks a view that turns a set of pass windows into sky arcs, publishes them through a shared
 * notifier and moves the planning time to the first window. The notifier and the planning time are
 * global, so the fixture resets both before each test and empties the notifier afterwards. Several
 * views may exist at once: the latest to publish wins, and a closing view withdraws the path only
 * if it is its own.
 */
#include "aerospace/station_transits/ui/pass_sky_path_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "aerospace/satellites/core/tle_text.h"
#include "common/context/planning_context.h"

namespace orvane::aerospace {
namespace {

const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

// About eight hours after the epoch of the elements above: day 122.5 of 2024 is 1 May, 12:00 UTC.
const base::DateTime kFirstPass = base::DateTime::utc(2024, 5, 1, 20, 10, 0);

std::shared_ptr<const PassWindowSet> passes(std::vector<PassWindow> windows) {
  auto set = std::make_shared<PassWindowSet>();
  set->elements = parseTle(kIss);
  set->latitude = 48.2;
  set->longitude = 16.4;
  set->windows = std::move(windows);
  return set;
}

std::shared_ptr<const PassWindowSet> twoPasses() {
  return passes({{kFirstPass, kFirstPass.add(base::Duration::seconds(30))},
                 {kFirstPass.add(base::Duration::minutes(95)), kFirstPass.add(base::Duration::minutes(96))}});
}

std::int64_t planningMillis() {
  return common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
}

class PassSkyPathViewTest : public ::testing::Test {
 protected:
  // The planning time is put a month before the passes, so a move to the first pass cannot be
  // mistaken for the starting value.
  void SetUp() override {
    passSkyPathNotifier().setValue(nullptr);
    common::context::setPlanningTime(base::DateTime::utc(2024, 4, 1), false);
  }
  void TearDown() override { passSkyPathNotifier().setValue(nullptr); }
};

TEST_F(PassSkyPathViewTest, PublishesThePathAndMovesTheTimeToTheFirstPass) {
  int told = 0;
  auto listening = passSkyPathNotifier().addListener([&] { ++told; });
  auto view = std::make_unique<PassSkyPathView>(twoPasses());
  ASSERT_TRUE(view->path());
  EXPECT_EQ(passSkyPathNotifier().value(), view->path());
  EXPECT_EQ(view->path()->arcs.size(), 2u);
  // Both arcs go out in one path, so listeners hear a single change.
  EXPECT_EQ(told, 1);
  EXPECT_EQ(planningMillis(), kFirstPass.millisecondsSinceEpoch());

  view.reset();
  EXPECT_EQ(passSkyPathNotifier().value(), nullptr) << "closing empties its own path";
}

TEST_F(PassSkyPathViewTest, NoWindowsPublishesNoneAndLeavesTheTime) {
  const auto before = planningMillis();
  // An older path is placed first, so the test can tell that an empty set clears the notifier and
  // does not merely leave it alone.
  passSkyPathNotifier().setValue(std::make_shared<const SatellitePassSkyPath>());
  PassSkyPathView view(passes({}));
  EXPECT_EQ(view.path(), nullptr);
  EXPECT_EQ(passSkyPathNotifier().value(), nullptr);
  EXPECT_EQ(planningMillis(), before);
}

TEST_F(PassSkyPathViewTest, ClosingLeavesAnotherViewsPathInPlace) {
  auto first = std::make_unique<PassSkyPathView>(twoPasses());
  PassSkyPathView second(twoPasses());
  ASSERT_NE(first->path(), second.path());
  EXPECT_EQ(passSkyPathNotifier().value(), second.path());
  first.reset();
  EXPECT_EQ(passSkyPathNotifier().value(), second.path());
}

TEST_F(PassSkyPathViewTest, RebuiltWithAnotherSetRecomputesAndTheSameSetChangesNothing) {
  const auto set = twoPasses();
  PassSkyPathView view(set);
  const auto firstPath = view.path();
  int told = 0;
  auto listening = passSkyPathNotifier().addListener([&] { ++told; });
  // The same set again must not recompute: the path stays the same object and listeners hear
  // nothing.
  view.setPasses(set);
  EXPECT_EQ(view.path(), firstPath);
  EXPECT_EQ(told, 0);

  // Moved away again, so the last check proves that the new set moved the time.
  common::context::setPlanningTime(base::DateTime::utc(2024, 4, 1), false);
  const auto later = kFirstPass.add(base::Duration::days(1));
  view.setPasses(passes({{later, later.add(base::Duration::seconds(61))}}));
  ASSERT_TRUE(view.path());
  EXPECT_NE(view.path(), firstPath);
  EXPECT_EQ(view.path()->arcs.size(), 1u);
  // Points every 2 s from 0 to 60 s make 31, and the window's end at 61 s adds one more.
  EXPECT_EQ(view.path()->arcs[0].points.size(), 32u);
  EXPECT_EQ(passSkyPathNotifier().value(), view.path());
  EXPECT_EQ(planningMillis(), later.millisecondsSinceEpoch());
}

}  // namespace
}  // namespace orvane::aerospace
