/*
 * Runs the return to the home map on a real navigator. With the home page's hooks set, it closes
 * the pages above the home, clears the selection and then switches the viewfinder off; with none
 * set, it has to stop the aircraft feed itself.
 */
#include "home/shell/return_to_home_map.h"

#include <QLabel>
#include <string>
#include <vector>

#include "aerospace/aircraft/viewfinder_aircraft_feed.h"
#include "common/widgets/view_test_fixture.h"
#include "home/shell/home_page_hooks.h"

namespace orvane::home {
namespace {

class ReturnToHomeMapTest : public common::testing::ViewTest {
 protected:
  // The hooks are shared by the process and hold lambdas that refer to a test's locals, so they
  // are emptied before anything can call them again.
  void TearDown() override {
    homePageHooks() = {};
    ViewTest::TearDown();
  }
};

TEST_F(ReturnToHomeMapTest, ClosesThePagesAboveTheHomeAndSwitchesTheViewfinderOff) {
  auto first = navigator->push(std::make_unique<platform::ui::PageRoute>(new QLabel("a")));
  auto second = navigator->push(std::make_unique<platform::ui::PageRoute>(new QLabel("b")));
  settle();
  std::vector<std::string> calls;
  homePageHooks().clearHomeSelection = [&] { calls.push_back("selection"); };
  homePageHooks().setViewfinderMode = [&](bool on) { calls.push_back(on ? "on" : "off"); };

  returnToHomeMap(home);
  settle();
  ASSERT_EQ(navigator->routes().size(), 1u);
  EXPECT_EQ(navigator->currentRoute()->name(), "home");
  EXPECT_EQ(calls, (std::vector<std::string>{"selection", "off"}));
}

TEST_F(ReturnToHomeMapTest, WithoutAHomePageTheViewfinderFeedStillStops) {
  aerospace::LiveAircraftFeed& feed = aerospace::LiveAircraftFeed::instance();
  aerospace::startViewfinderAircraftOverlay(feed);
  feed.publish({.aircraft = {{.id = "a"}}, .time = base::DateTime::fromMillisecondsSinceEpoch(5, true)});
  // The list must hold something first, or finding it empty after the return would prove nothing.
  ASSERT_FALSE(aerospace::viewfinderAircraftList().items.empty());
  returnToHomeMap(home);
  EXPECT_TRUE(aerospace::viewfinderAircraftList().items.empty());
  // An empty list is not enough: the overlay must also give up its hold on the feed.
  EXPECT_FALSE(feed.holds(aerospace::AircraftLiveConsumer::overlay));
}

}  // namespace
}  // namespace orvane::home
