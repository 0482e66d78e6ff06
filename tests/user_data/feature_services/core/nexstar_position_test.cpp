#include "user_data/feature_services/core/nexstar_position.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(NexStarPositionTest, SixteenAndThirtyTwoBitRepliesGiveTheSameAngles) {
  const struct {
    const char* reply;
    std::optional<std::pair<double, double>> angles;
  } cases[] = {
      {"8000,4000#", std::make_pair(180.0, 90.0)},
      {"80000000,40000000#", std::make_pair(180.0, 90.0)},
      {"  0000 , C000 # ", std::make_pair(0.0, 270.0)},
      {"12AB0500,40000000#", std::make_pair(0x12AB0500 / 4294967296.0 * 360.0, 90.0)},
      {"ffff,0001", std::make_pair(65535 / 65536.0 * 360.0, 1 / 65536.0 * 360.0)},
      {"8000#", std::nullopt},
      {",#", std::nullopt},
      {"8000,4000,0000#", std::nullopt},
      {"80G0,4000#", std::nullopt},
      {"", std::nullopt},
      {"123456789,4000#", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto angles = parseNexStarPosition(c.reply);
    ASSERT_EQ(angles.has_value(), c.angles.has_value()) << c.reply;
    if (!angles) continue;
    EXPECT_DOUBLE_EQ(angles->first, c.angles->first) << c.reply;
    EXPECT_DOUBLE_EQ(angles->second, c.angles->second) << c.reply;
  }
}

}  // namespace
}  // namespace orvane::user_data
