#include "user_data/views/timed_sky_path_refresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::user_data {
namespace {

// A path is the number of windows it was computed from; no windows give none.
struct Recorder {
  int computed = 0;
  std::vector<std::optional<int>> published;
  std::vector<base::DateTime> planningTimes;

  TimedSkyPathRefresh<int>::Hooks hooks() {
    return {[this](const SkyTimeWindows& windows) -> std::optional<int> {
              ++computed;
              if (!windows) return std::nullopt;
              return static_cast<int>(windows->size());
            },
            [this](const std::optional<int>& path) { published.push_back(path); },
            [this](const base::DateTime& time) { planningTimes.push_back(time); }};
  }
};

SkyTimeWindows windowsFrom(std::vector<int> startHours) {
  std::vector<SkyTimeWindow> windows;
  for (const int hour : startHours)
    windows.push_back({base::DateTime::utc(2026, 8, 12, hour), base::DateTime::utc(2026, 8, 12, hour, 30)});
  return std::make_shared<const std::vector<SkyTimeWindow>>(std::move(windows));
}

TEST(TimedSkyPathRefreshTest, TheStartComputesPublishesAndMovesToTheFirstWindow) {
  Recorder recorder;
  const TimedSkyPathRefresh<int> view(recorder.hooks(), windowsFrom({21, 23}));
  EXPECT_EQ(view.path(), 2);
  EXPECT_EQ(recorder.published, (std::vector<std::optional<int>>{2}));
  ASSERT_EQ(recorder.planningTimes.size(), 1u);
  EXPECT_EQ(recorder.planningTimes[0], base::DateTime::utc(2026, 8, 12, 21));
}

TEST(TimedSkyPathRefreshTest, OnlyAnotherWindowListObjectRecomputes) {
  Recorder recorder;
  const SkyTimeWindows first = windowsFrom({21});
  TimedSkyPathRefresh<int> view(recorder.hooks(), first);
  view.updateWindows(first);
  EXPECT_EQ(recorder.computed, 1);
  EXPECT_EQ(recorder.planningTimes.size(), 1u);

  // Equal windows in a new list are another list.
  view.updateWindows(windowsFrom({21}));
  EXPECT_EQ(recorder.computed, 2);
  view.updateWindows(windowsFrom({22, 23, 1}));
  EXPECT_EQ(view.path(), 3);
  EXPECT_EQ(recorder.published.back(), 3);
  EXPECT_EQ(recorder.planningTimes.back(), base::DateTime::utc(2026, 8, 12, 22));
}

TEST(TimedSkyPathRefreshTest, NoWindowsOrNoPathPublishButLeaveThePlanningTime) {
  Recorder recorder;
  TimedSkyPathRefresh<int> view(recorder.hooks(), windowsFrom({}));
  EXPECT_EQ(view.path(), 0);
  EXPECT_EQ(recorder.published, (std::vector<std::optional<int>>{0}));
  view.updateWindows(nullptr);
  EXPECT_FALSE(view.path().has_value());
  EXPECT_EQ(recorder.published, (std::vector<std::optional<int>>{0, std::nullopt}));
  EXPECT_TRUE(recorder.planningTimes.empty());
}

TEST(TimedSkyPathRefreshTest, NoPathLeavesThePlanningTimeEvenWithWindows) {
  Recorder recorder;
  auto hooks = recorder.hooks();
  hooks.computePath = [](const SkyTimeWindows&) -> std::optional<int> { return std::nullopt; };
  const TimedSkyPathRefresh<int> view(hooks, windowsFrom({20}));
  EXPECT_EQ(recorder.published, (std::vector<std::optional<int>>{std::nullopt}));
  EXPECT_TRUE(recorder.planningTimes.empty());
}

}  // namespace
}  // namespace orvane::user_data
