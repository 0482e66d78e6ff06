// The viewfinder page on the user's path: the home menu opens it at the
// camera pin on a ridge kept on this computer, at a planning time when the
// Moon has just risen in the east, and the Moon is drawn where the astronomy
// engine puts it, seen through the same view as the terrain under it.

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <numbers>

#include "astronomy/sky/sky_body_computation.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "home/locator/feature_target.h"
#include "home/shell/home_page_slot.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/page/core/viewfinder_camera_pose.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/sky/core/view_unprojection.h"

namespace orvane::root {
namespace {

using orvane::testing::runLoopUntil;

constexpr double kLatitude = 46.5;
constexpr double kLongitude = 8.45;

// The first time from `start`, in 10-minute steps, when the Moon stands
// between 8° and 14° in the eastern sky, rising, with the Sun down.
std::optional<base::DateTime> moonriseAfter(base::DateTime start) {
  double previous = -90;
  for (int step = 0; step < 6 * 24 * 40; ++step) {
    const base::DateTime at = start.add(base::Duration::minutes(10 * step));
    const astro::sky::SkyBodyNumbers sky =
        astro::sky::computeSkyBodyPositions({base::WallClock::of(at), 0, kLatitude, kLongitude}).numbers;
    if (sky.moonAltitude >= 8 && sky.moonAltitude <= 14 && sky.moonAltitude > previous && sky.moonAzimuth > 60 &&
        sky.moonAzimuth < 130 && sky.sunAltitude < -8) {
      return at;
    }
    previous = sky.moonAltitude;
  }
  return std::nullopt;
}

class ViewfinderMoonrisePathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {1000, 700}; }
  void SetUp() override {
    platform::Preferences::instance().setBool("privacy_accepted", true);
    AppStartTest::SetUp();
  }
  void TearDown() override {
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    common::context::PlanningContext::instance().clearPlanningTime();
    geodata::clearHgtMemoryCaches();
    AppStartTest::TearDown();
  }
};

TEST_F(ViewfinderMoonrisePathTest, TheMoonRisesOverTheRidgeWhereTheEngineSaysItStands) {
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return !common::LocationService::instance().locating;
  }));
  const std::optional<base::DateTime> moonrise = moonriseAfter(base::DateTime::utc(2027, 1, 10));
  ASSERT_TRUE(moonrise);
  const astro::sky::SkyBodyNumbers engine =
      astro::sky::computeSkyBodyPositions({base::WallClock::of(*moonrise), 0, kLatitude, kLongitude}).numbers;

  // A ridge 15 km east of the camera pin, under the rising Moon.
  orvane::testing::rememberMountainTile(46, 8, kLatitude, kLongitude, 0, 15);
  common::setPlanningLocation({kLatitude, kLongitude});
  map::cameraPinLocation().setValue(common::GeoPoint{kLatitude, kLongitude});
  common::context::PlanningContext::instance().applyPlanningTime(*moonrise);
  map::homeMapCameraState().cameraDirectionDeg.setValue(std::fmod(engine.moonAzimuth + 8, 360));
  map::homeMapCameraState().cameraPitchDeg.setValue(4);
  settle();

  ASSERT_TRUE(home::openFeatureTarget(home::currentHomePage(), "explore.vr"));
  viewfinder::ViewfinderPage* page = nullptr;
  ASSERT_TRUE(runLoopUntil(
      [&] {
        settle();
        page = orvane::testing::shownViewfinderPage(view.get());
        return page != nullptr && page->state().scene != nullptr && !page->sceneLoading() &&
               !page->sceneCanvas()->renderPending();
      },
      std::chrono::seconds(60)));
  EXPECT_EQ(page->state().sceneSource, viewfinder::ScenePreviewSource::elevation) << "the ridge from the stored tile";
  page->skyOverlay()->repaint();
  snapshot("viewfinder_moonrise_over_the_ridge");

  const std::optional<QPointF> moon = page->skyOverlay()->lastMoonCentre();
  ASSERT_TRUE(moon) << "the Moon is drawn in the view";
  // Back through the scene's own view: the direction the picture shows there.
  const QSize size = page->skyOverlay()->size();
  const viewfinder::ViewProjection projection = viewfinder::buildViewProjection(
      viewfinder::renderCameraPose(page->state().pose), {double(size.width()), double(size.height())});
  const std::optional<viewfinder::AzAlt> drawn = viewfinder::unprojectToAzAlt(projection, {moon->x(), moon->y()});
  ASSERT_TRUE(drawn);
  double azimuthError = std::fmod(drawn->azimuth - engine.moonAzimuth + 540, 360) - 180;
  EXPECT_LT(std::abs(azimuthError), 0.1) << drawn->azimuth << " vs " << engine.moonAzimuth;
  EXPECT_NEAR(drawn->altitude, engine.moonAltitude, 0.1);
  // Left of the centre by the 8° the view looks past it, above the 4° pitch.
  EXPECT_LT(moon->x(), size.width() / 2.0);
  EXPECT_LT(moon->y(), size.height() / 2.0);
}

}  // namespace
}  // namespace orvane::root
