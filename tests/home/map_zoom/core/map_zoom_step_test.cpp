/*
 * Runs the zoom step against a fake map that answers camera questions from plain fields and
 * records the camera call it gets back. A test sets the fields, calls zoomMapBy or zoomMapTo, then
 * reads which call arrived, with which zoom and point. Positions are compared as Web Mercator
 * fractions, where the whole world is 1 wide and 256 * 2^zoom pixels, so that factor turns pixel
 * offsets into fractions and back. The conversion from fractions to coordinates is tested by
 * itself first.
 */
#include "home/map_zoom/core/map_zoom_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace orvane::home {
namespace {

using common::GeoPoint;
using common::PlanePoint;

// A map of 800 x 600 logical pixels whose engine allows zooms 0..19; records
// the one camera call the step makes.
class RecordingMap : public ZoomableMap {
 public:
  std::optional<double> zoom = 10;
  std::optional<GeoPoint> target = GeoPoint{47.0, 8.0};
  std::optional<PlanePoint> candidate;
  bool zoomsAboutPoint = false;

  std::string call;  // "", "zoomAround", "setZoom", "move"
  // NaN equals nothing, itself included, so an expectation on the zoom fails when no call was
  // recorded.
  double calledZoom = NAN;
  std::optional<GeoPoint> calledPoint;

  std::optional<double> currentCameraZoom() const override { return zoom; }
  std::optional<GeoPoint> currentCameraTarget() const override { return target; }
  double clampZoomForEngine(double z) const override { return std::clamp(z, 0.0, 19.0); }
  std::optional<PlanePoint> focusCandidate() const override { return candidate; }
  PlanePoint viewSize() const override { return {800, 600}; }
  bool engineZoomsAboutPoint() const override { return zoomsAboutPoint; }
  void zoomAroundPoint(std::optional<GeoPoint> point, bool animate, double z) override {
    record("zoomAround", z, point, animate);
  }
  void setCameraZoom(double z, bool animate) override { record("setZoom", z, std::nullopt, animate); }
  void moveCamera(double z, std::optional<GeoPoint> point, bool animate) override {
    record("move", z, point, animate);
  }

  // The centre fraction of the map, and a point `pixels` east of it at the current zoom.
  PlanePoint centre() const { return common::webMercatorFraction(*target); }
  // Reads zoom and target at the moment of the call, and both must be set; a test that changes the
  // zoom has to do so first. At zoom 10 the world is 262144 pixels wide, so 100 pixels come to
  // about 0.00038 of it.
  PlanePoint eastOfCentre(double pixels) const {
    const PlanePoint c = centre();
    return {c.x + pixels / (256.0 * std::exp2(*zoom)), c.y};
  }

 private:
  void record(const char* name, double z, std::optional<GeoPoint> point, bool animate) {
    // A non-empty name marks that a call was already made. The expectation does not stop the step,
    // so a second call is reported and then overwrites the first.
    EXPECT_TRUE(call.empty()) << "second camera call " << name;
    EXPECT_TRUE(animate) << name;
    call = name;
    calledZoom = z;
    calledPoint = point;
  }
};

TEST(GeoPointFromMercatorFraction, InvertsTheFractionOfAPoint) {
  struct Case {
    double x, y, latitude, longitude;
  };
  // Fractions run east and south from the north-west corner: y = 0 is the northern Mercator limit,
  // and x = 0.75 gives 0.75 * 360 - 180 = 90 degrees east.
  const Case cases[] = {{0.5, 0.5, 0, 0},
                        {0, 0, 85.0511287798, -180},
                        {1, 1, -85.0511287798, 180},
                        {0.75, 0.5, 0, 90}};
  for (const Case& c : cases) {
    const GeoPoint p = geoPointFromMercatorFraction(c.x, c.y);
    EXPECT_NEAR(p.latitude, c.latitude, 1e-9) << c.x << "," << c.y;
    EXPECT_NEAR(p.longitude, c.longitude, 1e-9) << c.x << "," << c.y;
  }
  for (const GeoPoint& point : {GeoPoint{47.3769, 8.5417}, GeoPoint{-33.8688, 151.2093}, GeoPoint{64.1466, -21.9426}}) {
    const PlanePoint f = common::webMercatorFraction(point);
    const GeoPoint back = geoPointFromMercatorFraction(f.x, f.y);
    EXPECT_NEAR(back.latitude, point.latitude, 1e-9);
    EXPECT_NEAR(back.longitude, point.longitude, 1e-9);
  }
}

TEST(ZoomMapBy, StaysPutAtTheEngineLimitAndWithoutAZoom) {
  RecordingMap atLimit;
  atLimit.zoom = 19;
  atLimit.candidate = atLimit.eastOfCentre(100);
  // 19 + 1 is clamped back to 19, so nothing would change. The visible candidate shows that even a
  // focus point does not cause a move at the limit.
  zoomMapBy(atLimit, 1);
  EXPECT_EQ(atLimit.call, "");

  RecordingMap noCamera;
  noCamera.zoom.reset();
  zoomMapBy(noCamera, 1);
  EXPECT_EQ(noCamera.call, "");
}

TEST(ZoomMapTo, WithoutACameraTargetOnlySetsTheZoom) {
  RecordingMap map;
  map.target.reset();
  // 25 lies above the engine's range, so the recorded 19 also shows that the clamp is applied on
  // this path.
  zoomMapTo(map, 25);
  EXPECT_EQ(map.call, "setZoom");
  EXPECT_EQ(map.calledZoom, 19);
}

// The focus point keeps its screen position: its offset from the centre, in
// pixels of the new zoom, equals its offset before the step.
TEST(ZoomMapTo, KeepsAVisibleFocusPointInPlace) {
  struct Case {
    const char* what;
    double delta;
    double offsetX;  // pixels east of the centre
    double offsetY;  // pixels south of the centre
  };
  // Half the view is 400 x 300 pixels, so 399, 299 is just inside the corner. For the step out,
  // the world shrinks to half its pixels, and the centre must move 200 old pixels away from the
  // focus to leave it 200 pixels east.
  const Case cases[] = {{"in, quarter width east", 1, 200, 0},
                        {"out, quarter width east", -1, 200, 0},
                        {"in, near the view's corner", 1, 399, 299},
                        {"in by two, north-west", 2, -150, -120}};
  for (const Case& c : cases) {
    RecordingMap map;
    const PlanePoint centre = map.centre();
    const double before = 256.0 * std::exp2(*map.zoom);
    const PlanePoint focus{centre.x + c.offsetX / before, centre.y + c.offsetY / before};
    map.candidate = focus;
    zoomMapTo(map, *map.zoom + c.delta);
    // Fatal, as is the next check, because the point is dereferenced below.
    ASSERT_EQ(map.call, "move") << c.what;
    ASSERT_TRUE(map.calledPoint) << c.what;
    EXPECT_DOUBLE_EQ(map.calledZoom, 10 + c.delta) << c.what;
    const PlanePoint moved = common::webMercatorFraction(*map.calledPoint);
    const double after = 256.0 * std::exp2(map.calledZoom);
    EXPECT_NEAR((focus.x - moved.x) * after, c.offsetX, 1e-6) << c.what;
    EXPECT_NEAR((focus.y - moved.y) * after, c.offsetY, 1e-6) << c.what;
  }
}

TEST(ZoomMapTo, ZoomingInByOneMovesTheCentreHalfwayToThePin) {
  RecordingMap map;
  map.candidate = map.eastOfCentre(200);
  zoomMapTo(map, 11);
  ASSERT_EQ(map.call, "move");
  const PlanePoint moved = common::webMercatorFraction(*map.calledPoint);
  // 200 pixels at zoom 10 are 100 pixels' worth of ground at zoom 11 scale reversed: the same 200
  // pixels span half the fraction there, so the centre covers the other half.
  EXPECT_NEAR(moved.x, (map.centre().x + map.candidate->x) / 2, 1e-12);
  EXPECT_NEAR(moved.y, map.centre().y, 1e-12);
}

TEST(ZoomMapTo, ZoomsAboutTheCentreWhenNoFocusIsOnScreen) {
  struct Case {
    const char* what;
    double offsetX, offsetY;
    bool hasCandidate;
  };
  // One pixel past half the view on either axis is enough to drop the focus: 401 against 400, 301
  // against 300.
  const Case cases[] = {{"no pin", 0, 0, false},
                        {"pin beyond the right edge", 401, 0, true},
                        {"pin below the bottom edge", 0, 301, true}};
  for (const Case& c : cases) {
    RecordingMap map;
    if (c.hasCandidate) {
      const double world = 256.0 * std::exp2(*map.zoom);
      map.candidate = PlanePoint{map.centre().x + c.offsetX / world, map.centre().y + c.offsetY / world};
    }
    zoomMapTo(map, 11);
    EXPECT_EQ(map.call, "move") << c.what;
    // An empty point leaves the camera's target as it is; only the zoom is given.
    EXPECT_FALSE(map.calledPoint) << c.what;
    EXPECT_EQ(map.calledZoom, 11) << c.what;
  }
}

TEST(ZoomMapTo, HandsTheFocusToAnEngineThatZoomsAboutAPoint) {
  RecordingMap map;
  map.zoomsAboutPoint = true;
  map.candidate = map.eastOfCentre(-250);
  zoomMapTo(map, 9);
  ASSERT_EQ(map.call, "zoomAround");
  ASSERT_TRUE(map.calledPoint);
  // The engine gets the focus itself, not a shifted centre as moveCamera does.
  const PlanePoint handed = common::webMercatorFraction(*map.calledPoint);
  EXPECT_NEAR(handed.x, map.candidate->x, 1e-12);
  EXPECT_NEAR(handed.y, map.candidate->y, 1e-12);

  RecordingMap offScreen;
  offScreen.zoomsAboutPoint = true;
  offScreen.candidate = offScreen.eastOfCentre(5000);
  zoomMapTo(offScreen, 11);
  // The same call is used without a focus, with an empty point, rather than falling back to
  // moveCamera.
  EXPECT_EQ(offScreen.call, "zoomAround");
  EXPECT_FALSE(offScreen.calledPoint);
}

}  // namespace
}  // namespace orvane::home
