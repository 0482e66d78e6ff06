/*
 * Checks how the strip recognises the sky event that a time stands on and carries it along when
 * the user steps by days. The first two tests run the lookups on small hand-made key lists. The
 * anchored tests use computed sunsets: a time is applied to the shared planning context,
 * refreshAnchoredEvent sets or drops the anchor in the panel state, and a step then moves both the
 * time and the anchor. The context outlives a test, so the fixture resets it afterwards.
 */
#include "home/date_time/strip/sky_event_lookups.h"

#include <gtest/gtest.h>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/strip/panel_strip_data.h"
#include "home/date_time/strip/time_strip_operations.h"
#include "home/date_time/time_slider_state.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using planning::SkyEventKey;

// The day comes last and defaults to the 10th, so a key on another day must also spell out its
// milliseconds.
base::WallClock at(int hour, int minute, int second, int millisecond = 0, int day = 10) {
  return {2024, 1, day, hour, minute, second, millisecond, 0};
}

constexpr int kSunrise = static_cast<int>(astro::sky::EventType::Sunrise);
constexpr int kSunset = static_cast<int>(astro::sky::EventType::Sunset);
constexpr int kCivil = static_cast<int>(astro::sky::EventType::CivilSet);

TEST(SkyEventLookups, TheEventAtATimeIsTheClosestWithinOneSecond) {
  // The two kCivil keys differ in their closing flag, and the first lies half a second before the
  // sunset. It is also listed before the sunset, which decides the tie at 16:30:00.250.
  const std::vector<SkyEventKey> keys = {{kSunrise, at(7, 58, 0)},
                                         {kCivil, at(16, 30, 0), false},
                                         {kCivil, at(17, 0, 0), true},
                                         {kSunset, at(16, 30, 0, 500)}};
  struct Case {
    base::WallClock t;
    std::optional<int> kind;
    bool closing;
  };
  // At 16:30:00.400 the kCivil key is 400 ms away and the sunset 100 ms, so the sunset wins; at
  // .100 the distances swap.
  const Case cases[] = {
      {at(7, 58, 0), kSunrise, false},
      {at(7, 58, 1), kSunrise, false},          // exactly 1 s away still counts
      {at(7, 58, 1, 1), std::nullopt, false},   // 1.001 s is too far
      {at(16, 30, 0, 100), kCivil, false},      // the closer of two
      {at(16, 30, 0, 400), kSunset, false},
      {at(16, 30, 0, 250), kCivil, false},      // equally close: the first listed
      {at(17, 0, 0), kCivil, true},             // the closing end of an interval
      {at(12, 0, 0), std::nullopt, false},
  };
  for (const Case& c : cases) {
    const std::optional<SkyEventKey> key = keyAtTime(keys, c.t);
    ASSERT_EQ(key.has_value(), c.kind.has_value()) << c.t.hour << ":" << c.t.minute << "." << c.t.millisecond;
    // The assertion above has matched the two optionals, so c.kind holds a value whenever key
    // does.
    if (key) {
      EXPECT_EQ(key->kind, *c.kind);
      EXPECT_EQ(key->closing, c.closing);
    }
  }
}

TEST(SkyEventLookups, TheSameEventOnAnotherDayMatchesKindAndEnd) {
  const std::vector<SkyEventKey> nextDay = {{kCivil, at(16, 31, 10, 0, 11), false},
                                            {kCivil, at(17, 1, 0, 0, 11), true},
                                            {kSunset, at(16, 31, 40, 0, 11)},
                                            {kSunset, at(16, 45, 0, 0, 11)}};
  // The sunset at 16:31:40 is nearer to 16:30 than the one at 16:45. The kCivil key at 16:31:10 is
  // nearer still but has the wrong kind.
  EXPECT_EQ(sameKeyOnDay(nextDay, {kSunset, at(16, 30, 0)})->time.second, 40);
  EXPECT_TRUE(sameKeyOnDay(nextDay, {kCivil, at(17, 0, 0), true})->closing);
  EXPECT_FALSE(sameKeyOnDay(nextDay, {kSunrise, at(8, 0, 0)}));
  // A closing key never matches an opening one.
  EXPECT_FALSE(sameKeyOnDay({{kSunset, at(16, 31, 0, 0, 11), false}}, {kSunset, at(16, 30, 0), true}));
}

class AnchoredStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These are the coordinates that sunsetOn uses, so the sunsets it returns belong to the place
    // of the context.
    common::PlanningContext::instance().moveTo(48.14, 11.58, false);
    slider_.setSliderModeValue(SliderMode::day);
    state_ = std::make_unique<DateTimePanelState>(&slider_);
  }
  void TearDown() override {
    // The panel state goes first, while the slider state it was built on still exists and before
    // the shared context changes.
    state_.reset();
    common::PlanningContext::instance().schedulePlanningTime(std::nullopt);
    common::PlanningContext::instance().clearPlanningTime();
  }

  // Computes the rows of a January 2024 day to the end, flattens them into keys and returns the
  // first sunset. It throws when there is none, so a test fails there instead of going on with an
  // empty key.
  static SkyEventKey sunsetOn(int day) {
    const planning::SkyEventBuilder builder(48.14, 11.58, false);
    const std::vector<SkyEventKey> keys =
        dayListKeys(testing::runTask(planning::skyEventBuilderDayRows(builder, {2024, 1, day})));
    for (const SkyEventKey& key : keys) {
      if (key.kind == kSunset) return key;
    }
    throw std::runtime_error("no sunset");
  }

  testing::ScopedTimeZone zone_{"Europe/Berlin"};
  TimeSliderState slider_;
  std::unique_ptr<DateTimePanelState> state_;
};

TEST_F(AnchoredStepTest, ADayStepFromASunsetLandsOnTheNextSunset) {
  common::PlanningContext& context = common::PlanningContext::instance();
  const SkyEventKey sunset = sunsetOn(10);
  // The key's time has to be converted to the selected zone's wall clock, the form in which the
  // planning time is kept.
  context.applyPlanningTime(platform::toSelectedTimeZoneWallClock(sunset.time));
  // The step below starts from the anchor, so the anchor must be set before it.
  testing::runTask(refreshAnchoredEvent(*state_));
  ASSERT_TRUE(state_->anchoredEvent);
  EXPECT_EQ(state_->anchoredEvent->kind, kSunset);

  // The step first schedules the same clock time one day later. The exact sunset replaces it once
  // the next day's events are known, so the strip need not wait for them.
  const base::DateTime plainStep = context.currentPlanningTime().add(base::Duration::days(1));
  stepBySliderUnits(*state_, 1);
  EXPECT_EQ(context.pendingPlanningTime(), plainStep);
  const base::DateTime next = platform::toSelectedTimeZoneWallClock(sunsetOn(11).time);
  // The step lands on the next sunset, whether still pending or applied after a frame.
  ASSERT_TRUE(testing::runLoopUntil(
      [&] { return context.pendingPlanningTime() == next || context.currentPlanningTime() == next; },
      std::chrono::seconds(10)));
  // The anchor has moved on too, so it names the event of the new day and not the sunset the step
  // left.
  EXPECT_EQ(state_->anchoredEvent->time, sunsetOn(11).time);
  EXPECT_EQ(state_->anchoredEventTime, next.millisecondsSinceEpoch());
}

TEST_F(AnchoredStepTest, AnAnchorAwayFromTheTimeIsDropped) {
  common::PlanningContext& context = common::PlanningContext::instance();
  context.applyPlanningTime(base::DateTime::local(2024, 1, 10, 12, 34, 56));
  // An anchor set by hand, hours away from 12:34:56, stands for one left over after the time was
  // changed in another way.
  state_->anchoredEvent = sunsetOn(10);
  testing::runTask(refreshAnchoredEvent(*state_));
  EXPECT_FALSE(state_->anchoredEvent);
  EXPECT_FALSE(state_->anchoredEventTime);
}

}  // namespace
}  // namespace orvane::home
