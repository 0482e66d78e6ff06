/*
 * Checks how a wind speed in km/h becomes the strokes of a wind barb: first how many of each
 * stroke a speed gives, then where the strokes lie along the staff.
 */
#include "weather/forecast/core/wind_barb_glyph.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

TEST(WindBarbGlyph, SpeedsRoundToFiveKnots) {
  const struct {
    double kmh;
    bool calm;
    std::size_t pennants, barbs;
    bool half;
  } cases[] = {
      {4, true, 0, 0, false},                // 2.2 kt rounds to 0: calm circle
      {5, false, 0, 0, true},                // 2.7 kt rounds to 5 kt: one half barb
      {7.5, false, 0, 0, true},              // 4.05 kt rounds to 5 kt
      {13.9, false, 0, 1, false},            // 7.5 kt rounds up to 10 kt
      {18.52, false, 0, 1, false},           // 10 kt
      {120.4, false, 1, 1, true},            // 65 kt
      {185.2, false, 2, 0, false},           // 100 kt
  };
  for (const auto& c : cases) {
    const WindBarbGlyph glyph = windBarbGlyph(c.kmh);
    EXPECT_EQ(glyph.calm, c.calm) << c.kmh;
    EXPECT_EQ(glyph.pennants.size(), c.pennants) << c.kmh;
    // A half barb ends at x = 4, a full one at 8, and the half comes last. The empty check must
    // stay first, as back() on an empty vector is undefined.
    const bool half = !glyph.barbs.empty() && glyph.barbs.back().second.x == 4;
    EXPECT_EQ(half, c.half) << c.kmh;
    EXPECT_EQ(glyph.barbs.size() - (half ? 1 : 0), c.barbs) << c.kmh;
  }
}

TEST(WindBarbGlyph, StrokesRunFromTheFarEndTowardsTheFoot) {
  // 65 kt splits into 50 + 10 + 5: pennant, full barb, half barb. The pennant takes y from -20 to
  // -13, the full barb starts where it ends, and the half barb follows 4 units later.
  const WindBarbGlyph glyph = windBarbGlyph(120.4);  // 65 kt
  ASSERT_EQ(glyph.pennants.size(), 1u);
  EXPECT_EQ(glyph.pennants[0][0], (common::PlanePoint{0, -20}));
  EXPECT_EQ(glyph.pennants[0][1], (common::PlanePoint{8, -16}));
  EXPECT_EQ(glyph.pennants[0][2], (common::PlanePoint{0, -13}));
  ASSERT_EQ(glyph.barbs.size(), 2u);
  EXPECT_EQ(glyph.barbs[0].first, (common::PlanePoint{0, -13}));
  EXPECT_EQ(glyph.barbs[0].second, (common::PlanePoint{8, -9}));
  EXPECT_EQ(glyph.barbs[1].first, (common::PlanePoint{0, -9}));
  EXPECT_EQ(glyph.barbs[1].second, (common::PlanePoint{4, -7}));
}

}  // namespace
}  // namespace orvane::weather
