/*
 * Checks the list that feeds the projection picker and the widths of its tiles. The order and
 * message keys are compared entry by entry, then the width functions are tried at their limits.
 */
#include "planning/photo_calculators/panorama/core/projection_options.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::planning {
namespace {

TEST(ProjectionOptions, TheTwelveOptionsInPickerOrderWithTheirNames) {
  using P = PanoramaCanvasProjection;
  const std::pair<P, std::string> expected[] = {
      {P::rectilinear, "vr_pano_proj_rectilinear"},
      {P::cylindrical, "vr_pano_proj_cylindrical"},
      {P::mercator, "vr_pano_proj_mercator"},
      {P::rectangular, "vr_pano_proj_equirect"},
      {P::transverseCylindrical, "vr_pano_proj_t_cylindrical"},
      {P::transverseMercator, "vr_pano_proj_t_mercator"},
      {P::transverseEquirectangular, "vr_pano_proj_t_equirect"},
      {P::fisheye, "vr_pano_proj_fisheye"},
      {P::vedutismo, "vr_pano_proj_vedutismo"},
      {P::transverseVedutismo, "vr_pano_proj_t_vedutismo"},
      {P::stereographic, "vr_pano_proj_stereo"},
      {P::littlePlanet, "vr_pano_proj_planet"},
  };
  const auto& options = projectionOptions();
  // The index runs over the options but also reads the expected table, so both must change
  // together.
  for (size_t i = 0; i < options.size(); ++i) {
    EXPECT_EQ(options[i].projection, expected[i].first) << i;
    EXPECT_EQ(options[i].messageKey, expected[i].second) << i;
    EXPECT_EQ(projectionMessageKey(expected[i].first), expected[i].second);
  }
}

TEST(ProjectionOptions, TileWidths) {
  EXPECT_EQ(projectionThumbnailWidth(1), 64) << "a circular canvas";
  EXPECT_EQ(projectionThumbnailWidth(3), 72);
  // An aspect of 1.8 falls between the two results above, so its width is not rounded.
  EXPECT_EQ(projectionThumbnailWidth(1.8), 68.4);
  // The full name would take 150, more than 144 and more than 1.4 x 100 = 140, so it wraps. With a
  // widest word of 120 the second limit becomes 168 and the name stays on one line.
  EXPECT_EQ(projectionTileWidthFor(150, 100, 2), 100) << "a long name wraps at its widest word";
  EXPECT_EQ(projectionTileWidthFor(150, 120, 2), 150) << "not more than 1.4 widest words";
  EXPECT_EQ(projectionTileWidthFor(140, 60, 2), 140) << "not above 144";
  EXPECT_EQ(projectionTileWidthFor(40, 40, 1), 64) << "the thumbnail is the floor";
}

}  // namespace
}  // namespace orvane::planning
