/*
 * Checks each colour limit from both sides: 60, 35 and 15 are the lowest percentages of their
 * bands, and below 15 the function returns no colour, leaving the choice to the caller.
 */
#include "weather/space_weather/core/storm_probability_colour.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

TEST(ProbabilityColour, OrangeOver59YellowFrom35LightGreenFrom15ElseDim) {
  const struct {
    int percent;
    std::optional<std::uint32_t> colour;
  } cases[] = {
      {100, 0xFFFB8C00u}, {60, 0xFFFB8C00u}, {59, 0xFFFDD835u}, {35, 0xFFFDD835u}, {34, 0xFF9CCC65u},
      {15, 0xFF9CCC65u},  {14, std::nullopt}, {0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(probabilityColour(c.percent), c.colour);
  }
}

}  // namespace
}  // namespace orvane::weather
