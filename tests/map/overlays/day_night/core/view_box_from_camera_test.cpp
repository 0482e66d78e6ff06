/*
 * Checks how a camera and a map size become a latitude and longitude box, when there is no box at
 * all, and how long an earlier padded box is reused. Passing true to viewBoxFromCamera asks for
 * the tight box, false for the padded one. The reuse rule is tested apart from the camera, on
 * plain boxes.
 */
#include "map/overlays/day_night/core/view_box_from_camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::map {
namespace {

DayNightCamera cameraAt(double latitude, double longitude, double zoom, double width = 800, double height = 600) {
  return {common::GeoPoint{latitude, longitude}, zoom, width, height, 0, 0};
}

TEST(ViewBoxFromCameraTest, NoBoxWithoutAUsableCamera) {
  struct Case {
    DayNightCamera camera;
    const char* what;
  };
  DayNightCamera noTarget = cameraAt(0, 0, 8);
  noTarget.target.reset();
  DayNightCamera noZoom = cameraAt(0, 0, 8);
  noZoom.zoom.reset();
  DayNightCamera tilted = cameraAt(0, 0, 8);
  tilted.tilt = 30.5;
  // In the last case the world is 256 x 2 = 512 px wide, less than the 800 px of the view.
  const Case cases[] = {
      {noTarget, "no target"},
      {noZoom, "no zoom"},
      {cameraAt(0, 0, 8, 0, 600), "no width"},
      {cameraAt(0, 0, 8, 800, -1), "negative height"},
      {cameraAt(0, 0, 8, INFINITY, 600), "infinite size"},
      {cameraAt(0, 0, 8, NAN, 600), "undefined size"},
      {tilted, "tilted beyond 30 degrees"},
      {cameraAt(0, 0, 1), "wider than the world allows"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(viewBoxFromCamera(c.camera, true).has_value()) << c.what;
    EXPECT_FALSE(viewBoxFromCamera(c.camera, false).has_value()) << c.what;
  }
  DayNightCamera tiltedThirty = cameraAt(0, 0, 8);
  tiltedThirty.tilt = 30;
  EXPECT_TRUE(viewBoxFromCamera(tiltedThirty, true).has_value()) << "30 degrees is still allowed";
}

TEST(ViewBoxFromCameraTest, ExtentsOfTurnedTiltedAndPaddedViews) {
  // The world is 256 x 2^8 = 65536 px wide, so the 400 px on each side of the centre are about 2.2
  // degrees.
  const double world = 256.0 * 256.0;  // zoom 8
  const auto flat = viewBoxFromCamera(cameraAt(0, 10, 8), true);
  ASSERT_TRUE(flat);
  EXPECT_NEAR(flat->west, 10 - 360 * 400 / world, 1e-9);
  EXPECT_NEAR(flat->east, 10 + 360 * 400 / world, 1e-9);
  EXPECT_NEAR(flat->south, -flat->north, 1e-9) << "symmetric about the equator";

  DayNightCamera turned = cameraAt(0, 10, 8);
  turned.bearing = 90;
  const auto quarterTurn = viewBoxFromCamera(turned, true);
  ASSERT_TRUE(quarterTurn);
  EXPECT_NEAR(quarterTurn->east - quarterTurn->west, 360 * 600 / world, 1e-9) << "the height now lies east-west";

  DayNightCamera tilted = cameraAt(0, 10, 8);
  tilted.tilt = 10;
  const auto doubled = viewBoxFromCamera(tilted, true);
  ASSERT_TRUE(doubled);
  // Even a slight tilt doubles the width, here from 4.39 to 8.79 degrees.
  EXPECT_NEAR(doubled->east - doubled->west, 2 * (flat->east - flat->west), 1e-9);

  const auto padded = viewBoxFromCamera(cameraAt(0, 10, 8), false);
  ASSERT_TRUE(padded);
  // Each side gets 2 x 800 = 1600 px, so the box is 3200 px or 17.58 degrees wide, four times the
  // flat view.
  EXPECT_NEAR(padded->east - padded->west, 2 * 360 * 800 * 2 / world, 1e-9) << "twice the longest side each way";

  // High latitudes: the Mercator stretch makes the box taller in degrees to the south.
  const auto north = viewBoxFromCamera(cameraAt(89, 0, 8), false);
  ASSERT_TRUE(north);
  // The target at 89 lies beyond the Mercator limit, and the northern edge is held there.
  EXPECT_LT(north->north, 85.06);
  EXPECT_LT(north->south, north->north);
  // Near the antimeridian the box is not wrapped.
  const auto dateLine = viewBoxFromCamera(cameraAt(0, 179.9, 8), true);
  ASSERT_TRUE(dateLine);
  // The eastern edge is 179.9 + 2.2 = 182.1. Keeping it above 180 preserves west < east.
  EXPECT_GT(dateLine->east, 180);
}

TEST(ViewBoxFromCameraTest, PaddedBoxIsKeptWhileTheViewStaysInsideIt) {
  std::optional<MapViewBox> cache;
  const MapViewBox first{0, 40, 0, 40};
  EXPECT_EQ(paddedBoxWithHysteresis(cache, first), first);

  struct Case {
    MapViewBox fresh;
    bool kept;
    const char* what;
  };
  // The first box is 40 degrees each way, so an edge may move by 10 but not by 11. A fresh box of
  // 20 degrees is exactly half and keeps the old one, one of 10 degrees does not. Whole turns are
  // ignored in the comparison.
  const Case cases[] = {
      {{5, 45, 5, 45}, true, "a small pan"},
      {{10, 50, 10, 50}, true, "a pan of a quarter"},
      {{11, 51, 0, 40}, false, "beyond a quarter northwards"},
      {{0, 40, -11, 29}, false, "beyond a quarter westwards"},
      {{15, 25, 15, 25}, false, "zoomed in more than twice"},
      {{10, 30, 10, 30}, true, "zoomed in twice"},
      {{0, 40, 360, 400}, true, "the same view one world east"},
  };
  for (const Case& c : cases) {
    std::optional<MapViewBox> cached = first;
    const auto shown = paddedBoxWithHysteresis(cached, c.fresh);
    EXPECT_EQ(shown, c.kept ? first : c.fresh) << c.what;
    // The cache has to hold the box that was returned, as the next call compares with it.
    EXPECT_EQ(cached, c.kept ? first : c.fresh) << c.what;
  }
  // No box clears the cache.
  std::optional<MapViewBox> cached = first;
  EXPECT_FALSE(paddedBoxWithHysteresis(cached, std::nullopt).has_value());
  EXPECT_FALSE(cached.has_value());
}

}  // namespace
}  // namespace orvane::map
