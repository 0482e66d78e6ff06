/*
 * Checks how a label is joined from a text, an altitude and an azimuth with its compass direction,
 * leaving out missing parts.
 */
#include "planning/sky_events/sky_label_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

// Shows the requested key in brackets instead of a translation.
std::string compassKey(const std::string& key) { return "<" + key + ">"; }

TEST(SkyLabelFormatTest, JoinsTheGivenPartsInOrder) {
  // Azimuths are rounded and wrapped: -1.4 becomes 359, 359.6 becomes 0, and 855 becomes 135. NaN
  // counts as missing.
  const struct {
    std::optional<double> azimuth;
    std::optional<double> altitude;
    std::string expected;
  } cases[] = {
      {-1.4, 12.6, "Moon 45% ∠13° 359° <direction_north>"},
      {std::nullopt, std::nullopt, "Moon 45%"},
      {std::nullopt, -4.5, "Moon 45% ∠-5°"},  // half-degrees round away from zero
      {359.6, std::nullopt, "Moon 45% 0° <direction_north>"},
      {720 + 135, std::nullopt, "Moon 45% 135° <direction_southeast>"},
      {-90, 0.4, "Moon 45% ∠0° 270° <direction_west>"},
      {std::nan(""), std::nan(""), "Moon 45%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatSkyLabel(compassKey, "Moon 45%", c.azimuth, c.altitude), c.expected) << c.expected;
  }
}

}  // namespace
}  // namespace orvane::planning
