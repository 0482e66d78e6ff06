#include "common/context/core/play_range.h"

#include <gtest/gtest.h>

namespace orvane::common {
namespace {

TEST(PlayRange, DurationDefaultsAndFloor) {
  EXPECT_DOUBLE_EQ(playRangeDuration(std::nullopt), 10);
  EXPECT_DOUBLE_EQ(playRangeDuration(600), 600);
  EXPECT_DOUBLE_EQ(playRangeDuration(0.5), 0.5);
  EXPECT_DOUBLE_EQ(playRangeDuration(0), 1);
  EXPECT_DOUBLE_EQ(playRangeDuration(-3), 1);
}

}  // namespace
}  // namespace orvane::common
