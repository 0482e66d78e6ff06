/*
 * Checks the rocket, aurora and satellite overlay feeds without network or real data. The fixture
 * fills the feeds' ports with lambdas that count their calls and answer from fixture fields, so a
 * test sets those fields, runs a refresh to its end with runTask, and then reads the feed's state
 * and the counters. The states are shared by the whole process, which is why they are reset around
 * each test. Repeated refreshes with the same input show what is cached, and a changed revision,
 * clock or selection shows what makes a feed ask again.
 */
#include <gtest/gtest.h>

#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "viewfinder/overlays/aurora_overlay_feed.h"
#include "viewfinder/overlays/ports.h"
#include "viewfinder/overlays/rocket_overlay_feed.h"
#include "viewfinder/overlays/satellite_overlay_feed.h"
#include "viewfinder/overlays/viewfinder_satellite_revision.h"

namespace orvane::viewfinder {
namespace {

using base::DateTime;
using orvane::testing::runTask;

// In milliseconds, to match millisecondsSinceEpoch(): 60 * kMinute is 3,600,000, one hour.
constexpr std::int64_t kMinute = 60 * 1000;

class ArOverlayFeedsTest : public ::testing::Test {
 protected:
  // The feed states outlive a test, so they are reset here as well as in TearDown; a test then
  // starts clean whatever ran before it.
  void SetUp() override {
    resetRocketOverlayForTesting();
    resetAuroraOverlayForTesting();
    resetSatelliteOverlayForTesting();
  }
  void TearDown() override {
    resetRocketOverlayForTesting();
    resetAuroraOverlayForTesting();
    resetSatelliteOverlayForTesting();
  }

  // Read once per test, so launch times, refresh times and the aurora clock are all offsets from
  // the same instant.
  const DateTime now = DateTime::now().toUtc();
  std::vector<OverlayLaunchCandidate> launches;
  int listFetches = 0;
  int trackBuilds = 0;
  bool failList = false;
  std::optional<double> correction;
  platform::ValueNotifier<int> trackRevision{0};
  int nowcasts = 0;
  int forecasts = 0;
  int satelliteReloads = 0;
  std::function<void()> selectionChanged;

  // The port fills stand after the fields their lambdas use: members are destroyed in reverse
  // order, so the fills go before the counters and answers they point to.
  orvane::testing::ScopedPortFill<ArOverlayRocketFeedPort> rockets{
      arOverlayRocketFeedPort, [this](ArOverlayRocketFeedPort& port) {
    port.fetchUpcomingLaunches = [this]() -> QCoro::Task<std::vector<OverlayLaunchCandidate>> {
      // Counted before the throw, so a failed fetch shows up in listFetches too.
      ++listFetches;
      if (failList) throw std::runtime_error("offline");
      co_return launches;
    };
    port.rocketAltitudeCorrection = [this](const std::string&) { return correction; };
    // The arguments are ignored: any launch and observer get the same one-sample track, and
    // trackBuilds tells whether the feed asked for it again.
    port.buildRocketAscentTrack = [this](const std::string&, double, double, double) {
      ++trackBuilds;
      OverlayAscentTrack track;
      // 100 km up one degree north of the observer.
      track.samples = {{.latitude = 1, .longitude = 0, .heightKm = 100, .timeS = 120, .azimuth = 0, .sunlit = true}};
      track.estimated = true;
      return std::optional(track);
    };
    // Hands out the fixture's own notifier, so a test can imitate a change of the track cache with
    // trackRevision.setValue().
    port.rocketTrackRevision = [this] { return &trackRevision; };
  }};
  orvane::testing::ScopedPortFill<ArOverlayAuroraFeedPort> aurora{
      arOverlayAuroraFeedPort, [this](ArOverlayAuroraFeedPort& port) {
    port.fetchAuroraNowcast = [this]() -> QCoro::Task<std::optional<std::vector<common::AuroraGridPoint>>> {
      ++nowcasts;
      co_return std::vector<common::AuroraGridPoint>{{.longitude = 0, .latitude = 65, .value = 50}};
    };
    port.fetchAuroraForecast = [this](DateTime) -> QCoro::Task<std::optional<std::vector<common::AuroraGridPoint>>> {
      ++forecasts;
      // An empty optional stands for a forecast without a grid, which must not replace the entry
      // being shown.
      co_return std::nullopt;
    };
  }};
  orvane::testing::ScopedPortFill<ArOverlayFeedsPort> feeds{arOverlayFeedsPort, [this](ArOverlayFeedsPort& port) {
    port.reloadSatelliteElements = [this]() -> QCoro::Task<std::size_t> {
      ++satelliteReloads;
      co_return std::size_t{2};
    };
    // Keeps the callback the feed registers, so a test can fire a selection change by hand.
    port.watchSelection = [this](std::function<void()> changed) { selectionChanged = std::move(changed); };
  }};
};

TEST_F(ArOverlayFeedsTest, TheRocketOverlayFollowsTheNearestLaunchOnce) {
  launches = {{.id = "L1", .timeMs = now.millisecondsSinceEpoch() + 60 * kMinute, .padLatitude = 0, .padLongitude = 0}};
  RocketOverlayState& state = rocketOverlayState();
  // Compared by difference, so the test does not depend on the number the reset leaves in the
  // notifier.
  const int revision = state.revision.value();
  runTask(refreshRocketOverlay(now, 0, 0));
  ASSERT_TRUE(state.shown);
  EXPECT_EQ(state.shown->launchId, "L1");
  ASSERT_EQ(state.shown->points.size(), 1u);
  EXPECT_NEAR(state.shown->points[0].elevation, rocketElevationAngle(0, 0, 0, 1, 0, 100), 1e-9);
  EXPECT_TRUE(state.shown->points[0].sunlit);
  EXPECT_DOUBLE_EQ(state.shown->vehicleHeightM, 70) << "no vehicle table: 70 m";
  EXPECT_FALSE(state.shown->showStageMarks) << "an estimated track without a separation time has no stage marks";
  EXPECT_EQ(state.revision.value(), revision + 1);

  // The same place and launch: nothing is built again, nor the list reloaded.
  runTask(refreshRocketOverlay(now, 0, 0));
  EXPECT_EQ(trackBuilds, 1);
  EXPECT_EQ(listFetches, 1);
  // A change of the track cache gives a new key.
  trackRevision.setValue(1);
  runTask(refreshRocketOverlay(now, 0, 0));
  EXPECT_EQ(trackBuilds, 2);

  // Four hours later no launch qualifies: the track goes.
  const int before = state.revision.value();
  // The launch stands at now + 1 h, so at now + 5 h it lies four hours in the past.
  runTask(refreshRocketOverlay(now.add(base::Duration::hours(5)), 0, 0));
  EXPECT_FALSE(state.shown);
  EXPECT_EQ(state.revision.value(), before + 1);
}

TEST_F(ArOverlayFeedsTest, TheAltitudeCorrectionLiftsHeightsAboveThePad) {
  launches = {{.id = "L1", .timeMs = now.millisecondsSinceEpoch(), .padLatitude = 0, .padLongitude = 0}};
  correction = 2.0;
  runTask(refreshRocketOverlay(now, 0, 0));
  ASSERT_TRUE(rocketOverlayState().shown);
  // The correction is added to the height before the angle is taken: 100 km + 2 km = 102 km.
  EXPECT_NEAR(rocketOverlayState().shown->points[0].elevation, rocketElevationAngle(0, 0, 0, 1, 0, 102), 1e-9);
  EXPECT_DOUBLE_EQ(rocketOverlayState().shown->points[0].heightKm, 100) << "the raw height is kept";
}

TEST_F(ArOverlayFeedsTest, AFailedLaunchListKeepsNothingAndTriesAgain) {
  failList = true;
  runTask(refreshRocketOverlay(now, 0, 0));
  // The throw leaves no list and no loading mark behind; either one could keep the second refresh
  // from fetching.
  EXPECT_FALSE(rocketOverlayState().launches);
  EXPECT_FALSE(rocketOverlayState().loading);
  runTask(refreshRocketOverlay(now, 0, 0));
  EXPECT_EQ(listFetches, 2);
}

TEST_F(ArOverlayFeedsTest, TheAuroraIsFetchedOnceForALiveKeyAndForecastForOtherTimes) {
  AuroraOverlayState& state = auroraOverlayState();
  runTask(refreshAuroraOverlay(now, 60, 0));
  EXPECT_EQ(nowcasts, 1);
  ASSERT_TRUE(state.cache.currentKey());
  // The key is built from the place, 60 and 0, and the word live for a time close to the clock.
  EXPECT_EQ(*state.cache.currentKey(), "60_0_live");
  EXPECT_EQ(state.cache.currentCells().size(), 1u);
  runTask(refreshAuroraOverlay(now, 60, 0));
  EXPECT_EQ(nowcasts, 1) << "a live entry serves for 15 minutes";
  // Clock and requested time move on together by 16 minutes, so the request still counts as live
  // while the entry is past its 15 minutes.
  state.clock = [this] { return now.millisecondsSinceEpoch() + 16 * kMinute; };
  runTask(refreshAuroraOverlay(now.add(base::Duration::minutes(16)), 60, 0));
  EXPECT_EQ(nowcasts, 2);

  // A night two days ahead asks for the forecast; no grid leaves the current entry.
  runTask(refreshAuroraOverlay(now.add(base::Duration::hours(48)), 60, 0));
  EXPECT_EQ(forecasts, 1);
  EXPECT_EQ(*state.cache.currentKey(), "60_0_live");
  EXPECT_FALSE(state.fetching);
}

TEST_F(ArOverlayFeedsTest, SatelliteElementsAreReloadedEverySixHoursOrOnANewSelection) {
  SatelliteOverlayState& state = satelliteOverlayState();
  const int revision = viewfinderSatelliteRevision().value();
  runTask(refreshSatelliteElements());
  runTask(refreshSatelliteElements());
  EXPECT_EQ(satelliteReloads, 1);
  EXPECT_EQ(state.elementSets, 2u);
  EXPECT_EQ(viewfinderSatelliteRevision().value(), revision + 1);
  // Guards the call below: calling an empty std::function throws.
  ASSERT_TRUE(selectionChanged);
  selectionChanged();
  // No time has passed since the first load, so this second reload comes from the selection change
  // alone.
  runTask(refreshSatelliteElements());
  EXPECT_EQ(satelliteReloads, 2);
}

}  // namespace
}  // namespace orvane::viewfinder
