/*
 * Drives the aircraft overlay's copy of the live feed through a scripted port and a clock moved by
 * hand. start() takes the feed, listens to it and copies its snapshot into entries; from then on a
 * feed update, the loaded aircraft types or a two-second tick rebuilds them, until stop() gives
 * the feed back and empties the copy. The fixture counts holders, listeners and snapshot reads to
 * make this visible. The last test paints the sky overlay, which uses the one feed shared by the
 * process, and compares pixels.
 */
#include "viewfinder/overlays/aircraft_overlay_feed.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <limits>
#include <utility>

#include "common/context/device_attitude.h"
#include "common/context/planning_context.h"
#include "common/geo/geodesy.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/completer.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;

const AircraftSkyObserver kObserver{.latitude = 46, .longitude = 7, .altitude = 500};
// Stands for a view direction that is not known, which start() must not pin.
constexpr double kNoAngle = std::numeric_limits<double>::quiet_NaN();
const base::DateTime kFetched = base::DateTime::fromMillisecondsSinceEpoch(1'780'000'000'000, true);

// The altitude is in feet, while the observer's is in metres. The callsign differs from the id, so
// a test can tell which of the two became an entry's name.
common::LiveAircraft plane(std::string id, double latitude, double longitude, double feet) {
  common::LiveAircraft aircraft;
  aircraft.id = id;
  aircraft.icao = id;
  aircraft.callsign = "C" + id;
  aircraft.latitude = latitude;
  aircraft.longitude = longitude;
  aircraft.geometricAltitudeMsl = feet;
  aircraft.track = 90;
  aircraft.groundSpeed = 300;
  return aircraft;
}

// A scripted live feed: its snapshot, its listeners and who holds it.
struct ScriptedFeed {
  OverlayAircraftSnapshot snapshot{.aircraft = {}, .time = kFetched};
  platform::ListenerList<> listeners;
  int holders = 0;
  int snapshotsRead = 0;
  bool extrapolation = true;
  platform::Completer<void> typesLoaded;
  std::vector<std::pair<double, double>> pinned;

  void deliver(std::vector<common::LiveAircraft> aircraft) {
    // The list has to be in place before the listeners run, because they read the snapshot at
    // once.
    snapshot.aircraft = std::move(aircraft);
    listeners.notify();
  }
};

class AircraftOverlayFeedTest : public ::testing::Test {
 protected:
  // The wait for the aircraft types ends with every test.
  void TearDown() override {
    // Lets a coroutine still waiting for the types finish while the fixture exists. One test
    // completes the wait itself, hence the check.
    if (!scripted.typesLoaded.isCompleted()) scripted.typesLoaded.complete();
  }

  // Declared before the port fill, whose functions use it: members are destroyed in reverse order,
  // so the fill goes first.
  ScriptedFeed scripted;
  testing::ScopedPortFill<AircraftOverlayFeedPort> fill{
      aircraftOverlayFeedPort, [this](AircraftOverlayFeedPort& port) {
        port.acquireFeed = [this] { ++scripted.holders; };
        port.releaseFeed = [this] { --scripted.holders; };
        port.snapshot = [this] {
          // One read stands for one rebuild in the tests that count ticks.
          ++scripted.snapshotsRead;
          return scripted.snapshot;
        };
        port.pinViewDirection = [this](std::pair<double, double> direction) { scripted.pinned.push_back(direction); };
        port.listenToFeed = [this](std::function<void()> changed) {
          return scripted.listeners.add(std::move(changed));
        };
        port.aircraftTypesLoaded = [this]() -> QCoro::Task<> { co_await scripted.typesLoaded; };
        port.aircraftIconName = [](const common::LiveAircraft& aircraft) {
          // Depends on the type code alone, so setting a code is enough to make a new icon due.
          return aircraft.typeCode.empty() ? std::string("airliner") : std::string("heavy");
        };
        port.extrapolationOn = [this] { return scripted.extrapolation; };
      }};
  platform::ui::ManualAnimationClock clock;
};

TEST_F(AircraftOverlayFeedTest, StartingTakesTheFeedOnceAndFollowsItsUpdates) {
  AircraftOverlayFeed feed;
  scripted.snapshot.aircraft = {plane("a1", 46.2, 7.1, 30000), plane("a2", 46.1, 7.2, 20000)};
  feed.start(kObserver, {200, 15});
  // One finite angle of the two is not enough: with the azimuth unknown nothing more is pinned.
  // The feed is not taken a second time either.
  feed.start(kObserver, {kNoAngle, 20});
  EXPECT_EQ(scripted.pinned, (std::vector<std::pair<double, double>>{{200, 15}})) << "a finite direction is pinned";
  EXPECT_EQ(scripted.holders, 1);
  EXPECT_EQ(scripted.listeners.size(), 1u);
  ASSERT_EQ(feed.entries().size(), 2u);
  EXPECT_EQ(feed.entries()[0].name, "Ca1");
  EXPECT_EQ(feed.entries()[0].iconName, "airliner");
  EXPECT_EQ(feed.feedCopy().aircraft.size(), 2u);
  // The second start rebuilt the same list: no new revision.
  EXPECT_EQ(feed.revision().value(), 1);

  // A feed update rebuilds at once; a plane below the horizon is left out.
  scripted.deliver({plane("a3", 46.3, 7, 25000), plane("low", 48, 7, 100)});
  // "low" is two degrees of latitude away, some 220 km, at about 30 m, far below the horizon of an
  // observer at 500 m.
  ASSERT_EQ(feed.entries().size(), 1u);
  EXPECT_EQ(feed.entries()[0].icao, "a3");
  EXPECT_EQ(feed.revision().value(), 2);

  // Once the aircraft types are loaded the icons are picked again.
  scripted.snapshot.aircraft[0].typeCode = "B744";
  scripted.typesLoaded.complete();
  // The waiting coroutine may need the event loop to carry on, so the loop runs until the icon has
  // changed.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return feed.entries()[0].iconName == "heavy"; }));

  feed.stop();
  EXPECT_EQ(scripted.holders, 0);
  EXPECT_EQ(scripted.listeners.size(), 0u);
  EXPECT_TRUE(feed.entries().empty());
  EXPECT_TRUE(feed.feedCopy().aircraft.empty());
  EXPECT_FALSE(feed.running());
  // With the listener gone this update reaches nobody, and the entries stay empty.
  scripted.deliver({plane("a4", 46.3, 7, 25000)});
  EXPECT_TRUE(feed.entries().empty());
}

TEST_F(AircraftOverlayFeedTest, TheCopyIsRebuiltEveryTwoSecondsWhileRunning) {
  AircraftOverlayFeed feed;
  scripted.snapshot.aircraft = {plane("a1", 46.2, 7.1, 30000)};
  feed.start(kObserver, {kNoAngle, kNoAngle});
  // Counting starts here, so the test doesn't depend on how often start() itself reads the
  // snapshot.
  const int afterStart = scripted.snapshotsRead;
  clock.advance(1900ms);
  EXPECT_EQ(scripted.snapshotsRead, afterStart);
  // 2100 ms in all, just past the first tick; the 2 s below lead to 4100 ms, past the second.
  clock.advance(200ms);
  EXPECT_EQ(scripted.snapshotsRead, afterStart + 1);
  // The feed moved the plane without telling: the tick sees it.
  scripted.snapshot.aircraft[0].latitude = 46.25;
  clock.advance(2s);
  EXPECT_EQ(scripted.snapshotsRead, afterStart + 2);
  // 30000 feet are 9144 m. The expected angle uses the moved latitude, so an entry kept from the
  // earlier copy would fail.
  EXPECT_NEAR(feed.entries()[0].elevation, common::lookAnglesTo(46, 7, 500, 46.25, 7.1, 30000 * 0.3048).elevation,
              1e-12);
  feed.stop();
  // Long enough for five ticks if the timer were still running.
  clock.advance(10s);
  EXPECT_EQ(scripted.snapshotsRead, afterStart + 2);
}

TEST_F(AircraftOverlayFeedTest, SecondsSinceTheCopyAreKeptWithinTenAndNeedExtrapolation) {
  AircraftOverlayFeed feed;
  feed.start(kObserver, {kNoAngle, kNoAngle});
  EXPECT_EQ(feed.secondsSinceFeedCopy((kFetched + base::Duration({.seconds = 4}))), 0) << "an empty copy";
  scripted.deliver({plane("a1", 46.2, 7.1, 30000)});
  struct Case {
    int seconds;
    double expected;
  };
  // A clock behind the fetch time gives 0 and not a negative age; above 10 seconds the value stays
  // at 10, so an old copy isn't carried on without limit.
  for (const Case& c : {Case{-3, 0}, Case{0, 0}, Case{4, 4}, Case{10, 10}, Case{11, 10}, Case{600, 10}}) {
    EXPECT_DOUBLE_EQ(feed.secondsSinceFeedCopy((kFetched + base::Duration({.seconds = c.seconds}))), c.expected)
        << c.seconds;
  }
  scripted.extrapolation = false;
  // The copy still holds an aircraft and no rebuild took place, so the setting is read at the time
  // of the call.
  EXPECT_EQ(feed.secondsSinceFeedCopy((kFetched + base::Duration({.seconds = 4}))), 0);
  feed.stop();
}

// The AR overlay with the device looking south, 10 degrees up, and one
// aircraft 20 km south of the planning place about 10 degrees up.
TEST_F(AircraftOverlayFeedTest, TheSkyOverlayDrawsTheAircraftInItsAircraftModes) {
  constexpr int kSide = 320;
  OverlayPreferences& preferences = OverlayPreferences::instance();
  // The preferences are shared by the process, so both modes are kept here and put back at the
  // end.
  const AirplaneOverlayMode savedMode = preferences.aircraftMode;
  const CelestialBodyMode savedBodies = preferences.celestialBodyMode;
  // A sun or moon in the view could add light pixels to the count.
  preferences.celestialBodyMode = CelestialBodyMode::off;
  common::DeviceAttitude::instance().setAttitude(180, 10, 0);
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  const common::GeoPoint south = common::destinationOnSphere(positions.latitude(), positions.longitude(), 180, 20000);
  // 3600 m written in feet. Over 20 km that is an angle of about 10.2 degrees, before the height
  // of the place and the Earth's curve lower it.
  common::LiveAircraft aircraft = plane("sky1", south.latitude, south.longitude, 3600 / 0.3048);
  aircraft.track = 270;
  aircraft.callsign = "SKY1";
  scripted.snapshot.aircraft = {aircraft};
  QWidget window;
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  // The window is its parent and deletes it; the messages were provided on the window beforehand.
  auto* painter = new ArOverlayPainter(&window);
  painter->resize(kSide, kSide);
  const auto paint = [&] {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    // The background has a lightness of 35, well under the 150 from which planePixels() counts.
    image.fill(QColor(20, 30, 50));
    QPainter canvas(&image);
    painter->paintArOverlay(canvas, QSizeF(kSide, kSide));
    return image;
  };
  // Light pixels near the middle of the view, where the aircraft is.
  const auto planePixels = [&](const QImage& image) {
    int count = 0;
    for (int y = kSide / 2 - 40; y < kSide / 2 + 40; ++y) {
      for (int x = kSide / 2 - 40; x < kSide / 2 + 40; ++x) count += image.pixelColor(x, y).lightness() > 150;
    }
    return count;
  };

  preferences.aircraftMode = AirplaneOverlayMode::off;
  // Measured with aircraft off, this is the number of light pixels that the rest of the overlay
  // puts there; the modes below must exceed it by more than 40.
  const int without = planePixels(paint());
  EXPECT_EQ(scripted.holders, 0) << "the feed is not taken while aircraft are off";

  for (const AirplaneOverlayMode mode : {AirplaneOverlayMode::all, AirplaneOverlayMode::transits}) {
    preferences.aircraftMode = mode;
    const QImage image = paint();
    EXPECT_FALSE(painter->lastError());
    // Still 1 in the second round: painting again doesn't take the feed again.
    EXPECT_EQ(scripted.holders, 1);
    ASSERT_EQ(aircraftOverlayFeed().entries().size(), 1u);
    EXPECT_NEAR(aircraftOverlayFeed().entries()[0].azimuth, 180, 0.01);
    EXPECT_GT(planePixels(image) - without, 40);
    EXPECT_TRUE(image.save(common::testing::snapshotDir() + (mode == AirplaneOverlayMode::all
                                                                 ? "/ar_overlay_aircraft.png"
                                                                 : "/ar_overlay_aircraft_transits.png")));
  }
  // Painting started the shared feed, which would outlive the fixture, so it has to let go while
  // the scripted port is still filled.
  aircraftOverlayFeed().stop();
  EXPECT_EQ(scripted.holders, 0);
  preferences.aircraftMode = savedMode;
  preferences.celestialBodyMode = savedBodies;
  common::DeviceAttitude::instance().setAttitude(0, 0, 0);
}

}  // namespace
}  // namespace orvane::viewfinder
