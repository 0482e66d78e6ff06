/*
 * Runs a real viewfinder page on a made-up cloud grid and checks what its sky overlay paints and
 * what the background work centre reports. The fixture fills the grid and light ports, so no
 * forecast is fetched from outside. Clouds are measured by painting the overlay with the cloud
 * model off and then on, under the same Sun, and comparing pixels. Painting with the model on also
 * requests the data, so a test paints once, waits for the load and paints again. Preferences,
 * camera state and the weather service are shared by the whole process, hence the resets around
 * each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/state/background_work_centre.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/microtask_queue.h"
#include "support/scoped_port_fill.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/sky/ports.h"
#include "viewfinder/sky/sky_weather_service.h"
#include "weather/camera_cloud/core/cloud_shading.h"

namespace orvane::viewfinder {
namespace {

using common::sky::GfsGridRequest;

// One cloud level at 2000 m of the given cover over 2 degrees around the
// asked place, 9 × 9 points.
GfsGridRequest cloudLevelAround(double latitude, double longitude, float cover) {
  GfsGridRequest grid;
  grid.firstLatitude = latitude - 2;
  grid.firstLongitude = longitude - 2;
  grid.lastLatitude = latitude + 2;
  grid.lastLongitude = longitude + 2;
  // Nine points across 4 degrees lie 0.5 degrees apart, and 9 × 9 gives the 81 values below. The
  // outer vectors hold one entry per level, so cover and heights must have the same number of
  // them.
  grid.columns = grid.rows = 9;
  grid.cloudCover = {std::vector<float>(81, cover)};
  grid.heights = {std::vector<float>(81, 2000.0f)};
  grid.source = "test";
  return grid;
}

// The Sun at an altitude toward the west-north-west, the Moon well down.
void setSun(double altitude) {
  astro::sky::SkyBodyComputation sky;
  sky.numbers.sunAltitude = altitude;
  sky.numbers.sunAzimuth = 290;
  sky.numbers.sunRadius = 0.27;
  sky.numbers.moonAltitude = -40;
  sky.numbers.moonAzimuth = 90;
  common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(), sky, false);
}

// The page's sky overlay alone, over black.
QImage overlayOf(ViewfinderPage& page) {
  ArOverlayPainter& overlay = *page.skyOverlay();
  QImage image(overlay.size(), QImage::Format_ARGB32_Premultiplied);
  // Over opaque black a translucent cloud keeps the ratios of its colour channels and only gets
  // darker, which is what lets the day test compare ratios instead of absolute values.
  image.fill(Qt::black);
  QPainter canvas(&image);
  overlay.paintArOverlay(canvas, QSizeF(overlay.size()));
  return image;
}

// Mean colour of the pixels where `with` differs from `without`, and their count.
struct Difference {
  int pixels = 0;
  double red = 0, green = 0, blue = 0;
};
// Averages the colours of `with` itself, not the change from `without`: a pixel going from 10 to
// 200 counts as 200. Both images must have the same size, as the loops follow `with` alone. With
// no differing pixel the means stay 0 and the division is skipped.
Difference differenceOf(const QImage& with, const QImage& without) {
  Difference d;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      const QRgb a = with.pixel(x, y), b = without.pixel(x, y);
      if (a == b) continue;
      ++d.pixels;
      d.red += qRed(a);
      d.green += qGreen(a);
      d.blue += qBlue(a);
    }
  }
  if (d.pixels > 0) {
    d.red /= d.pixels;
    d.green /= d.pixels;
    d.blue /= d.pixels;
  }
  return d;
}

// The newest page's cloud-data activity, when the centre holds one (those of
// pages gone stay a while, cancelled).
std::optional<common::BackgroundWorkEntry> cloudActivity() {
  std::optional<common::BackgroundWorkEntry> newest;
  for (const common::BackgroundWorkEntry& entry : common::BackgroundWorkCentre::instance().entries) {
    // A later match replaces an earlier one, so the result is the newest page's only as long as
    // the centre lists its entries in the order they were added. The prefix starts with the page
    // key "vr" given in open().
    if (entry.id.starts_with("vr-clouds:") && entry.id.ends_with(":forecast")) newest = entry;
  }
  return newest;
}
bool cloudActivityRuns() {
  const std::optional<common::BackgroundWorkEntry> entry = cloudActivity();
  return entry && entry->state == common::BackgroundWorkState::running;
}

class ViewfinderSkyCloudsTest : public ::testing::Test {
 protected:
  ViewfinderSkyCloudsTest() {
    window.resize(960, 600);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    geodata::clearHgtMemoryCaches();
    resetSkyWeatherForTesting();
    savedModel = preferences.cloudModel;
  }
  // The page goes first, since its painting can request clouds again. The wait then lets a running
  // load finish before the service is reset; the port fills are members, so they are still in
  // place until this body ends.
  ~ViewfinderSkyCloudsTest() override {
    delete page;
    preferences.cloudModel = savedModel;
    // No cloud load or dome computation is left running.
    EXPECT_TRUE(QTest::qWaitFor([] { return !skyWeatherService().isLoading(); }, 20000));
    resetSkyWeatherForTesting();
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    geodata::clearHgtMemoryCaches();
  }

  void open() {
    orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 12, -9);
    map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
    // The view points 5 degrees left of the Sun's azimuth of 290 and slightly upward, so the
    // overlay has sky to draw clouds on near the Sun.
    map::homeMapCameraState().cameraDirectionDeg.setValue(285);
    map::homeMapCameraState().cameraPitchDeg.setValue(6);
    page = new ViewfinderPage({.key = "vr"}, &window);
    window.layout()->addWidget(page);
    window.show();
    // A failed ASSERT only leaves open(), not the test that called it. The events processed after
    // this wait give the page a chance to request its render; without them renderPending() could
    // be false simply because nothing had been asked for yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    platform::drainMicrotasks();
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
  }

  // The overlay with its clouds off once the other layers have settled:
  // two paints an event loop apart agree.
  QImage withoutClouds(double sunAltitude) {
    preferences.cloudModel = CloudOverlayModel::off;
    QImage previous;
    QImage current;
    // The first round compares a painted image with a null one, so at least two paints are needed
    // to agree. The Sun is set after the events and right before painting, so nothing handled in
    // between can leave another altitude in the shared positions. The model stays off on return.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          previous = current;
          QApplication::processEvents();
          setSun(sunAltitude);
          current = overlayOf(*page);
          return current == previous;
        },
        20000));
    return current;
  }
  Difference cloudsOver(const QImage& without, double sunAltitude) {
    // Leaves the model on, so the page's own later paints show or request clouds too. `without`
    // has to be painted at the same altitude, or the change of light would be counted as cloud.
    preferences.cloudModel = CloudOverlayModel::ecmwf;
    setSun(sunAltitude);
    return differenceOf(overlayOf(*page), without);
  }
  void waitForClouds() {
    // Only ends well if a paint with the clouds on came before it; otherwise nothing has asked for
    // the data and the wait times out.
    ASSERT_TRUE(QTest::qWaitFor([] { return skyWeatherService().loadedModel() != nullptr; }, 20000));
  }

  OverlayPreferences& preferences = OverlayPreferences::instance();
  CloudOverlayModel savedModel{};
  float cover = 90;
  // The grid is built from `cover` at the time of the request, so a test can change the cover
  // between loads without filling the port again.
  orvane::testing::ScopedPortFill<ProviderCloudGridPort> grids{
      providerCloudGridPort, [this](ProviderCloudGridPort& port) {
        port.fetchProviderCloudGrid = [this](std::string, base::DateTime, double latitude,
                                             double longitude) -> QCoro::Task<std::optional<GfsGridRequest>> {
          co_return cloudLevelAround(latitude, longitude, cover);
        };
      }};
  // These forward to the weather module's own functions, so the colours tested come from its real
  // light computation.
  orvane::testing::ScopedPortFill<SkyCloudLightPort> light{
      skyCloudLightPort, [](SkyCloudLightPort& port) {
        port.directSunlight = [](const SkyRgb& aerosol, double sunAltitude, double height) {
          return weather::sunlightColour(aerosol, sunAltitude, height);
        };
        port.glowWeight = [](double sunAltitude, double height) {
          return weather::cloudLitIntensity(sunAltitude, height);
        };
      }};
  QWidget window;
  ViewfinderPage* page = nullptr;
};

TEST_F(ViewfinderSkyCloudsTest, TheForecastCloudsShowOnTheSkyGreyByDayAndWarmAtSunset) {
  open();
  // Nothing shows before the forecast is in; that paint asks for it.
  EXPECT_EQ(cloudsOver(withoutClouds(50), 50).pixels, 0);
  waitForClouds();

  const QImage day = withoutClouds(50);
  const Difference grey = cloudsOver(day, 50);
  // A good part of the view is overcast, in the sky-lit grey of a cloud by
  // day: 0.72 : 0.78 : 0.9 of one brightness.
  EXPECT_GT(grey.pixels, day.width() * day.height() / 10);
  // Expected are 0.8 for red to blue and about 0.867 for green to blue; as ratios they do not
  // depend on how bright or opaque the clouds are.
  EXPECT_NEAR(grey.red / grey.blue, 0.72 / 0.9, 0.02);
  EXPECT_NEAR(grey.green / grey.blue, 0.78 / 0.9, 0.02);

  // The low Sun under the cloud deck lights it: red well above blue.
  const QImage dusk = withoutClouds(1);
  const Difference warm = cloudsOver(dusk, 1);
  EXPECT_GT(warm.pixels, dusk.width() * dusk.height() / 10);
  EXPECT_GT(warm.red, warm.blue + 20);
  window.grab().toImage().save(common::testing::snapshotDir() + "/viewfinder_sky_clouds_sunset.png");
}

TEST_F(ViewfinderSkyCloudsTest, AVeilBelowSixPercentDrawsNothingAndEightPercentDoes) {
  open();
  for (const auto& [percent, drawn] : {std::pair{5.0f, false}, std::pair{8.0f, true}}) {
    // The order matters: a load still under way must end before the reset, and the new cover must
    // be set before the paint that requests the next grid. Otherwise the 8 % round could be judged
    // on the 5 % grid.
    ASSERT_TRUE(QTest::qWaitFor([] { return !skyWeatherService().isLoading(); }, 20000));
    resetSkyWeatherForTesting();
    cover = percent;
    const QImage without = withoutClouds(50);
    // The result is dropped because this paint serves only to request the grid.
    cloudsOver(without, 50);
    waitForClouds();
    EXPECT_EQ(cloudsOver(withoutClouds(50), 50).pixels > 0, drawn) << percent;
  }
}

TEST_F(ViewfinderSkyCloudsTest, TheCloudDataIsAViewfinderActivityWhileTheCloudsAreDrawn) {
  open();
  EXPECT_FALSE(cloudActivityRuns());  // no clouds drawn
  common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  // This goes through the setter, with the positions, where the other tests write the preference
  // directly; the activity has to appear before the test paints the overlay itself.
  setCloudOverlayModel(preferences, CloudOverlayModel::ecmwf, positions);
  ASSERT_TRUE(QTest::qWaitFor(cloudActivityRuns, 20000));
  EXPECT_EQ(cloudActivity()->group, common::BackgroundWorkGroup::viewfinder);
  EXPECT_EQ(cloudActivity()->priority, common::BackgroundWorkPriority::foreground);
  EXPECT_EQ(cloudActivity()->title, "Loading cloud data…");

  // The overlay asks for the clouds as it paints; once they are in, the
  // activity says so, done.
  overlayOf(*page);
  waitForClouds();
  ASSERT_TRUE(QTest::qWaitFor([] { return cloudActivity()->message == "Cloud data loaded"; }, 20000));
  EXPECT_EQ(cloudActivity()->progress, 1.0);

  // Drawing no clouds any more cancels it.
  setCloudOverlayModel(preferences, CloudOverlayModel::off, positions);
  ASSERT_TRUE(QTest::qWaitFor([] { return cloudActivity()->state == common::BackgroundWorkState::canceled; }, 20000));
}

}  // namespace
}  // namespace orvane::viewfinder
