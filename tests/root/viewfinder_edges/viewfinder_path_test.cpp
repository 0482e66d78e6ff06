// The viewfinder on the user's path: the home menu opens it at the camera pin,
// looking east with its sweep switch on, while some of its own work runs. It
// draws the year's Sun and Moon sweeps that the app's sky range service
// computed and shows its work strip at the top. The rail's VR button opens it
// beside the map with its controls clear of the date-time panel.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <chrono>
#include <cmath>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/state/background_work_centre.h"
#include "common/widgets/background_work/background_work_strip.h"
#include "home/locator/feature_target.h"
#include "home/rail/home_control_rail.h"
#include "home/shell/home_page_slot.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/ui/rise_set_arcs_layer.h"
#include "viewfinder/page/ui/viewfinder_control_actions.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::root {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;

template <typename T>
T* viewOf(const QWidget* root) {
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
  }
  return nullptr;
}

class ViewfinderPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {1000, 700}; }
  void SetUp() override {
    platform::Preferences::instance().setBool("privacy_accepted", true);
    viewfinder::setSweepEnabled(true);
    AppStartTest::SetUp();
  }
  void TearDown() override {
    common::BackgroundWorkCentre& centre = common::BackgroundWorkCentre::instance();
    if (centre.entryOf("path-test-terrain") != nullptr) common::cancelActivity(centre, "path-test-terrain");
    clock.advance(9s);
    settle();
    centre.now = wallClock;
    viewfinder::setSweepEnabled(false);
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    geodata::clearHgtMemoryCaches();
    AppStartTest::TearDown();
  }
  std::function<base::DateTime()> wallClock = common::BackgroundWorkCentre::instance().now;
};

TEST_F(ViewfinderPathTest, TheOpenedViewfinderDrawsTheYearsSweepsAndItsOwnWork) {
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return !common::LocationService::instance().locating;
  }));
  orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 0, 15);
  common::setPlanningLocation({46.5, 8.45});
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  map::homeMapCameraState().cameraDirectionDeg.setValue(90);
  map::homeMapCameraState().cameraPitchDeg.setValue(0);
  common::BackgroundWorkCentre& centre = common::BackgroundWorkCentre::instance();
  const base::DateTime origin = base::DateTime::now();
  centre.now = [this, origin] { return origin.add(base::Duration::microseconds(clock.now().count())); };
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
  // At this width the home page shows it in its workspace pane, with the
  // home page's parameters; the pane follows pin drags.
  const viewfinder::ViewfinderConfiguration& params = page->state().params;
  EXPECT_EQ(params.key, "workspace-vr");
  EXPECT_EQ(params.sceneMode, viewfinder::ViewfinderSceneMode::full);
  EXPECT_TRUE(params.liveOverlays);
  EXPECT_TRUE(params.persistBackground);
  EXPECT_TRUE(params.followPinsEnabled);
  auto* arcs = viewOf<viewfinder::RiseSetArcsLayer>(page);
  ASSERT_NE(arcs, nullptr);
  // The service computes the year off the UI loop; the layer draws it then.
  ASSERT_TRUE(runLoopUntil(
      [&] {
        settle();
        return arcs->layerArcs().size() == 2;
      },
      std::chrono::minutes(3)))
      << "looking east: the rising Sun and the rising Moon";

  common::startActivity(centre, common::BackgroundWorkGroup::viewfinder, "path-test-terrain",
                        common::BackgroundWorkPriority::user, "Terrain", "Preparing terrain");
  clock.advance(900ms);
  settle();
  auto* strip = viewOf<common::BackgroundWorkStripHost>(page);
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(strip->strip(), nullptr);
  EXPECT_EQ(strip->strip()->textLabel()->text(), QStringLiteral("Preparing terrain"));
  EXPECT_TRUE(strip->isVisible());
  arcs->repaint();
  snapshot("viewfinder_sweeps_and_work_strip");
}

// The app's first window size, wide enough for the map beside the viewfinder.
class ViewfinderBesideTheMapTest : public ViewfinderPathTest {
 protected:
  QSize viewSize() const override { return {1280, 800}; }
};

TEST_F(ViewfinderBesideTheMapTest, TheRailsVrButtonOpensItWithItsControlsAboveTheDatePanel) {
  orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 0, 15);
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  settle();
  QAbstractButton* vr = nullptr;
  for (QAbstractButton* button : view->findChildren<QAbstractButton*>(QString::fromLatin1(home::kRailVrAnchor))) {
    if (button->isVisible()) vr = button;
  }
  ASSERT_NE(vr, nullptr);
  QTest::mouseClick(vr, Qt::LeftButton);
  viewfinder::ViewfinderPage* page = nullptr;
  ASSERT_TRUE(runLoopUntil(
      [&] {
        settle();
        page = orvane::testing::shownViewfinderPage(view.get());
        return page != nullptr && !page->sceneLoading();
      },
      std::chrono::seconds(120)));
  // The date-time panel over the viewfinder: its own.
  QWidget* panel = page->datePanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return panel->isVisible() && panel->height() > 0;
  }));
  const int panelTop = panel->mapTo(view.get(), QPoint(0, 0)).y();
  auto* rail = page->findChild<QWidget*>(QStringLiteral("viewfinderControlRail"));
  ASSERT_NE(rail, nullptr);
  int shown = 0;
  for (QAbstractButton* button : rail->findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(view.get())) continue;
    ++shown;
    const int bottom = button->mapTo(view.get(), QPoint(0, button->height())).y();
    EXPECT_LE(bottom, panelTop) << button->objectName().toStdString() << " stands on the date-time panel";
  }
  EXPECT_GT(shown, 3);
  snapshot("viewfinder_beside_the_map");
}

TEST_F(ViewfinderPathTest, ThePanoramaControlRendersTheScenesPanoramaAndHandsItsToolbarToTheEphemeris) {
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return !common::LocationService::instance().locating;
  }));
  orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 0, 15);
  common::setPlanningLocation({46.5, 8.45});
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  map::homeMapCameraState().cameraDirectionDeg.setValue(45);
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
  // The split view's compact rail holds the control in its group's pop-out;
  // this runs what its button runs.
  viewfinder::applyControl(*page, "panoramaSimulation", {});
  // The result is shown after the next frame, and its render starts at once
  // or after the short wait the result view asks for.
  ASSERT_TRUE(runLoopUntil(
      [&] {
        clock.advance(100ms);
        settle();
        const viewfinder::PanoramaPageState& panorama = page->state().panorama;
        return panorama.resultShown && panorama.scene.has_value() && !panorama.rendering;
      },
      std::chrono::minutes(3)));
  const viewfinder::PanoramaSceneResult& scene = *page->state().panorama.scene;
  ASSERT_NE(scene.skyImage, nullptr);
  ASSERT_NE(scene.terrainImage, nullptr) << "the stored tile gives the panorama its terrain";
  EXPECT_EQ(scene.skyImage->width(), 2 * scene.skyImage->height());
  ASSERT_TRUE(scene.skylineProfile.has_value());
  EXPECT_EQ(scene.skylineProfile->size(), 360u);
  EXPECT_NEAR(scene.sceneKey.latitude, 46.5, 1e-9);
  EXPECT_TRUE(planning::EphemerisSlots::instance().panoramaToolbarBuilder.value() != nullptr)
      << "the ephemeris page's panorama tool shows the simulation's toolbar";
  snapshot("viewfinder_panorama_result");

  viewfinder::applyControl(*page, "panoramaSimulation", {});
  settle();
  EXPECT_FALSE(page->state().panoramaMode);
  EXPECT_FALSE(page->state().panorama.resultShown);
  EXPECT_TRUE(planning::EphemerisSlots::instance().panoramaToolbarBuilder.value() == nullptr);
}

}  // namespace
}  // namespace orvane::root
