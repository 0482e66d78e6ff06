#include "weather/cards/core/kp_colour.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

TEST(KpColour, EachBandEndsAtItsUpperBound) {
  struct Case {
    double kp;
    std::uint32_t colour;
  };
  const Case cases[] = {{0, 0xFF92D050u},    {4.33, 0xFF92D050u}, {4.34, 0xFFF6EB14u}, {5.33, 0xFFF6EB14u},
                        {6.33, 0xFFFFC800u}, {7.0, 0xFFFF9600u},  {8.67, 0xFFFF0000u}, {8.7, 0xFFC80000u},
                        {9, 0xFFC80000u},    {10, 0xFFF2F2F2u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kp);
    EXPECT_EQ(kpColour(c.kp), c.colour);
  }
}

}  // namespace
}  // namespace orvane::weather
