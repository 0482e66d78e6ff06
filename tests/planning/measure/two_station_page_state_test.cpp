/*
 * Tests the state behind a page that finds a point and its height from two stations, each with a
 * position, a bearing and an elevation angle. Fakes stands in for the pins, the device, the
 * elevation lookups, the clock and the dialogs, and records what the state did with them. Lookups
 * can be answered at once or held, which lets a test choose the order in which answers arrive. The
 * fixture builds the state over these fakes, marks it as shown and collects the keys of its
 * notices. Later tests cover the stored history, the marker editor port and the default services.
 */
#include "planning/measure/two_station_page_state.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroFuture>
#include <QPromise>
#include <deque>
#include <memory>

#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/surface/ports.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using common::GeoPoint;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// One elevation lookup held until the test answers it.
struct PendingLookup {
  GeoPoint point;
  QPromise<std::optional<double>> promise;
  void release(std::optional<double> value) {
    // Both steps are needed: the result alone does not finish the future. A lookup can be released
    // only once.
    promise.addResult(value);
    promise.finish();
  }
};

// The fakes behind the state: pins, the device position, held lookups, the
// clock, the name dialog and what the actions did.
struct Fakes {
  std::optional<GeoPoint> cameraPin;
  std::optional<GeoPoint> scenePin;
  GeoPoint device{0, 0};
  bool refused = false;
  int locates = 0;
  // When set, locating the device waits for it.
  std::shared_ptr<QPromise<void>> heldLocate;
  int settingsOpened = 0;
  // Counts holds on the location updates, up on retain and down on release, so anything but 0 at
  // the end is a leaked or doubled release.
  int retained = 0;
  std::deque<std::shared_ptr<PendingLookup>> lookups;
  bool holdLookups = true;
  // The answer given when lookups are not held. Left empty, it means that no ground elevation is
  // known.
  std::optional<double> instantElevation;
  std::optional<std::string> name = "Tower";
  int namesAsked = 0;
  std::int64_t nowMs = 1767225600000;
  std::optional<GeoPoint> placedScenePin;
  std::optional<double> sceneHeight;
  std::string copied;
  std::optional<std::pair<GeoPoint, double>> newMarker;

  // The functions capture this, so the fakes must outlive any state built from them and must not
  // move.
  TwoStationServices services() {
    return {
        .cameraPin = [this] { return cameraPin; },
        .scenePin = [this] { return scenePin; },
        .lookupElevation = [this](GeoPoint point) -> QCoro::Task<std::optional<double>> {
          // With holding off the answer comes without suspending and nothing is queued, so lookups
          // stays empty.
          if (!holdLookups) co_return instantElevation;
          auto lookup = std::make_shared<PendingLookup>();
          lookup->point = point;
          lookups.push_back(lookup);
          // Started before the future is awaited, so the lookup counts as running until the test
          // releases it.
          lookup->promise.start();
          QFuture<std::optional<double>> answer = lookup->promise.future();
          co_return co_await answer;
        },
        .locateDevice = [this]() -> QCoro::Task<> {
          ++locates;
          if (heldLocate) {
            // The future is copied to a local before the wait, and nothing captured is read after
            // it, because one test destroys the state that was given this function while it is
            // still suspended here.
            QFuture<void> located = heldLocate->future();
            co_await located;
          }
        },
        .deviceLocation = [this] { return device; },
        .locationPermissionRefused = [this] { return refused; },
        .openLocationSettings = [this] { ++settingsOpened; },
        .retainLocationUpdates = [this] { ++retained; },
        .releaseLocationUpdates = [this] { --retained; },
        .eyeHeight = [] { return std::optional<double>{}; },
        .now = [this] { return base::DateTime::fromMillisecondsSinceEpoch(nowMs, true); },
        .askName = [this](QWidget*, std::string) -> QCoro::Task<std::optional<std::string>> {
          ++namesAsked;
          co_return name;
        },
        .placeScenePin = [this](GeoPoint point, QWidget*) { placedScenePin = point; },
        .saveSceneHeight = [this](double metres) { sceneHeight = metres; },
        .copyText = [this](const std::string& text) { copied = text; },
        .openNewMarker = [this](QWidget*, GeoPoint point, double height, double) -> QCoro::Task<> {
          newMarker = std::make_pair(point, height);
          co_return;
        },
    };
  }
};

class TwoStationPageStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state = std::make_unique<TwoStationPageState>(fakes.services());
    // Only the key is kept; the tests compare message keys, not translated text.
    state->onNotice = [this](const TwoStationNotice& notice) { notices.push_back(notice.key); };
    state->setShown(true);
  }

  // Two stations 1 km apart on latitude 45 sighting a point 500 m north of their midpoint.
  void fillCrossingStations(double elevation) {
    fakes.holdLookups = false;
    // The divisor is the length in metres of one degree of longitude at latitude 45, about 78847,
    // so 1000 m is about 0.01268 degrees. Bearings 45 and 315 then cross 500 m north of the
    // midpoint, 500 * sqrt(2) = 707.1 m from each station.
    const double east = 1000 / (111412.84 * std::cos(M_PI / 4) - 93.5 * std::cos(3 * M_PI / 4));
    MeasureSession session{.id = "fixture"};
    session.data = {{"stations",
                     {{{"lat", 45.0}, {"lng", 10.0}, {"bearing", 45.0}, {"elevation", elevation}},
                      {{"lat", 45.0}, {"lng", 10.0 + east}, {"bearing", 315.0}, {"elevation", elevation}}}}};
    state->restoreStations(session);
    // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_TRUE(runLoopUntil([&] { return state->generation() > 0 && fakes.lookups.empty(); }));
  }

  // Declared before the state so that it is destroyed after it; the state's services point into
  // it.
  Fakes fakes;
  std::unique_ptr<TwoStationPageState> state;
  std::vector<std::string> notices;
};

TEST_F(TwoStationPageStateTest, ANewerRefreshDropsTheAnswersOfTheOneItOvertook) {
  fakes.cameraPin = GeoPoint{47, 8};
  state->useCameraPinForStation(0);
  ASSERT_TRUE(runLoopUntil([&] { return fakes.lookups.size() == 1; }));
  // Changing the bearing starts a second refresh while the first lookup is still unanswered. Only
  // one station has a position, so each refresh asks for one elevation.
  state->setBearing(0, 90);
  ASSERT_TRUE(runLoopUntil([&] { return fakes.lookups.size() == 2; }));
  EXPECT_EQ(state->generation(), 2);
  // The newer lookup is answered first and the older one last, so a state that simply took the
  // latest arrival would end at 100 instead of 612.
  fakes.lookups[1]->release(612);
  ASSERT_TRUE(runLoopUntil([&] { return state->stations()[0].groundElevation.has_value(); }));
  fakes.lookups[0]->release(100);
  // There is no event to wait for when an answer is dropped, so the loop runs for a while to give
  // a wrong write the chance to happen.
  orvane::testing::runLoopFor(std::chrono::milliseconds(50));
  EXPECT_EQ(state->stations()[0].groundElevation, 612);
  // With one station placed there is no crossing, hence no target whose ground could be looked up.
  EXPECT_FALSE(state->targetGroundElevation());
}

TEST_F(TwoStationPageStateTest, PinActionsNeedTheirPinsAndPinsBearingIsCameraToScene) {
  state->useCameraPinForStation(1);
  state->usePinsForStation(1);
  EXPECT_FALSE(state->stations()[1].position);
  EXPECT_FALSE(state->pinsBearing());
  fakes.holdLookups = false;
  fakes.cameraPin = GeoPoint{45, 10};
  EXPECT_FALSE(state->pinsBearing()) << "only the camera pin is placed";
  fakes.scenePin = GeoPoint{45.01, 10};
  ASSERT_TRUE(state->pinsBearing());
  // The scene pin lies due north on the same meridian, so the bearing is 0. A result just below
  // 360 would fail this check.
  EXPECT_NEAR(*state->pinsBearing(), 0, 1e-9);
  state->usePinsForStation(1);
  EXPECT_TRUE(state->stations()[1].position == GeoPoint(45, 10));
  EXPECT_NEAR(*state->stations()[1].bearing, 0, 1e-9);
}

TEST_F(TwoStationPageStateTest, LocatingTakesTheDeviceOrSaysWhyNot) {
  // No fix: (0, 0) counts as none.
  runTask(state->locateStation(0));
  EXPECT_FALSE(state->stations()[0].position);
  EXPECT_EQ(notices, (std::vector<std::string>{"error_message_no_location"}));
  EXPECT_EQ(fakes.locates, 1);
  // Permission refused: asked again, then the settings; the permission message.
  fakes.refused = true;
  runTask(state->locateStation(0));
  // One call from the first attempt and two from this one: the refusal leads to a second request
  // before the settings are opened.
  EXPECT_EQ(fakes.locates, 3);
  EXPECT_EQ(fakes.settingsOpened, 1);
  EXPECT_EQ(notices.back(), "error_message_no_location_permission");
  // A fix.
  fakes.refused = false;
  fakes.holdLookups = false;
  fakes.device = GeoPoint{46.5, 7.25};
  runTask(state->locateStation(1));
  EXPECT_TRUE(state->stations()[1].position == GeoPoint(46.5, 7.25));
  EXPECT_FALSE(state->locatingIndex());
  EXPECT_EQ(fakes.retained, 0) << "every hold on the updates is released";
  EXPECT_EQ(state->deviceLocationOrNone().has_value(), true);
  fakes.device = GeoPoint{0, 0.0001};
  EXPECT_TRUE(state->deviceLocationOrNone()) << "only exactly (0, 0) is none";
}

TEST_F(TwoStationPageStateTest, ALocateOutlivingTheCardStillReleasesItsHoldOnTheUpdates) {
  fakes.heldLocate = std::make_shared<QPromise<void>>();
  fakes.heldLocate->start();
  QCoro::Task<> locating = state->locateStation(0);
  // The task runs at once up to its first wait, so the hold is already taken when the call
  // returns.
  ASSERT_EQ(fakes.retained, 1);
  state.reset();
  // A usable fix is set only after the state is gone, so the resumed task has a position it could
  // store and must not touch the destroyed state, while still giving back its hold.
  fakes.device = GeoPoint{46.5, 7.25};
  fakes.heldLocate->finish();
  ASSERT_TRUE(runLoopUntil([&] { return locating.isReady(); }));
  EXPECT_EQ(fakes.retained, 0);
}

TEST_F(TwoStationPageStateTest, EachStationsHeightUsesItsOwnAngleDistanceAndGround) {
  fakes.holdLookups = false;
  // Set before the stations are filled, because that is when the lookups read it.
  fakes.instantElevation = 300;  // the target's ground, and each station's until set below
  ASSERT_NO_FATAL_FAILURE(fillCrossingStations(10));
  ASSERT_TRUE(runLoopUntil([&] { return state->targetGroundElevation().has_value(); }));
  // The curvature term grows with the square of the distance; at 400 m it is about 0.011 m, well
  // above the 1e-9 tolerance used below.
  const double curvature = 0.87 * 400.0 * 400.0 / 1.2742e7;
  const auto station = [](std::optional<double> elevation, std::optional<double> ground) {
    return MeasureStation{.position = GeoPoint{45, 10}, .bearing = 0, .elevation = elevation, .groundElevation = ground};
  };
  // Each height is distance * tan(angle) + curvature + eye height + (own ground - target ground).
  // At 5° and 400 m that is 34.995 + 0.011 + 1.6 = 36.61 m on level ground and 76.61 m from 40 m
  // higher. Looking down 2° from 20 m lower gives about -32.36 m: the estimate is not clamped at
  // zero.
  const struct {
    MeasureStation station;
    std::optional<double> height;
    const char* why;
  } cases[] = {
      {station(5, 300), 400 * std::tan(5 * M_PI / 180) + curvature + 1.6, "level with the target"},
      {station(5, 340), 400 * std::tan(5 * M_PI / 180) + curvature + 1.6 + 40, "40 m above the target's ground"},
      {station(-2, 280), 400 * std::tan(-2 * M_PI / 180) + curvature + 1.6 - 20, "below it, looking down"},
      {station(5, std::nullopt), 400 * std::tan(5 * M_PI / 180) + curvature + 1.6, "own ground unknown: no difference"},
      {station(std::nullopt, 300), std::nullopt, "no elevation angle"},
  };
  for (const auto& c : cases) {
    const std::optional<double> height = state->stationHeightEstimate(c.station, 400);
    // Checked before the value, so an estimate that is wrongly absent fails instead of skipping
    // the comparison.
    ASSERT_EQ(height.has_value(), c.height.has_value()) << c.why;
    if (height) EXPECT_NEAR(*height, *c.height, 1e-9) << c.why;
  }
  // A station without an angle leaves the other's height alone, without range.
  const std::optional<MeasuredValue> alone = MeasuredValue::fromTwoEstimates(
      state->stationHeightEstimate(station(std::nullopt, 300), 400), state->stationHeightEstimate(station(5, 340), 400));
  ASSERT_TRUE(alone);
  EXPECT_NEAR(alone->value, *cases[1].height, 1e-9);
  EXPECT_FALSE(alone->low);
  // Two different angles: the mean of the two heights, with both as its range.
  state->setElevationAngle(1, 20);
  const std::optional<TwoStationResult> fix = state->result();
  ASSERT_TRUE(fix && fix->height && fix->height->low && fix->height->high);
  const double d = 500 * std::sqrt(2.0);
  const double c = 0.87 * d * d / 1.2742e7;
  EXPECT_NEAR(*fix->height->low, d * std::tan(10 * M_PI / 180) + c + 1.6, 1e-6);
  EXPECT_NEAR(*fix->height->high, d * std::tan(20 * M_PI / 180) + c + 1.6, 1e-6);
  EXPECT_NEAR(fix->height->value, (*fix->height->low + *fix->height->high) / 2, 1e-9);
}

TEST_F(TwoStationPageStateTest, LoadingFillsMissingOrNonObjectStationsEmptyAndIgnoresOtherData) {
  fakes.holdLookups = false;
  MeasureSession one{.id = "1"};
  // A list with a single entry: the second station must come out empty, not keep an earlier value.
  one.data = {{"stations", {{{"lat", 1}, {"lng", 2}, {"bearing", 3}}}}};
  state->restoreStations(one);
  EXPECT_TRUE(state->stations()[0].position == GeoPoint(1, 2));
  EXPECT_FALSE(state->stations()[1].position);
  EXPECT_EQ(state->currentSession()->id, "1");

  MeasureSession odd{.id = "2"};
  // The bad entry still takes up its place, so the object after it lands in station 1 and not in
  // station 0.
  odd.data = {{"stations", {"not an object", {{"elevation", 4}}}}};
  state->restoreStations(odd);
  EXPECT_FALSE(state->stations()[0].position);
  EXPECT_EQ(state->stations()[1].elevation, 4);

  MeasureSession none{.id = "3"};
  none.data = {{"stations", "no list"}};
  state->restoreStations(none);
  EXPECT_EQ(state->currentSession()->id, "2") << "a session without a stations list is ignored";
}

TEST_F(TwoStationPageStateTest, SavingNamesANewSessionOnceAndKeepsALoadedOnesId) {
  fakes.holdLookups = false;
  state->setBearing(0, 12.5);
  // An empty name stands for a cancelled dialog.
  fakes.name.reset();
  runTask(state->saveTwoStationSession(nullptr));
  EXPECT_TRUE(state->history().empty()) << "a cancelled name saves nothing";

  fakes.name = "Tower";
  runTask(state->saveTwoStationSession(nullptr));
  ASSERT_EQ(state->history().size(), 1u);
  // A new session takes its id from the clock, as the milliseconds in decimal.
  EXPECT_EQ(state->history()[0].id, "1767225600000");
  // Values that are not set are left out instead of being written as null, and an untouched
  // station is still stored as an empty object so that the positions in the list hold.
  EXPECT_EQ(state->history()[0].data, nlohmann::json({{"stations", {{{"bearing", 12.5}}, nlohmann::json::object()}}}));
  EXPECT_EQ(notices.back(), "measure_saved");
  const std::string stored =
      platform::Preferences::instance().getString(std::string(kTwoStationPrefsPrefix) + "history").value_or("");
  EXPECT_EQ(readMeasureHistory(stored).sessions.size(), 1u);

  // Another session on top, then the first one loaded and saved again.
  state->restoreStations({.id = "other", .name = "Mast", .data = {{"stations", nlohmann::json::array()}}});
  // The clock is moved before each save so that the times differ and an updated one can be told
  // from the old.
  fakes.nowMs += 1000;
  runTask(state->saveTwoStationSession(nullptr));
  ASSERT_EQ(state->history().size(), 2u);
  // The newest session stands first, so the one saved earlier is now at index 1. It is copied
  // because the next save reorders the history.
  const MeasureSession first = state->history()[1];
  state->restoreStations(first);
  fakes.nowMs += 1000;
  runTask(state->saveTwoStationSession(nullptr));
  // The two questions are the cancelled one and the one answered "Tower". The loaded "Mast" and
  // the reloaded first session already had names.
  EXPECT_EQ(fakes.namesAsked, 2) << "a named session is saved under its name";
  ASSERT_EQ(state->history().size(), 2u);
  // Saving again replaces the entry with the same id and moves it to the front with the new time,
  // so the count stays at 2.
  EXPECT_EQ(state->history()[0].id, "1767225600000");
  EXPECT_EQ(state->history()[0].timeMs, fakes.nowMs);

  state->deleteHistoryEntry("1767225600000");
  // Read back from the preferences, not from the state, to show that a deletion is written
  // through.
  EXPECT_EQ(readMeasureHistory(platform::Preferences::instance()
                                   .getString(std::string(kTwoStationPrefsPrefix) + "history")
                                   .value_or("")).sessions
                .size(),
            1u);
}

TEST_F(TwoStationPageStateTest, ResultAndItsActionsUseTheCrossingAndTheClampedMeanHeight) {
  ASSERT_NO_FATAL_FAILURE(fillCrossingStations(45));
  const std::optional<TwoStationResult> fix = state->result();
  ASSERT_TRUE(fix && fix->crossing && fix->height);
  const double d = 500 * std::sqrt(2.0);
  // tan(45°) is 1, so the height is the distance itself plus curvature and eye height: 707.11 +
  // 0.03 + 1.6 = 708.74 m. No ground elevations are known here, so no difference is added.
  EXPECT_NEAR(fix->height->value, d + 0.87 * d * d / 1.2742e7 + kDefaultEyeHeightMetres, 1e-6);
  // Bearings 45 and 315 cross at a right angle.
  EXPECT_EQ(fix->quality, MeasureQuality::good);
  state->applySubject(nullptr);
  ASSERT_TRUE(fakes.placedScenePin);
  EXPECT_NEAR(fakes.placedScenePin->latitude, fix->crossing->latitude, 1e-12);
  EXPECT_NEAR(*fakes.sceneHeight, fix->height->value, 1e-9);
  EXPECT_EQ(notices.back(), "measure_station_applied_subject");
  state->copyPosition();
  EXPECT_EQ(fakes.copied, fixPositionText(*fix->crossing));

  // A steep sighting gives a height beyond the limit: the scene and the marker get 10000 m.
  ASSERT_NO_FATAL_FAILURE(fillCrossingStations(89.9));
  state->applySubject(nullptr);
  EXPECT_EQ(fakes.sceneHeight, kSubjectHeightLimit);
  runTask(state->saveAsMarker(nullptr));
  ASSERT_TRUE(fakes.newMarker);
  EXPECT_EQ(fakes.newMarker->second, kSubjectHeightLimit);

  // Incomplete: no result.
  state->setElevationAngle(1, std::nullopt);
  EXPECT_FALSE(state->result());
}

TEST_F(TwoStationPageStateTest, TheMarkerEditorGetsTheFixsHeightAndWidth) {
  struct Opened {
    GeoPoint point;
    double height = 0, width = 0;
    std::string source;
  };
  // Declared before the port fill, whose function writes to it by reference.
  std::optional<Opened> opened;
  orvane::testing::ScopedPortFill<map::MarkerEditorPort> editor(map::markerEditorPort, [&opened](auto& port) {
    port.openSizedMarkerEditor = [&opened](QWidget*, GeoPoint point, double height, double width,
                                           std::string source) -> QCoro::Task<std::optional<map::SavedMarker>> {
      opened = Opened{point, height, width, source};
      co_return std::nullopt;
    };
  });
  TwoStationServices services = fakes.services();
  // Must be emptied before the services are moved into the state. The state that SetUp built is
  // replaced, so this one has no notice callback.
  services.openNewMarker = {};  // the app's own editor, through the port
  state = std::make_unique<TwoStationPageState>(std::move(services));
  state->setShown(true);
  ASSERT_NO_FATAL_FAILURE(fillCrossingStations(45));
  const std::optional<TwoStationResult> fix = state->result();
  ASSERT_TRUE(fix && fix->crossing && fix->height);
  runTask(state->saveAsMarker(nullptr));
  ASSERT_TRUE(opened);
  EXPECT_NEAR(opened->point.latitude, fix->crossing->latitude, 1e-12);
  EXPECT_NEAR(opened->height, fix->height->value, 1e-9);
  EXPECT_EQ(opened->width, kFixMarkerWidth);
  EXPECT_EQ(opened->source, "twoStation");
}

TEST(TwoStationServicesTest, TheEyeHeightIsTheCameraPinsEyeAboveItsGround) {
  // The pin and the height are shared by the whole process; both are kept here and put back at the
  // end.
  const std::optional<GeoPoint> pin = map::cameraPinLocation().value();
  const double height = map::cameraHeight().value();
  const TwoStationServices services = defaultTwoStationServices();
  map::cameraPinLocation().setValue(std::nullopt);
  map::cameraHeight().setValue(2.5);
  // The services were created once, above, and the answer changes with the pin below, so the
  // values are read at each call and not when the services are made.
  EXPECT_FALSE(services.eyeHeight()) << "no camera pin, no eye height: the page's default applies";
  map::cameraPinLocation().setValue(GeoPoint{45, 10});
  EXPECT_EQ(services.eyeHeight(), 2.5);
  map::cameraPinLocation().setValue(pin);
  map::cameraHeight().setValue(height);
}

TEST_F(TwoStationPageStateTest, AGoneCardTakesNoLateAnswer) {
  fakes.cameraPin = GeoPoint{47, 8};
  state->useCameraPinForStation(0);
  ASSERT_TRUE(runLoopUntil([&] { return fakes.lookups.size() == 1; }));
  // Hidden while the lookup is still waiting, so the answer reaches a state that exists but is no
  // longer shown.
  state->setShown(false);
  fakes.lookups[0]->release(500);
  orvane::testing::runLoopFor(std::chrono::milliseconds(50));
  EXPECT_FALSE(state->stations()[0].groundElevation);
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

TEST(TwoStationHistoryTest, ADamagedStoredHistoryShowsEmptyAndTheNextSaveReplacesIt) {
  platform::Preferences& store = platform::Preferences::instance();
  const std::string key = std::string(kTwoStationPrefsPrefix) + "history";
  // The time is a word where a number is needed, so the entry cannot be read. It is stored before
  // the state is built, which is why this test does not use the fixture.
  store.setString(key, R"([{"id":"1","at":"yesterday"}])");
  Fakes fakes;
  fakes.holdLookups = false;
  TwoStationPageState state(fakes.services());
  state.setShown(true);
  EXPECT_TRUE(state.history().empty());
  EXPECT_EQ(store.getString(key), R"([{"id":"1","at":"yesterday"}])") << "kept until a save";
  // Gives the session something to store; the stations are otherwise empty.
  state.setBearing(0, 12.5);
  runTask(state.saveTwoStationSession(nullptr));
  const MeasureHistoryRead stored = readMeasureHistory(store.getString(key).value_or(""));
  // The save wrote a fresh list and did not append to the unreadable text, so reading it back
  // reports no problem and finds one session.
  EXPECT_FALSE(stored.problem);
  ASSERT_EQ(stored.sessions.size(), 1u);
  EXPECT_EQ(stored.sessions[0].name, "Tower");
  EXPECT_EQ(stored.sessions[0].data.size(), 1u) << "the free data holds only the stations";
}

}  // namespace
}  // namespace orvane::planning
