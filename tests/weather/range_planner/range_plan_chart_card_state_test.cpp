/*
 * Checks how RangePlanChartCardState turns forecast hours and humidity profile sets into one strip
 * image per series. A call to update only starts a build; the images appear later, while the event
 * loop runs, and onImagesReady reports them. So a test calls update, waits on the counter that
 * this callback raises, and then reads images. The tests also pin what starts a new build, which
 * of two overlapping builds wins, and that a build outliving its state reports nothing.
 */
#include "weather/range_planner/range_plan_chart_card_state.h"

#include <gtest/gtest.h>

#include "support/async_test_helpers.h"

namespace orvane::weather {
namespace {

using base::DateTime;

// Each call makes a new list, so two calls with the same count give equal hours behind different
// pointers. The rebuild test depends on that.
std::shared_ptr<const std::vector<ForecastHour>> hoursOf(int count) {
  auto hours = std::make_shared<std::vector<ForecastHour>>();
  for (int i = 0; i < count; ++i) {
    ForecastHour h;
    h.localTime = DateTime::local(2026, 6, 15, 20 + i);
    hours->push_back(h);
  }
  return hours;
}

// A humid set with one column per hour from 20:00.
std::shared_ptr<const PressureProfileSet> humidSet(int count, double humidity = 95) {
  auto set = std::make_shared<PressureProfileSet>();
  set->columns.emplace_back();
  for (int i = 0; i < count; ++i) {
    set->times.push_back(DateTime::local(2026, 6, 15, 20 + i));
    // Both levels carry the same humidity, so a test need not work out which altitude pixel row 36
    // stands for.
    set->columns.front().push_back(CloudProfile{{0, 12000}, {humidity, humidity}});
  }
  return set;
}

ModelHourSeries seriesWith(std::shared_ptr<const PressureProfileSet> set) {
  ModelHourSeries s;
  s.overheadProfile = std::move(set);
  return s;
}

class RangePlanChartCardStateTest : public ::testing::Test {
 protected:
  void SetUp() override { state.onImagesReady = [this] { ++ready; }; }
  bool waitForImages(int count) {
    return orvane::testing::runLoopUntil([&] { return ready >= count; });
  }
  RangePlanChartCardState state;
  int ready = 0;
};

TEST_F(RangePlanChartCardStateTest, EachSeriesGetsItsStripAndASeriesWithoutASetNone) {
  const auto hours = hoursOf(1);
  state.update(hours, {seriesWith(humidSet(1)), seriesWith(nullptr)});
  EXPECT_TRUE(state.images.empty()) << "built after the current frame";
  ASSERT_TRUE(waitForImages(1));
  ASSERT_EQ(state.images.size(), 2u);
  ASSERT_TRUE(state.images[0]);
  EXPECT_EQ(state.images[0]->size(), QSize(8, 72));  // one hour: 8 pixels wide
  EXPECT_GT(qAlpha(state.images[0]->pixel(4, 36)), 0);
  EXPECT_FALSE(state.images[1]);
}

TEST_F(RangePlanChartCardStateTest, TheSameHoursAndSetsDoNotRebuild) {
  const auto hours = hoursOf(3);
  const auto set = humidSet(3);
  state.update(hours, {seriesWith(set)});
  ASSERT_TRUE(waitForImages(1));
  const int generation = state.generation;
  state.update(hours, {seriesWith(set)});
  EXPECT_EQ(state.generation, generation);
  // An equal but new hour list, another set, or another series count rebuilds.
  state.update(hoursOf(3), {seriesWith(set)});
  EXPECT_EQ(state.generation, generation + 1);
  // The list passed just before was a temporary. Taking back the one the state kept makes the next
  // update differ in its set alone, and the one after it in the series count alone.
  const auto again = state.builtHours;
  state.update(again, {seriesWith(humidSet(3))});
  EXPECT_EQ(state.generation, generation + 2);
  state.update(again, {seriesWith(state.builtSets[0]), seriesWith(nullptr)});
  EXPECT_EQ(state.generation, generation + 3);
}

TEST_F(RangePlanChartCardStateTest, OnlyTheNewestOfTwoQuickBuildsIsInstalled) {
  const auto hours = hoursOf(2);
  state.update(hours, {seriesWith(humidSet(2, 95))});
  state.update(hours, {seriesWith(humidSet(2, 79)), seriesWith(humidSet(2, 100))});
  ASSERT_TRUE(waitForImages(1));
  // Gives the superseded first build time to land, so that a second report would show up in the
  // counter.
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(ready, 1);
  ASSERT_EQ(state.images.size(), 2u);
  EXPECT_EQ(qAlpha(state.images[0]->pixel(8, 36)), 0);  // 79 %: clear
  EXPECT_EQ(qAlpha(state.images[1]->pixel(8, 36)), 230);  // 100 %: 0.9 × 255
}

TEST(RangePlanChartCardStateLifetimeTest, ABuildLandingAfterTheStateIsGoneIsDropped) {
  int ready = 0;
  {
    RangePlanChartCardState state;
    state.onImagesReady = [&] { ++ready; };
    // The state is destroyed at the end of this block, before the event loop has run. The counter
    // lives outside the block because the callback refers to it.
    state.update(hoursOf(1), {seriesWith(humidSet(1))});
  }
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_EQ(ready, 0);
}

}  // namespace
}  // namespace orvane::weather
