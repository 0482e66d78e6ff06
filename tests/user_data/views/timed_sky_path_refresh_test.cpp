/*
 * Checks when a refresh view recomputes its path, what it publishes, and when it moves the
 * planning time. Recorder supplies the three hooks and keeps a trace of their calls. Each test
 * builds a view, which computes at once in its constructor, may hand it further items through
 * updateItem, and then compares path() with the trace.
 */
#include "user_data/views/timed_sky_path_refresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::user_data {
namespace {

struct Window {
  base::DateTime start;
  base::DateTime end;
};
struct TimedItem {
  std::vector<Window> windows;
};
using Refresh = TimedSkyPathRefresh<TimedItem, int>;
using Item = Refresh::SharedItem;

// A path is the number of windows it was computed from; no item gives none.
struct Recorder {
  // Counts every run of the compute hook, including those for a null item, so an unchanged count
  // proves that an update was skipped.
  int computed = 0;
  std::vector<std::optional<int>> published;
  std::vector<base::DateTime> planningTimes;

  // The hooks capture this, so the Recorder must outlive the view and stay where it is. The tests
  // declare it before the view for that reason.
  Refresh::Hooks hooks() {
    return {[this](const Item& item) -> std::optional<int> {
              ++computed;
              if (!item) return std::nullopt;
              return static_cast<int>(item->windows.size());
            },
            [this](const std::optional<int>& path) { published.push_back(path); },
            [this](const base::DateTime& time) { planningTimes.push_back(time); }};
  }
};

// Builds one half-hour window per hour, all on the same day, in the order given and without
// sorting.
Item itemWith(std::vector<int> startHours) {
  TimedItem item;
  for (const int hour : startHours)
    item.windows.push_back({base::DateTime::utc(2026, 8, 12, hour), base::DateTime::utc(2026, 8, 12, hour, 30)});
  return std::make_shared<const TimedItem>(std::move(item));
}

TEST(TimedSkyPathRefreshTest, TheStartComputesPublishesAndMovesToTheFirstWindow) {
  Recorder recorder;
  const Refresh view(recorder.hooks(), itemWith({21, 23}));
  EXPECT_EQ(view.path(), 2);
  EXPECT_EQ(recorder.published, (std::vector<std::optional<int>>{2}));
  ASSERT_EQ(recorder.planningTimes.size(), 1u);
  EXPECT_EQ(recorder.planningTimes[0], base::DateTime::utc(2026, 8, 12, 21));
}

TEST(TimedSkyPathRefreshTest, OnlyAnotherItemObjectRecomputes) {
  Recorder recorder;
  const Item first = itemWith({21});
  Refresh view(recorder.hooks(), first);
  view.updateItem(first);
  EXPECT_EQ(recorder.computed, 1);
  EXPECT_EQ(recorder.planningTimes.size(), 1u);

  // Equal windows in a new item are another item.
  view.updateItem(itemWith({21}));
  EXPECT_EQ(recorder.computed, 2);
  // Hour 1 is the earliest window but is listed last, so the expected 22 shows that the first
  // listed window sets the planning time.
  view.updateItem(itemWith({22, 23, 1}));
  EXPECT_EQ(view.path(), 3);
  EXPECT_EQ(recorder.published.back(), 3);
  EXPECT_EQ(recorder.planningTimes.back(), base::DateTime::utc(2026, 8, 12, 22));
}

TEST(TimedSkyPathRefreshTest, NoWindowsOrNoPathPublishButLeaveThePlanningTime) {
  Recorder recorder;
  Refresh view(recorder.hooks(), itemWith({}));
  EXPECT_EQ(view.path(), 0);
  EXPECT_EQ(recorder.published, (std::vector<std::optional<int>>{0}));
  view.updateItem(nullptr);
  EXPECT_FALSE(view.path().has_value());
  EXPECT_EQ(recorder.published, (std::vector<std::optional<int>>{0, std::nullopt}));
  EXPECT_TRUE(recorder.planningTimes.empty());
}

TEST(TimedSkyPathRefreshTest, NoPathLeavesThePlanningTimeEvenWithWindows) {
  Recorder recorder;
  auto hooks = recorder.hooks();
  // Replaced before the view is built, because the constructor already computes. The window at 20
  // would otherwise give a path and a planning time.
  hooks.computePath = [](const Item&) -> std::optional<int> { return std::nullopt; };
  const Refresh view(hooks, itemWith({20}));
  EXPECT_EQ(recorder.published, (std::vector<std::optional<int>>{std::nullopt}));
  EXPECT_TRUE(recorder.planningTimes.empty());
}

}  // namespace
}  // namespace orvane::user_data
