/*
 * Tests what the controller works out itself and what it hands to the attached engine view. A
 * recording view with a fixed camera stands in for an engine, so a test can compare the
 * controller's answer with the questions that reached the view. Attaching another view makes that
 * one active, and several tests attach views in turn to one controller. Covered are projection,
 * zoom limits, forwarded calls, screen point lookups and the threshold for the compass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map/overlays/controller/home_map_controller.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

// An engine view at a fixed camera that records what it is asked.
class FixedView : public MapEngineView {
 public:
  // Target and zoom may be empty, for a view that has no camera yet. The flags choose whether the
  // view converts points itself and whether it claims to zoom about an anchor.
  FixedView(std::optional<common::GeoPoint> target, std::optional<double> zoom, bool ownConversion = false,
            bool anchoredZoom = false)
      : target_(target), zoom_(zoom), ownConversion_(ownConversion), anchoredZoom_(anchoredZoom) {}
  std::optional<common::GeoPoint> cameraTarget() const override { return target_; }
  std::optional<double> cameraZoom() const override { return zoom_; }
  void moveCamera(const HomeMapController::CameraMove&) override {}
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint) override { co_return std::nullopt; }
  QCoro::Task<std::optional<common::GeoPoint>> latLngAtScreenPoint(common::PlanePoint) override {
    // Counted so that a test can tell a question the controller held back from one the view
    // answered with nothing.
    ++latLngQuestions;
    co_return answer;
  }
  void resetCameraOrientation() override { ++resets; }
  void refreshTileSource(const std::string& sourceId) override { refreshed.push_back(sourceId); }
  bool supportsAnchoredZoom() const override { return anchoredZoom_; }
  bool setZoomAround(double zoom, std::optional<common::GeoPoint> focus, bool) override {
    // Recorded whatever supportsAnchoredZoom() says, so an empty list proves that the controller
    // did not call.
    anchoredZooms.emplace_back(zoom, focus);
    return true;
  }
  bool convertsPointsItself() const override { return ownConversion_; }
  std::optional<common::PlanePoint> viewOffsetOf(const common::GeoPoint&) const override {
    // A fixed offset that the controller's own projection would not give for the test point, so
    // its origin is plain in the result.
    return common::PlanePoint{7, 9};
  }

  std::optional<common::GeoPoint> answer;
  int latLngQuestions = 0;
  int resets = 0;
  std::vector<std::string> refreshed;
  std::vector<std::pair<double, std::optional<common::GeoPoint>>> anchoredZooms;

 private:
  std::optional<common::GeoPoint> target_;
  std::optional<double> zoom_;
  bool ownConversion_;
  bool anchoredZoom_;
};

TEST(HomeMapControllerGeometryTest, ProjectionNeedsAViewThatAllowsIt) {
  HomeMapController controller;
  const common::GeoPoint point{45.01, 7};
  EXPECT_FALSE(controller.projectLatLngOnCamera(point, 400, 800)) << "no view";

  FixedView kakao({{45, 7}}, 12);
  // The second argument withholds permission to project, although this view has both a target and
  // a zoom.
  controller.attachMapView(kakao, false);
  EXPECT_FALSE(controller.projectLatLngOnCamera(point, 400, 800)) << "attached without projection";

  FixedView web({{45, 7}}, 12);
  controller.attachMapView(web);
  const auto shown = controller.projectLatLngOnCamera(point, 400, 800);
  ASSERT_TRUE(shown);
  // The point shares the target's longitude, so it falls on the vertical middle of a 400 wide
  // viewport: x = 200.
  EXPECT_NEAR(shown->x, 200, 1e-9);
  EXPECT_LT(shown->y, 400) << "north of the centre shows above it";

  // A tilt of 1 degree is already too much by default. The fourth argument of the next projection
  // raises the limit to 90.
  controller.publishCameraOrientation(0, 1);
  EXPECT_FALSE(controller.projectLatLngOnCamera(point, 400, 800)) << "tilted past the default limit";
  EXPECT_TRUE(controller.projectLatLngOnCamera(point, 400, 800, 90));

  FixedView raster({{45, 7}}, 12, true);
  controller.attachMapView(raster);
  EXPECT_EQ(controller.projectLatLngOnCamera(point, 400, 800), (common::PlanePoint{7, 9}))
      << "the raster view converts the point itself";

  // Without a target there is no centre to project from, even though the zoom is known.
  FixedView blank(std::nullopt, 12);
  controller.attachMapView(blank);
  EXPECT_FALSE(controller.projectLatLngOnCamera(point, 400, 800)) << "a view without target";
}

TEST(HomeMapControllerGeometryTest, ZoomRangesByEngine) {
  using geodata::HomeMapProvider;
  struct Case {
    HomeMapProvider provider;
    double zoom;
    double clamped;
  };
  // Values outside an engine's range move to its nearest end: kakao runs from 6 to 19, so 20.5
  // becomes 19 and 5 becomes 6. Raster accepts the 2 that amap raises to 3.
  for (const Case c : {Case{HomeMapProvider::amap, 2, 3}, Case{HomeMapProvider::raster, 2, 2},
                       Case{HomeMapProvider::kakao, 20.5, 19}, Case{HomeMapProvider::kakao, 5, 6},
                       Case{HomeMapProvider::windy, 0, 1}, Case{HomeMapProvider::windy, 19, 18},
                       Case{HomeMapProvider::mapbox, 22, 21}, Case{HomeMapProvider::google, -1, 0},
                       Case{HomeMapProvider::apple, 22, 21}}) {
    SCOPED_TRACE(static_cast<int>(c.provider));
    EXPECT_EQ(HomeMapController::clampZoomForProvider(c.zoom, c.provider), c.clamped);
  }
}

TEST(HomeMapControllerGeometryTest, ForwardedOperationsNeedAnActiveView) {
  HomeMapController controller;
  // With no view attached these calls must simply return; there is nobody to forward them to.
  controller.refreshTileSource("google_labels");
  controller.resetCameraOrientation();
  controller.zoomAboutAnchor(common::GeoPoint{1, 2}, true, 9);
  EXPECT_FALSE(controller.supportsAnchoredZoom());

  FixedView plain({{45, 7}}, 12);
  controller.attachMapView(plain);
  controller.refreshTileSource("url_source_osm");
  controller.resetCameraOrientation();
  controller.zoomAboutAnchor(common::GeoPoint{1, 2}, true, 9);
  EXPECT_EQ(plain.refreshed, (std::vector<std::string>{"url_source_osm"}));
  EXPECT_EQ(plain.resets, 1);
  EXPECT_TRUE(plain.anchoredZooms.empty()) << "the view does not zoom about an anchor";

  FixedView anchored({{45, 7}}, 12, false, true);
  controller.attachMapView(anchored);
  // The focus is optional: a missing one is still forwarded, as an empty value beside the zoom of
  // 13.
  controller.zoomAboutAnchor(std::nullopt, false, 13);
  ASSERT_EQ(anchored.anchoredZooms.size(), 1u);
  EXPECT_EQ(anchored.anchoredZooms[0].first, 13);
  EXPECT_FALSE(anchored.anchoredZooms[0].second);
}

TEST(HomeMapControllerGeometryTest, LatLngAtScreenPointAsksOnlyForFinitePointsAndKeepsValidAnswers) {
  HomeMapController controller;
  FixedView view({{45, 7}}, 12);
  controller.attachMapView(view);
  view.answer = common::GeoPoint{46, 8};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The controller rejects the NaN before asking, which the count of 0 shows; the view had a valid
  // answer ready.
  EXPECT_FALSE(orvane::testing::runTask(controller.latLngAtScreenPoint({nan, 3})));
  EXPECT_EQ(view.latLngQuestions, 0);
  EXPECT_EQ(orvane::testing::runTask(controller.latLngAtScreenPoint({1, 3})), (common::GeoPoint{46, 8}));
  // Latitude 95 lies beyond the pole, so this answer is no place on earth.
  view.answer = common::GeoPoint{95, 8};
  EXPECT_FALSE(orvane::testing::runTask(controller.latLngAtScreenPoint({1, 3}))) << "an invalid answer is dropped";
}

TEST(HomeMapControllerGeometryTest, CompassShowsPastHalfADegree) {
  HomeMapController controller;
  EXPECT_FALSE(controller.cameraTurnedOrTilted());
  // Both angles stay under 0.5 and are judged separately: their sum of 0.85 does not count as
  // turned.
  controller.publishCameraOrientation(0.4, 0.45);
  EXPECT_FALSE(controller.cameraTurnedOrTilted());
  controller.publishCameraOrientation(0.6, 0);
  EXPECT_TRUE(controller.cameraTurnedOrTilted());
}

}  // namespace
}  // namespace orvane::map
