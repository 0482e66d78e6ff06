/*
 * Checks that a Kp value maps to one colour per step, with each step starting exactly at its whole
 * number.
 */
#include <gtest/gtest.h>

#include "weather/space_weather/core/kp_storm_colour.h"

namespace orvane::weather {
namespace {

TEST(KpStormColour, ColourLadderOnBothSidesOfEachStep) {
  struct Row {
    double kp;
    std::uint32_t colour;
  };
  // Values just below a step, such as 4.99, keep the lower colour. Below 0 and above 9 the end
  // colours continue.
  for (const Row& row : {Row{-1, 0xFF66BB6Au}, Row{0, 0xFF66BB6Au}, Row{3.99, 0xFF66BB6Au}, Row{4, 0xFF9CCC65u}, Row{4.99, 0xFF9CCC65u},
                         Row{5, 0xFFFDD835u}, Row{5.33, 0xFFFDD835u}, Row{5.99, 0xFFFDD835u}, Row{6, 0xFFFB8C00u},
                         Row{6.99, 0xFFFB8C00u}, Row{7, 0xFFE53935u}, Row{7.99, 0xFFE53935u}, Row{8, 0xFFB71C1Cu},
                         Row{9, 0xFFB71C1Cu}, Row{12, 0xFFB71C1Cu}}) {
    EXPECT_EQ(kpStormColour(row.kp), row.colour) << "Kp " << row.kp;
  }
}

}  // namespace
}  // namespace orvane::weather
