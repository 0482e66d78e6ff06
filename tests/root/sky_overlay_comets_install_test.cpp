/*
 * Checks the path from the planning side's comet selection and comet list, through the map's comet
 * port, to the camera overlay's painting. The fixture points the comet services at a local server,
 * connects planning to the viewfinder and puts the process-wide state back afterwards. One test
 * selects a comet with orbital elements, finds an hour when it is up, aims the device at it and
 * compares pictures painted with and without it. The other serves a short comet list and checks
 * the brightness limit and a comet that has no elements.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <optional>

#include "common/context/device_attitude.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/painters/ports.h"
#include "planning/comets_meteors/comet_selection.h"
#include "planning/comets_meteors/comet_service_settings.h"
#include "root/startup/planning_to_viewfinder.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/scoped_time_zone.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/overlays/sky_overlay_markers.h"

namespace orvane::root {
namespace {

using base::DateTime;
using base::Duration;

// One place serves both the port's queries and the overlay's own position, so the marker computed
// first is also the one in view.
constexpr double kLatitude = 47.4;
constexpr double kLongitude = 8.5;
constexpr int kSide = 320;
const QColor kSky(20, 30, 50);

// The Unix epoch is Julian day 2440587.5 and a day has 86,400,000 ms. Noon UTC on 1 January 2000
// is 946,728,000,000 ms, which gives 10957.5 + 2440587.5 = 2451545.0.
double julianDayOf(const DateTime& t) {
  return static_cast<double>(t.millisecondsSinceEpoch()) / 86'400'000.0 + 2440587.5;
}

// A comet at perihelion in 30 days, with elements.
planning::CometEntry cometWithElements(const DateTime& now) {
  planning::CometEntry comet;
  comet.shortName = "C/2026 T1";
  comet.fullName = "C/2026 T1 (Testing)";
  comet.currentMagnitude = 7.8;
  comet.peakDate = now + Duration::days(30);
  planning::CometOrbitalElements elements;
  // The first value is the peak date as a Julian day. Counting it from now keeps the comet equally
  // far from perihelion whenever the test runs.
  elements.orbit = {julianDayOf(*comet.peakDate), 0.6, 0.62, 120, 80, 35};
  elements.m1 = 6.5;
  elements.k1 = 10;
  comet.elements = elements;
  return comet;
}

// Counts pixels that differ from the fill colour, faint antialiased edges included. The fill is
// opaque, so premultiplied storage keeps it exact and an untouched image counts 0.
int paintedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) != kSky;
  }
  return count;
}

// The camera overlay's comet markers come from the comet list and the comet
// selected for the sky views, in the overlay preferences' comet mode.
class SkyOverlayCometsInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every comet request (the overlay asks for the list when it paints) goes here.
    planning::cometServiceSettings().cobsBaseUrl = server.baseUrl();
    planning::cometServiceSettings().smallBodyBaseUrl = server.baseUrl();
    planning::cometServiceSettings().mpcBaseUrl = server.baseUrl();
    // The list cache belongs to the process; a list left by an earlier test could otherwise stand
    // in for this server's answer.
    viewfinder::resetCometListCacheForTesting();
    // Fills the comet port. The member that keeps the port's earlier contents is built before
    // SetUp runs, so it holds the state from before this call.
    connectPlanningToViewfinder();
  }
  // Settings, preferences, selection and attitude outlive the fixture, so whatever a test changed
  // has to be undone here. The selection and attitude are cleared, not restored.
  void TearDown() override {
    planning::cometServiceSettings() = savedServices;
    preferences.cometMode = savedMode;
    preferences.celestialBodyMode = savedBodies;
    planning::selectedComet().setValue(std::nullopt);
    planning::cometSelection().setValue(false);
    common::DeviceAttitude::instance().setAttitude(0, 0, 0);
    viewfinder::resetCometListCacheForTesting();
  }

  orvane::testing::LocalHttpServer server;
  // Copied while the fixture is constructed, before SetUp overwrites the addresses.
  const planning::CometServiceSettings savedServices = planning::cometServiceSettings();
  // Must stay declared above the two saved modes, whose initialisers read through this reference.
  viewfinder::OverlayPreferences& preferences = viewfinder::OverlayPreferences::instance();
  map::CometOverlayMode savedMode = preferences.cometMode;
  viewfinder::CelestialBodyMode savedBodies = preferences.celestialBodyMode;
  // Whatever fills of these ports the start-up test made are put back.
  orvane::testing::ScopedPortFill<map::SkyOverlayCometPort> kept{map::skyOverlayCometPort,
                                                                 [](map::SkyOverlayCometPort&) {}};
  orvane::testing::ScopedTimeZone zone{"UTC"};
};

TEST_F(SkyOverlayCometsInstall, TheSelectedCometIsDrawnWhereTheCameraLooks) {
  const DateTime now = DateTime::now().toUtc();
  planning::selectedComet().setValue(cometWithElements(now));
  planning::cometSelection().setValue(true);
  // An hour when the comet stands well above the horizon.
  std::optional<map::CometMarker> up;
  DateTime when = now;
  // Steps through a day by the hour until the comet is more than 10 degrees up. If hour 7 is the
  // first to qualify, the loop ends with the time still at now + 7 h, which the rest of the test
  // uses.
  for (int hour = 0; hour < 24 && !up; ++hour) {
    when = now + Duration::hours(hour);
    const auto marker = map::skyOverlayCometPort.get().selectedComet(when, kLatitude, kLongitude);
    // A marker is expected at each hour tried, below the horizon too; only the altitude decides
    // whether the hour will do.
    ASSERT_TRUE(marker);
    if (marker->altitude > 10) up = marker;
  }
  ASSERT_TRUE(up);
  EXPECT_EQ(up->name, "C/2026 T1");
  EXPECT_TRUE(up->aboveHorizon);
  EXPECT_GT(up->distance, 0);

  // The mode is the overlay preferences'.
  preferences.cometMode = map::CometOverlayMode::off;
  // The mode is set after the port was connected, so this shows that the port reads the current
  // preference and not a copy.
  EXPECT_EQ(map::skyOverlayCometPort.get().cometMode(), map::CometOverlayMode::off);
  EXPECT_TRUE(viewfinder::cometsForSkyOverlay(map::skyOverlayCometPort.get().cometMode(), when, kLatitude, kLongitude)
                  .empty());
  preferences.cometMode = map::CometOverlayMode::selected;
  const auto shown =
      viewfinder::cometsForSkyOverlay(map::skyOverlayCometPort.get().cometMode(), when, kLatitude, kLongitude);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].name, "C/2026 T1");

  // The camera overlay, looking at the comet at that hour and place, draws it.
  common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  // The planning context is shared by the process and TearDown does not cover it, so its time and
  // place are saved here and put back below.
  const DateTime savedTime = positions.time();
  const double savedLatitude = positions.latitude();
  const double savedLongitude = positions.longitude();
  positions.setTime(when);
  positions.setLocation(kLatitude, kLongitude);
  common::DeviceAttitude::instance().setAttitude(up->azimuth, up->altitude, 0);
  // Leaves the other bodies out, so that the comet is what differs between the two pictures.
  preferences.celestialBodyMode = viewfinder::CelestialBodyMode::off;
  QWidget window;
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  // The window owns the overlay as its Qt parent. It is not shown; the overlay paints straight
  // into an image.
  auto* overlay = new viewfinder::ArOverlayPainter(&window);
  overlay->resize(kSide, kSide);
  const auto paint = [&] {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(kSky);
    QPainter canvas(&image);
    overlay->paintArOverlay(canvas, QSizeF(kSide, kSide));
    return image;
  };
  // The picture without the comet is the baseline: if it has 500 painted pixels, the one with the
  // comet needs more than 600.
  preferences.cometMode = map::CometOverlayMode::off;
  const int without = paintedPixels(paint());
  preferences.cometMode = map::CometOverlayMode::selected;
  const QImage with = paint();
  EXPECT_GT(paintedPixels(with) - without, 100) << "the comet's glyph and name";
  EXPECT_TRUE(with.save(common::testing::snapshotDir() + "/ar_overlay_selected_comet.png"));
  positions.setTime(savedTime);
  positions.setLocation(savedLatitude, savedLongitude);
  // The overlay asked for the comet list as it painted; its answer lands here.
  EXPECT_TRUE(QTest::qWaitFor([] { return !viewfinder::cometListCache().fetchRunning; }, 10000));

  // Without the selection there is no comet to draw.
  planning::cometSelection().setValue(false);
  // Same hour and place as the successful query; only the selection flag has changed, while the
  // comet itself is still set.
  EXPECT_FALSE(map::skyOverlayCometPort.get().selectedComet(when, kLatitude, kLongitude));
}

TEST_F(SkyOverlayCometsInstall, TheBrightCometsComeFromTheCometList) {
  // Two active comets on either side of the limit of 12 used below. Lower magnitudes are brighter,
  // so 8.9 stays and 13.1 drops out.
  server.route("GET", "/api/comet_list.api",
               {.body = R"j({"objects":[{"name":"12P","fullname":"12P/Pons-Brooks","is_active":true,"current_mag":8.9},)j"
                        R"j({"name":"C/2025 K1","fullname":"C/2025 K1 (ATLAS)","is_active":true,"current_mag":13.1}]})j"});
  // An answer without rows: the list must still arrive, only without orbits.
  server.route("GET", "/sbdb_query.api", {.body = R"j({"fields":[],"data":[]})j"});
  std::optional<std::vector<map::ListedComet>> listed;
  std::optional<std::string> failed;
  map::skyOverlayCometPort.get().fetchCometList(
      12, [&](std::vector<map::ListedComet> comets) { listed = std::move(comets); },
      [&](const std::string& error) { failed = error; });
  // The callbacks run from the event loop, which this wait keeps turning. Either outcome ends it,
  // so a failure is reported at once with its text.
  EXPECT_TRUE(QTest::qWaitFor([&] { return listed || failed; }, 10000));
  ASSERT_TRUE(listed) << failed.value_or("");
  ASSERT_EQ(listed->size(), 1u) << "the comets brighter than the limit";
  EXPECT_EQ((*listed)[0].name, "12P");
  EXPECT_EQ((*listed)[0].magnitude, 8.9);
  // The position is a callable: it must be set even for a comet without elements, and then returns
  // nothing when called.
  ASSERT_TRUE((*listed)[0].position);
  EXPECT_FALSE((*listed)[0].position(DateTime::now(), kLatitude, kLongitude)) << "no elements were served";
}

}  // namespace
}  // namespace orvane::root
