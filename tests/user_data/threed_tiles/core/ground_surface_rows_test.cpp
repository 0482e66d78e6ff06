/*
 * Checks the rows built from a surface report, the ground first and then the surfaces more than
 * 2.5 m above it, and the text key made from a latitude and longitude.
 */
#include "user_data/threed_tiles/core/ground_surface_rows.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(GroundSurfaceRowsTest, TheGroundThenTheSurfacesClearlyAboveItFromLastToFirst) {
  EXPECT_TRUE(groundSurfaceRows(std::nullopt).empty());
  EXPECT_TRUE(groundSurfaceRows(common::ThreeDTilesSurfaceReport{.pinSurfaces = {520}}).empty())
      << "without a ground there are no rows";

  // Read from the back, 501 and 502.5 are too close to the ground at 500, so 502.6 and then 530
  // follow it.
  const common::ThreeDTilesSurfaceReport report{.pinSurfaces = {530, 502.6, 502.5, 501}, .ground = 500};
  EXPECT_EQ(groundSurfaceRows(report), (std::vector<GroundSurfaceRow>{
                                           {500, true, 500, std::nullopt},
                                           {502.6, false, 500, 502.6 - 500},
                                           {530, false, 500, 30},
                                       }))
      << "2.5 m above the ground is left out, 2.6 m is listed";
}

TEST(GroundSurfaceRowsTest, TheProbeKeyHasSixDecimals) {
  // The seventh decimal is rounded, not cut: 47.1234564 ends in 456 and 47.1234566 in 457.
  EXPECT_EQ(threeDTilesProbeKey(47.1234564, 8.5), "47.123456,8.500000");
  EXPECT_EQ(threeDTilesProbeKey(47.1234566, 8.5), "47.123457,8.500000");
  EXPECT_EQ(threeDTilesProbeKey(-33.9, -70.25), "-33.900000,-70.250000");
}

}  // namespace
}  // namespace orvane::user_data
