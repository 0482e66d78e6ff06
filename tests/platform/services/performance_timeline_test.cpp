#include "platform/services/performance_timeline.h"

#include <gtest/gtest.h>

namespace orvane::platform::services {
namespace {

TEST(PerformanceTimeline, KeepsTheLatestSpansOnceEach) {
  PerformanceTimeline& timeline = performanceTimeline();
  timeline.clear();
  for (std::size_t i = 0; i < PerformanceTimeline::kKeptSpans + 3; ++i) {
    TimelineTask task("span" + std::to_string(i));
    task.finish({{"index", i}});
    task.finish({{"index", -1}});
  }
  const auto spans = timeline.recentSpans();
  ASSERT_EQ(spans.size(), PerformanceTimeline::kKeptSpans) << "a second finish records nothing";
  EXPECT_EQ(spans.front().name, "span3") << "the oldest go first";
  EXPECT_EQ(spans.back().arguments.at("index"), PerformanceTimeline::kKeptSpans + 2);
  EXPECT_GE(spans.back().duration.count(), 0);
  timeline.clear();
}

}  // namespace
}  // namespace orvane::platform::services
