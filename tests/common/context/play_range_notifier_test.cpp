#include "common/context/play_range.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::common {
namespace {

TEST(PlayRangeNotifier, EachPublicationIsANewRange) {
  playRangeNotifier().setValue(std::nullopt);
  std::vector<PlayRange> heard;
  auto listener = playRangeNotifier().addListener([&] { heard.push_back(*playRangeNotifier().value()); });
  const PlayRangeRequest request{.startMs = 1000, .endMs = 5000, .body = PlayRangeBody::moon, .steps = 4};
  const PlayRange first = publishPlayRange(request);
  const PlayRange second = publishPlayRange(request);
  ASSERT_EQ(heard.size(), 2u) << "the same range asked twice is published twice";
  EXPECT_EQ(first.sequence + 1, second.sequence);
  EXPECT_EQ(heard[1], second);
  EXPECT_DOUBLE_EQ(first.durationSeconds, 10) << "no duration given";
  EXPECT_EQ(first.body, PlayRangeBody::moon);
  EXPECT_EQ(first.steps, 4);
  EXPECT_DOUBLE_EQ(publishPlayRange({.startMs = 0, .endMs = 1, .durationSeconds = -2}).durationSeconds, 1);
  playRangeNotifier().setValue(std::nullopt);
}

}  // namespace
}  // namespace orvane::common
