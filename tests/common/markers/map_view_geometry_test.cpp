/*
 * Checks the plane geometry behind the map overlays with numbers that can be worked out by hand.
 * The Web Mercator tests cover the projection itself, and the MapViewGeometry tests build on it to
 * turn an offset or a geographic point into a screen position and a visible-or-not answer. The pin
 * alert adds distances to that answer, and the bearing ray combines a screen direction with a
 * length measured on the map.
 */
#include "common/geo/map_view_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geo/geodesy.h"
#include "common/markers/map_bearing_ray.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

TEST(WebMercator, WorldPixels) {
  EXPECT_EQ(lngToWorldPixelX(0, 0), 128);
  // The world is 256 pixels wide at zoom 0 and doubles with each level, so longitude 180 is the
  // right edge, 512, at zoom 1.
  EXPECT_EQ(lngToWorldPixelX(180, 1), 512);
  EXPECT_NEAR(latToWorldPixelY(0, 0), 128, 1e-12);
  // The Mercator formula runs to infinity at the pole, so the latitude has to be limited first.
  // The limit lies beyond 85 degrees, since the result is still above that row.
  const double top = latToWorldPixelY(90, 0);
  EXPECT_TRUE(std::isfinite(top));
  EXPECT_LT(top, latToWorldPixelY(85, 0));
  EXPECT_NEAR(lngToWorldPixelX(-90, 2.5), 0.25 * 256 * std::exp2(2.5), 1e-9);
}

TEST(WebMercator, UnitSquareAndWorldPixelOfAPoint) {
  EXPECT_EQ(webMercatorFraction({0, 0}), (PlanePoint{0.5, 0.5}));
  // Both latitudes end at the same limit, 85.05112878, where the Mercator world is square and y
  // reaches 0.
  EXPECT_EQ(webMercatorFraction({89, 0}), webMercatorFraction({85.05112878, 0}));
  EXPECT_NEAR(webMercatorFraction({89, 0}).y, 0, 1e-8);
  EXPECT_EQ(unitMercatorOf({0, 0}), (PlanePoint{0.5, 0.5}));
  EXPECT_NEAR(unitMercatorOf({90, 0}).y, 0, 1e-8);
  // The second argument is the world's width in pixels: (90 + 180) / 360 * 1024 = 768.
  const PlanePoint pixel = worldPixelOf({45, 90}, 1024);
  EXPECT_DOUBLE_EQ(pixel.x, 768);
  EXPECT_NEAR(pixel.y, webMercatorFraction({45, 90}).y * 1024, 1e-9);
}

TEST(MapViewGeometry, GreatCircleDistanceIsInMillimetres) {
  // One degree on a sphere of radius 6371 km: 6371000 m * pi / 180 = 111194.927 m.
  EXPECT_NEAR(greatCircleDistanceMm({0, 0}, {0, 1}), 111194927, 1);
}

TEST(MapViewGeometry, OffsetToScreenWithAndWithoutTilt) {
  // The offset counts from the middle of the 400 by 300 view: 200 + 10 and 150 - 20.
  EXPECT_EQ(offsetToScreenWithTilt({10, -20}, 400, 300, 0), (PlanePoint{210, 130}));
  const auto tilted = offsetToScreenWithTilt({0, -100}, 400, 300, 45);
  ASSERT_TRUE(tilted);
  EXPECT_GT(tilted->y, 150 - 100);  // far rows are squeezed towards the horizon
  // Far below the view centre on a tilted map lies behind the camera.
  EXPECT_FALSE(offsetToScreenWithTilt({0, 100000}, 400, 300, 60));
}

// The view's middle is at pixel (200, 150); bearing, insets and engine projection keep their
// defaults.
MapViewSnapshot viewAt(GeoPoint centre, double zoom) {
  MapViewSnapshot view;
  view.centre = centre;
  view.zoom = zoom;
  view.width = 400;
  view.height = 300;
  return view;
}

TEST(MapViewGeometry, VisibilityUsesTheUncoveredRectangle) {
  MapViewSnapshot view = viewAt({0, 0}, 10);
  EXPECT_TRUE(isPointVisibleOnMap(view, {0, 0}));
  // 1 pixel at zoom 10 is 360 / 262144 degrees of longitude.
  const double pixel = 360.0 / (256 * 1024);
  EXPECT_TRUE(isPointVisibleOnMap(view, {0, -200 * pixel}));   // left edge inclusive
  EXPECT_FALSE(isPointVisibleOnMap(view, {0, 200 * pixel}));   // right edge exclusive
  view.bottomInset = 200;                                       // visible height 100: centre row 150 is covered
  EXPECT_FALSE(isPointVisibleOnMap(view, {0, 0}));
  view.bottomInset = 0;
  // East now runs along the height, of which only 150 pixels lie above the centre: 149 lands on
  // row 1, 151 on row -1. Unrotated, both would fit into the 200 pixels to the right.
  view.bearingDegrees = 90;  // east is now up
  EXPECT_TRUE(isPointVisibleOnMap(view, {0, 149 * pixel}));
  EXPECT_FALSE(isPointVisibleOnMap(view, {0, 151 * pixel}));
}

TEST(MapViewGeometry, ShortWayRoundTheAntimeridianAndMissingCamera) {
  // The two longitudes are 0.02 degrees apart across the antimeridian, about 15 pixels at zoom 10;
  // the long way round would be some 262,000 pixels.
  EXPECT_TRUE(isPointVisibleOnMap(viewAt({0, 179.99}, 10), {0, -179.99}));
  // Without a zoom nothing can be projected, so a point counts as visible and no alert is raised.
  MapViewSnapshot noZoom = viewAt({0, 0}, 10);
  noZoom.zoom.reset();
  EXPECT_TRUE(isPointVisibleOnMap(noZoom, {60, 60}));
  EXPECT_EQ(pinAlertFor(noZoom, GeoPoint{60, 60}, {}), HomeMapPinAlert::none);
}

TEST(MapViewGeometry, EngineProjectionIsUsedFirst) {
  MapViewSnapshot view = viewAt({0, 0}, 10);
  view.engineProjection = [](const GeoPoint&) { return std::optional<PlanePoint>(PlanePoint{-5, 5}); };
  EXPECT_FALSE(isPointVisibleOnMap(view, {0, 0}));
  // An engine that gives no answer is no verdict: the view's own calculation takes over and finds
  // the centre visible.
  view.engineProjection = [](const GeoPoint&) { return std::optional<PlanePoint>(); };
  EXPECT_TRUE(isPointVisibleOnMap(view, {0, 0}));
}

TEST(PinAlert, NearestOfCentreAndPinsDecides) {
  const MapViewSnapshot view = viewAt({0, 0}, 10);
  const GeoPoint pin = destinationPoint({0, 0}, 500000, 90);
  EXPECT_EQ(pinAlertFor(view, std::nullopt, {}), HomeMapPinAlert::none);
  EXPECT_EQ(pinAlertFor(view, GeoPoint{0, 0}, {}), HomeMapPinAlert::none);
  // The last value is a radius in millimetres. Three times 50 km is 150 km, short of the pin's 500
  // km; with 200 km below it is 600 km, and the same pin is merely outside the view.
  EXPECT_EQ(pinAlertFor(view, pin, {std::nullopt, std::nullopt, 5e7}), HomeMapPinAlert::farAway);
  const PinAlertContext pinsNearby{destinationPoint(pin, 90000, 0), destinationPoint(pin, 80000, 180), 5e7};
  EXPECT_EQ(pinAlertFor(view, pin, pinsNearby), HomeMapPinAlert::outsideView);
  // A wide view raises the threshold to three radii.
  EXPECT_EQ(pinAlertFor(view, pin, {std::nullopt, std::nullopt, 2e8}), HomeMapPinAlert::outsideView);
}

TEST(BearingRay, KeepsTheScreenDirectionAndTakesTheProjectedLength) {
  // The far point only lends its distance, 300 pixels from the start; the direction comes from the
  // bearing, so the end lies 300 pixels to the right.
  const PlanePoint end = bearingRayScreenPoint({100, 100}, 90, 0, {100, 400});
  EXPECT_NEAR(end.x, 400, 1e-9);
  EXPECT_NEAR(end.y, 100, 1e-9);
  // Bearing 90 on a map turned by 90 points straight up, and (30, 40) is 50 pixels long.
  const PlanePoint rotated = bearingRayScreenPoint({0, 0}, 90, 90, {30, 40});
  EXPECT_NEAR(rotated.x, 0, 1e-9);
  EXPECT_NEAR(rotated.y, -50, 1e-9);
}

TEST(BearingRay, AsksTheMapForTheFarPoint) {
  GeoPoint asked;
  const ScreenPointQuery query = [&](GeoPoint p) -> QCoro::Task<std::optional<PlanePoint>> {
    asked = p;
    co_return PlanePoint{10, -290};
  };
  const auto end = testing::runTask(screenPointAlongBearing({0, 0}, {10, 10}, 0, 0, query));
  ASSERT_TRUE(end);
  EXPECT_NEAR(end->x, 10, 1e-9);
  EXPECT_NEAR(end->y, -290, 1e-9);
  // 400 km are 3.6175 degrees here because a degree of latitude near the equator is about 110.57
  // km on the ellipsoid, not the sphere's 111.19 km.
  EXPECT_NEAR(asked.latitude, 3.6175, 1e-3);  // 400 km north
  const ScreenPointQuery noAnswer = [](GeoPoint) -> QCoro::Task<std::optional<PlanePoint>> { co_return std::nullopt; };
  EXPECT_FALSE(testing::runTask(screenPointAlongBearing({0, 0}, {10, 10}, 0, 0, noAnswer)));
  // An empty function gives no point instead of throwing std::bad_function_call.
  EXPECT_FALSE(testing::runTask(screenPointAlongBearing({0, 0}, {10, 10}, 0, 0, ScreenPointQuery())));
}

}  // namespace
}  // namespace orvane::common
