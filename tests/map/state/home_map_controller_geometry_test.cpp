/*
 * Checks the camera's conversions between coordinates and points on the view, and the calls it
 * passes on to the active view. A projection is either computed from the view's target and zoom or
 * left to a view that converts points itself; the opposite direction is a coroutine that asks the
 * view. FixedView supplies a constant camera and counts what reaches it, so the tests can also
 * show that a call was held back. The last test covers the limit from which the camera counts as
 * turned or tilted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map/state/home_map_controller.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

// An engine view at a fixed camera that records what it is asked.
class FixedView : public MapEngineView {
 public:
  // With ownConversion set, the view announces that it converts points itself and viewOffsetOf()
  // is used in place of the computed projection.
  FixedView(std::optional<common::GeoPoint> target, std::optional<double> zoom, bool ownConversion = false)
      : target_(target), zoom_(zoom), ownConversion_(ownConversion) {}
  std::optional<common::GeoPoint> cameraTarget() const override { return target_; }
  std::optional<double> cameraZoom() const override { return zoom_; }
  void moveCamera(const HomeMapCamera::CameraMove&) override {}
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint) override { co_return std::nullopt; }
  QCoro::Task<std::optional<common::GeoPoint>> latLngAtScreenPoint(common::PlanePoint) override {
    // Counted before answering, so a test can tell a question that was not asked from one answered
    // with nothing.
    ++latLngQuestions;
    co_return answer;
  }
  void resetCameraOrientation() override { ++resets; }
  void refreshTileSource(const std::string& sourceId) override { refreshed.push_back(sourceId); }
  bool convertsPointsItself() const override { return ownConversion_; }
  std::optional<common::PlanePoint> viewOffsetOf(const common::GeoPoint&) const override {
    // A fixed point that the computed projection would not give for the test's coordinate, whose x
    // comes out near 200. Seeing {7, 9} proves which way was taken.
    return common::PlanePoint{7, 9};
  }

  std::optional<common::GeoPoint> answer;
  int latLngQuestions = 0;
  int resets = 0;
  std::vector<std::string> refreshed;

 private:
  std::optional<common::GeoPoint> target_;
  std::optional<double> zoom_;
  bool ownConversion_;
};

TEST(HomeMapControllerGeometryTest, ProjectionNeedsAViewThatAllowsIt) {
  HomeMapController controller;
  // On the view's meridian and 0.01 degrees north of its target, so the result is easy to predict:
  // x in the middle, y a little above it.
  const common::GeoPoint point{45.01, 7};
  EXPECT_FALSE(controller.camera().projectLatLngOnCamera(point, 400, 800)) << "no view";

  FixedView kakao({{45, 7}}, 12);
  // The second argument attaches the view without allowing projection, even though its target and
  // zoom are known.
  controller.camera().attachMapView(kakao, false);
  EXPECT_FALSE(controller.camera().projectLatLngOnCamera(point, 400, 800)) << "attached without projection";

  FixedView web({{45, 7}}, 12);
  controller.camera().attachMapView(web);
  const auto shown = controller.camera().projectLatLngOnCamera(point, 400, 800);
  ASSERT_TRUE(shown);
  // In a view of 400 by 800 the target sits at {200, 400}. The same longitude gives x 200, and a
  // point to the north gives y below 400, since y grows downwards.
  EXPECT_NEAR(shown->x, 200, 1e-9);
  EXPECT_LT(shown->y, 400) << "north of the centre shows above it";

  // A tilt of 1 is already over the default limit, as the flat projection no longer matches the
  // picture. A caller that accepts the error passes a higher limit, as the 90 below.
  controller.camera().publishCameraOrientation(0, 1);
  EXPECT_FALSE(controller.camera().projectLatLngOnCamera(point, 400, 800)) << "tilted past the default limit";
  EXPECT_TRUE(controller.camera().projectLatLngOnCamera(point, 400, 800, 90));

  FixedView raster({{45, 7}}, 12, true);
  controller.camera().attachMapView(raster);
  EXPECT_EQ(controller.camera().projectLatLngOnCamera(point, 400, 800), (common::PlanePoint{7, 9}))
      << "the raster view converts the point itself";

  // The zoom alone is not enough: without a target the projection has no centre to measure from.
  FixedView blank(std::nullopt, 12);
  controller.camera().attachMapView(blank);
  EXPECT_FALSE(controller.camera().projectLatLngOnCamera(point, 400, 800)) << "a view without target";
}

TEST(HomeMapControllerGeometryTest, ForwardedOperationsNeedAnActiveView) {
  HomeMapController controller;
  // Without a view both calls must simply return. They are not kept for later either: the view
  // attached below sees one source, without "google_labels", and one reset.
  controller.camera().refreshTileSource("google_labels");
  controller.camera().resetCameraOrientation();

  FixedView plain({{45, 7}}, 12);
  controller.camera().attachMapView(plain);
  controller.camera().refreshTileSource("url_source_osm");
  controller.camera().resetCameraOrientation();
  EXPECT_EQ(plain.refreshed, (std::vector<std::string>{"url_source_osm"}));
  EXPECT_EQ(plain.resets, 1);
}

TEST(HomeMapControllerGeometryTest, LatLngAtScreenPointAsksOnlyForFinitePointsAndKeepsValidAnswers) {
  HomeMapController controller;
  FixedView view({{45, 7}}, 12);
  controller.camera().attachMapView(view);
  view.answer = common::GeoPoint{46, 8};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A point that is not a number is refused before the view is asked, which the counter of 0
  // confirms.
  EXPECT_FALSE(orvane::testing::runTask(controller.camera().latLngAtScreenPoint({nan, 3})));
  EXPECT_EQ(view.latLngQuestions, 0);
  EXPECT_EQ(orvane::testing::runTask(controller.camera().latLngAtScreenPoint({1, 3})), (common::GeoPoint{46, 8}));
  // Latitude 95 cannot exist, so the view's answer is checked as well as the question, and callers
  // receive nothing instead of a bad coordinate.
  view.answer = common::GeoPoint{95, 8};
  EXPECT_FALSE(orvane::testing::runTask(controller.camera().latLngAtScreenPoint({1, 3}))) << "an invalid answer is dropped";
}

TEST(HomeMapControllerGeometryTest, CompassShowsPastHalfADegree) {
  HomeMapController controller;
  EXPECT_FALSE(controller.camera().cameraTurnedOrTilted());
  // Bearing and tilt are compared with the limit separately. Neither 0.4 nor 0.45 passes half a
  // degree, although their sum of 0.85 would.
  controller.camera().publishCameraOrientation(0.4, 0.45);
  EXPECT_FALSE(controller.camera().cameraTurnedOrTilted());
  controller.camera().publishCameraOrientation(0.6, 0);
  EXPECT_TRUE(controller.camera().cameraTurnedOrTilted());
}

}  // namespace
}  // namespace orvane::map
