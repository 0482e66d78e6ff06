#include "common/context/location_service.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QCoreApplication>
#include <QObject>
#include <QThreadPool>
#include <chrono>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/context/place_name_predicates.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/context/ports.h"
#include "common/settings/display_settings.h"
#include "common/settings/settings_test_support.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using base::DateTime;

// The default accuracy of 10 m counts as good, well under the 150 m bound that the filter test at
// the end checks, so a test that omits it is not held back for poor accuracy.
platform::services::DevicePosition positionAt(double latitude, double longitude, double accuracy = 10) {
  platform::services::DevicePosition position;
  position.latitude = latitude;
  position.longitude = longitude;
  position.accuracy = accuracy;
  return position;
}

// Metres north of a latitude, in degrees on the 6371 km sphere.
double northBy(double latitude, double metres) { return latitude + metres / 6'371'000.0 * 180.0 / std::numbers::pi; }

// A device-location service that answers as the test says.
class FakeDeviceLocation : public platform::services::DeviceLocation {
 public:
  // Both permission calls answer from this one field, so a request never changes what the status
  // reports.
  platform::services::LocationPermission permission = platform::services::LocationPermission::authorised;
  std::optional<platform::services::DevicePosition> position;  // none: the read fails
  // Must be set before a read whenever position is empty, because rethrow_exception requires a
  // non-null pointer.
  std::exception_ptr readError;
  // Makes the subscription call itself throw. An error on a running stream is a different case,
  // raised with updates.addError.
  bool updatesFail = false;
  // Handed out by value. The tests add events to this member and expect the service to receive
  // them, so they rely on copies sharing their listeners.
  platform::Stream<platform::services::DevicePosition> updates;
  // Counts the subscriptions that were granted; a call that throws is not counted.
  int subscriptions = 0;
  std::function<void()> onRead;  // sees the service while the read is under way

  QCoro::Task<platform::services::LocationPermission> requestPermission() override { co_return permission; }
  QCoro::Task<platform::services::LocationPermission> permissionStatus() override { co_return permission; }
  // As a coroutine, this stores a rethrown error in the task, and the caller meets it on awaiting.
  // The onRead callback runs before the outcome is decided, so it also sees reads that fail.
  QCoro::Task<platform::services::DevicePosition> readPosition() override {
    if (onRead) onRead();
    if (!position) std::rethrow_exception(readError);
    co_return *position;
  }
  platform::Stream<platform::services::DevicePosition> positionUpdates() override {
    // This is a plain function, so the error leaves at the call and not through a task or the
    // stream.
    if (updatesFail) throw platform::services::LocationUnavailableError("no updates");
    ++subscriptions;
    return updates;
  }
};

class LocationServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The planning place outlives a test, and a leftover one would stop device positions from
    // moving the planning context.
    PlanningContext::instance().place().setValue(std::nullopt);
    clearManualDeviceLocation();
    previousLocation = platform::services::setDeviceLocation(device);
    LocationServiceHooks installed;
    // The hooks read the fixture's fields when they are called, so a test can change pinPlaced or
    // defaultCity after set-up.
    installed.hasPlacedPin = [this] { return pinPlaced; };
    // Records the position in place of looking up a name, so the size of namedPositions tells how
    // many positions were passed on for naming.
    installed.resolveDevicePlaceName = [this](LocationService&, const platform::services::DevicePosition& position) {
      namedPositions.push_back(position);
    };
    installed.defaultCityPosition = [this] { return defaultCity; };
    previousHooks = locationServiceHooksPort.exchange(installed);
    PlanningContext::instance().applyPlanningTime(DateTime::utc(2024, 6, 1, 12));
  }
  void TearDown() override {
    clearManualDeviceLocation();
    // The installed hooks capture this fixture, so they must leave the port before it is
    // destroyed.
    locationServiceHooksPort.exchange(std::move(previousHooks));
    platform::services::setDeviceLocation(previousLocation);
    // Workers are waited for first because they can post events; those are then delivered, and the
    // microtasks they may queue run last. In another order, work from this test could reach the
    // next one.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    platform::drainMicrotasks();
    // The display zone is shared by the whole process, so it goes back to the device's zone for
    // the next test.
    platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
  }

  orvane::testing::ScopedTimeZone zone{"UTC"};
  std::shared_ptr<FakeDeviceLocation> device = std::make_shared<FakeDeviceLocation>();
  std::shared_ptr<platform::services::DeviceLocation> previousLocation;
  std::optional<LocationServiceHooks> previousHooks;
  bool pinPlaced = false;
  std::optional<platform::services::DevicePosition> defaultCity;
  std::vector<platform::services::DevicePosition> namedPositions;
  // Separate from LocationService::instance(), so its fields start fresh for each test. Being
  // declared last, it is destroyed before the fake device and the recorded positions.
  LocationService service;
};

TEST_F(LocationServiceTest, UpdatesApplyOnlyWhenTheyMoveFarEnoughOrImproveAPoorFix) {
  DateTime now = DateTime::utc(2024, 6, 1, 12);
  // The throttle reads the local variable by reference, so assigning to it moves time on without
  // waiting.
  service.updateThrottle.clock = [&] { return now; };
  subscribeDeviceUpdates(service);
  // Without a subscription the positions pushed below would reach nobody, so going on would be
  // pointless.
  ASSERT_EQ(device->subscriptions, 1);
  const double latitude = 48.0;

  // Seconds and metres both count from the start at 12:00 and 48.0 degrees, not from the step
  // before.
  struct Step {
    const char* what;
    int secondsLater;
    double metresNorth;
    double accuracy;
    bool applied;
  };
  // The last good fix is applied at 2 s. At 30 s only 28 s have passed, so accuracy 400 is
  // refused; at 63 s it is 61 s and the same fix passes. The step at 64 s lies 50 m from the
  // applied one and is no more accurate, so it changes nothing. At 65 s that same spot comes with
  // 50 m against 400 m, and the better accuracy is enough.
  const Step steps[] = {
      {"the first position", 0, 0, 20, true},
      {"100 m away", 1, 100, 20, false},
      {"300 m away", 2, 300, 20, true},
      {"a poor fix 1 km away within 60 s of a good one", 30, 1300, 400, false},
      {"the same 61 s after the good one", 63, 1300, 400, true},
      {"a poor fix nearby", 64, 1350, 400, false},
      {"a good fix nearby after a poor one", 65, 1350, 50, true},
  };
  // Carries the expected latitude across refused steps, since a refused update must leave the last
  // applied position in place.
  double appliedLatitude = 0;
  for (const Step& step : steps) {
    now = DateTime::utc(2024, 6, 1, 12).add(base::Duration::seconds(step.secondsLater));
    const double stepLatitude = northBy(latitude, step.metresNorth);
    // The stream delivers during this call; the check below runs without turning the event loop.
    device->updates.add(positionAt(stepLatitude, 11.0, step.accuracy));
    if (step.applied) appliedLatitude = stepLatitude;
    EXPECT_DOUBLE_EQ(service.deviceLatitude, appliedLatitude) << step.what;
  }
  EXPECT_TRUE(service.hasDevicePosition);
  EXPECT_EQ(service.deviceAccuracy, 50.0);
  // One entry for each applied step, at 0, 2, 63 and 65 s; refused updates are not sent for
  // naming.
  EXPECT_EQ(namedPositions.size(), 4u);
}

TEST_F(LocationServiceTest, AManualLocationWinsOverTheDevice) {
  int notified = 0;
  auto listener = service.addListener([&] { ++notified; });
  std::vector<LocationStatus> statuses;
  // The test supplies the status stream, and does so before anything can be reported, so the first
  // event is not missed.
  service.statusEvents = platform::Stream<LocationStatus>();
  auto statusListener = service.statusEvents->listen([&](const LocationStatus& s) { statuses.push_back(s); });
  subscribeDeviceUpdates(service);

  setManualDeviceLocation(service, "Picked place", 35.3606, 138.7274);
  // The manual location is read without naming a service because it is kept outside the object.
  // That is why the fixture clears it both before and after each test.
  EXPECT_EQ(manualDeviceLocation(), (GeoPoint{35.3606, 138.7274}));
  EXPECT_FALSE(service.fixFromDevice);
  EXPECT_TRUE(service.approximateFix);
  EXPECT_EQ(service.devicePlaceName, "Picked place");
  // The sky and sun times follow the manual location although the planning place itself stays
  // empty.
  EXPECT_DOUBLE_EQ(PlanningContext::instance().skyBodyPositions().latitude(), 35.3606);
  EXPECT_DOUBLE_EQ(PlanningContext::instance().sunEventTimeline().latitude(), 35.3606);
  EXPECT_EQ(PlanningContext::instance().place().value(), std::nullopt) << "the planning place is not changed";
  EXPECT_EQ(statuses, std::vector<LocationStatus>{LocationStatus::named});

  // This fix has good accuracy and lies far away, so the manual location is the reason it is
  // ignored.
  device->updates.add(positionAt(48.0, 11.0));
  EXPECT_DOUBLE_EQ(service.deviceLatitude, 35.3606) << "updates are ignored while it is set";
  // Listeners are told through a microtask, so the count is read after draining. The one
  // notification belongs to the manual location; the ignored update adds none.
  platform::drainMicrotasks();
  EXPECT_EQ(notified, 1);
}

TEST_F(LocationServiceTest, APositionMovesThePlanningContextOnlyWithoutPlaceOrPin) {
  pinPlaced = true;
  // The context is shared by the process, so its latitude at this point depends on earlier tests
  // and is remembered instead of assumed.
  const double before = PlanningContext::instance().skyBodyPositions().latitude();
  // The result is true for the first position the service gets and false once it already has one,
  // whether or not the sky moves.
  EXPECT_TRUE(applyDeviceFix(service, positionAt(51.5, -0.12)));
  EXPECT_EQ(PlanningContext::instance().skyBodyPositions().latitude(), before)
      << "a placed pin keeps the sky where it is";
  EXPECT_EQ(platform::Preferences::instance().getDouble("latitude"), 51.5) << "a real position is saved";

  pinPlaced = false;
  EXPECT_FALSE(applyDeviceFix(service, positionAt(52.5, 13.4))) << "the service had a position already";
  EXPECT_DOUBLE_EQ(PlanningContext::instance().skyBodyPositions().latitude(), 52.5);
  EXPECT_DOUBLE_EQ(PlanningContext::instance().sunEventTimeline().longitude(), 13.4);

  // (0, 0) stands for no position. The last argument says whether the saved position may replace
  // it; with false the service is marked failed and keeps the coordinates it had.
  EXPECT_FALSE(applyDeviceFix(service, positionAt(0, 0), false));
  EXPECT_TRUE(service.locationFailed) << "(0, 0) without the saved position fails";
  EXPECT_DOUBLE_EQ(service.deviceLatitude, 52.5);
  // The fix at 52.5 was saved in its turn, so it is what comes back here, and success clears the
  // failure flag.
  applyDeviceFix(service, positionAt(0, 0), true);
  EXPECT_FALSE(service.locationFailed);
  EXPECT_DOUBLE_EQ(service.deviceLatitude, 52.5) << "the saved position stands in";
}

TEST_F(LocationServiceTest, ARealPositionChoosesTheUnitsWhereTheLocaleNamesNoRegion) {
  // A language without a region gives no hint about units, which leaves the choice to the first
  // real position.
  testing::ScopedDefaultLocale noRegion("en");
  auto& settings = DisplaySettings::instance();
  // The settings are a process-wide object, so units chosen by an earlier test are dropped here
  // and the ones chosen below are dropped at the end.
  settings.resetForTesting();
  // A point in the United States, where units taken from the position would be expected to differ
  // from metric.
  auto demo = positionAt(40.7, -74.0);
  demo.isDemo = true;
  applyDeviceFix(service, demo);
  EXPECT_EQ(settings.unitSystem(), UnitSystem::metric) << "the demonstration place decides nothing";
  applyDeviceFix(service, positionAt(51.5, -0.12));
  // Britain mixes the systems: miles per hour for wind and speed, but Celsius for temperature.
  EXPECT_EQ(settings.windSpeedUnit(), WindSpeedUnit::mph) << "London";
  EXPECT_EQ(settings.speedUnit(), WindSpeedUnit::mph);
  EXPECT_EQ(settings.temperatureUnit(), TemperatureUnit::celsius);
  settings.resetForTesting();
}

TEST_F(LocationServiceTest, ALocateReadsTheDeviceAndLastsAtLeastTheMinimumTime) {
  device->position = positionAt(47.37, 8.54, 15);
  // Checked inside the read: on a slow machine the synchronous part alone
  // can outlast the minimum time, so the task may be done when it returns.
  bool locatingDuringRead = false;
  device->onRead = [&] { locatingDuringRead = service.locating; };
  // A steady clock is unaffected by changes to the system time. Only a lower bound is checked, so
  // a slow machine cannot fail the test.
  const auto start = std::chrono::steady_clock::now();
  orvane::testing::runTask(locateDevice(service, nullptr));
  EXPECT_TRUE(locatingDuringRead);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  EXPECT_FALSE(service.locating);
  EXPECT_TRUE(service.locateCompleted);
  EXPECT_TRUE(service.hasDevicePosition);
  EXPECT_TRUE(service.fixFromDevice);
  EXPECT_FALSE(service.approximateFix);
  EXPECT_DOUBLE_EQ(service.deviceLatitude, 47.37);
  // The test never subscribes itself, so this one subscription was made by the locate.
  EXPECT_EQ(device->subscriptions, 1) << "the update subscription is renewed";
}

TEST_F(LocationServiceTest, OnMacATimedOutReadGivesTheSubstitutePlace) {
  service.locatePlatform = LocatePlatform::macLike;
  // With no position set, the read fails with this timeout, the case for which the mac-like
  // platform gives a substitute place and not an error.
  device->readError = std::make_exception_ptr(platform::TimeoutError(std::chrono::seconds(22)));
  orvane::testing::runTask(locateDevice(service, nullptr));
  EXPECT_TRUE(service.approximateFix);
  EXPECT_FALSE(service.fixFromDevice);
  // The same point the map falls back to when it knows nothing else, as the map start tests show.
  EXPECT_DOUBLE_EQ(service.deviceLatitude, 39.9042);
  EXPECT_DOUBLE_EQ(service.deviceLongitude, 116.4074);
  EXPECT_TRUE(service.locateCompleted);
  // Asserted and not just expected, because the next line indexes the first entry.
  ASSERT_EQ(namedPositions.size(), 1u);
  // The mark travels with the position, so whoever names the place can tell it from a real fix.
  EXPECT_TRUE(namedPositions[0].isDemo);
}

TEST_F(LocationServiceTest, WithoutPermissionTheSavedPositionIsUsed) {
  // Written straight to the preferences, under the same key that applyDeviceFix saves to, to stand
  // for a position from an earlier run.
  platform::Preferences::instance().setDouble("latitude", 45.76);
  platform::Preferences::instance().setDouble("longitude", 4.84);
  device->permission = platform::services::LocationPermission::denied;
  orvane::testing::runTask(locateDevice(service, nullptr));
  EXPECT_TRUE(service.permissionDenied);
  EXPECT_FALSE(service.locationFailed);
  // A refused permission leaves the locate uncompleted, while a failed read counts as completed,
  // as the next test shows.
  EXPECT_FALSE(service.locateCompleted);
  // The coordinates are filled in from the saved position, yet this flag stays false. Code that
  // needs a real fix must look at the flag and not at the latitude.
  EXPECT_FALSE(service.hasDevicePosition);
  EXPECT_DOUBLE_EQ(service.deviceLatitude, 45.76);
  EXPECT_EQ(device->subscriptions, 0);
}

TEST_F(LocationServiceTest, WhenTheFallbackFailsTooTheLocateFailsWithTheFlagsReset) {
  // The read fails and defaultCity is still empty, so nothing can stand in and the error reaches
  // the caller through the task.
  device->readError = std::make_exception_ptr(platform::services::LocationUnavailableError("no fix"));
  const auto failure = orvane::testing::failureOf<platform::services::LocationUnavailableError>(locateDevice(service, nullptr));
  ASSERT_TRUE(failure);
  // The flag must be cleared on the error path too, or the service would seem to be locating for
  // good.
  EXPECT_FALSE(service.locating);
  EXPECT_TRUE(service.locateCompleted);
  // The update subscription is made even though the read failed, so a later update can still bring
  // a position.
  EXPECT_EQ(device->subscriptions, 1);

  // A default city stands in, marked as a demonstration.
  platform::services::DevicePosition city = positionAt(51.5074, -0.1278);
  // The hook reads this field when called, so the second locate finds a city although the device
  // still fails in the same way.
  defaultCity = city;
  orvane::testing::runTask(locateDevice(service, nullptr));
  EXPECT_TRUE(service.approximateFix);
  EXPECT_FALSE(service.hasDevicePosition);
  EXPECT_DOUBLE_EQ(service.deviceLatitude, 51.5074);
}

TEST_F(LocationServiceTest, AFailingUpdateStreamMarksTheServiceFailed) {
  orvane::testing::LogCapture log;
  std::vector<LocationStatus> statuses;
  service.statusEvents = platform::Stream<LocationStatus>();
  auto statusListener = service.statusEvents->listen([&](const LocationStatus& s) { statuses.push_back(s); });
  // Set beforehand so that the test can see the stream error replace a denied permission with a
  // failure.
  service.permissionDenied = true;
  subscribeDeviceUpdates(service);
  // An error sent on a running stream, as opposed to the refused subscription tested next.
  device->updates.addError(std::make_exception_ptr(std::runtime_error("gps lost")));
  EXPECT_TRUE(service.locationFailed);
  EXPECT_FALSE(service.permissionDenied);
  EXPECT_TRUE(log.contains("onError: gps lost"));

  device->updatesFail = true;
  // Cleared by hand, since otherwise the flag left by the first failure would hide whether the
  // second one sets it.
  service.locationFailed = false;
  subscribeDeviceUpdates(service);
  EXPECT_TRUE(service.locationFailed);
  // One event for the stream error and one for the refused subscription.
  EXPECT_EQ(statuses, (std::vector<LocationStatus>{LocationStatus::failed, LocationStatus::failed}));

  device->updatesFail = false;
  subscribeDeviceUpdates(service);
  pauseDeviceUpdates(service);
  EXPECT_TRUE(service.updatesPaused);
  // Pausing drops the listener and does not merely ignore what arrives; resuming has to listen
  // again.
  EXPECT_FALSE(device->updates.hasListener());
  resumeDeviceUpdates(service);
  EXPECT_FALSE(service.updatesPaused);
  EXPECT_TRUE(device->updates.hasListener());
}

TEST(LocationServiceDesktop, TheDesktopHasNoPositionAndSaysSo) {
  platform::services::UnavailableDeviceLocation desktop;
  EXPECT_EQ(orvane::testing::runTask(desktop.requestPermission()), platform::services::LocationPermission::denied);
  // The read reports its failure through the task, while asking for updates throws at the call, so
  // callers have to handle both ways.
  EXPECT_TRUE(orvane::testing::failureOf<platform::services::LocationUnavailableError>(desktop.readPosition()));
  EXPECT_THROW(desktop.positionUpdates(), platform::services::LocationUnavailableError);
}

// The light-pollution service on the local server, with the service's settings.
class SkyBrightnessTest : public LocationServiceTest {
 protected:
  void SetUp() override {
    // The base set-up has to be called by hand, as this override hides it. Tear-down is inherited
    // unchanged.
    LocationServiceTest::SetUp();
    platform::Preferences& preferences = platform::Preferences::instance();
    preferences.setString(kSkyBrightnessBaseUrl1Key, first.baseUrl());
    preferences.setString(kSkyBrightnessBaseUrl2Key, second.baseUrl());
    preferences.setString(kSkyBrightnessServiceKeyKey, "k3y0123456789abc");
  }

  // Two servers with separate counts let a test tell which of the two addresses was asked.
  orvane::testing::LocalHttpServer first;
  orvane::testing::LocalHttpServer second;
};

TEST_F(SkyBrightnessTest, OneLookupPerPlaceThenTheCacheAfterAReset) {
  // The space and line break around the number check that the answer is trimmed. The delay keeps
  // the first lookup open while the second one starts.
  first.route("GET", "/api/queryraster", {.body = " 21.35\n", .delay = std::chrono::milliseconds(50)});
  // The shared instance is needed here because setPlanningLocation, used further down, resets that
  // one and not the fixture's own service.
  LocationService& shared = LocationService::instance();
  // The task runs up to its first wait during this call, so the value and the key are already set
  // when it returns.
  QCoro::Task<> lookup = lookupSkyBrightness(shared, 35.6895, 139.69171);
  EXPECT_EQ(shared.skyBrightness, -1.0) << "a lookup runs";
  EXPECT_EQ(shared.skyBrightnessKey, "35.69:139.692");
  // Asks for the same place while the first lookup is open. It must join or skip, which the
  // request count of one below confirms.
  orvane::testing::runTask(lookupSkyBrightness(shared, 35.6895, 139.69171));
  orvane::testing::runTask(std::move(lookup));
  EXPECT_EQ(first.requestCount("/api/queryraster"), 1u);
  // The place is asked for as it is cached: rounded to 3 decimals.
  EXPECT_EQ(first.requests()[0].query, "ql=sb_2025&qt=point&qd=139.6920,35.6900&key=k3y0123456789abc");
  EXPECT_EQ(shared.skyBrightness, 21.35);
  // The key is held only while a lookup runs; together with the value it separates a running
  // lookup from a finished one.
  EXPECT_EQ(shared.skyBrightnessKey, std::nullopt);

  orvane::testing::runTask(lookupSkyBrightness(shared, 35.6895, 139.69171));
  EXPECT_EQ(first.requestCount("/api/queryraster"), 1u) << "a known value is kept";

  setPlanningLocation(GeoPoint{35.6895, 139.69171});
  EXPECT_EQ(shared.skyBrightness, std::nullopt) << "a new planning place resets it";
  orvane::testing::runTask(lookupSkyBrightness(shared, 35.6895, 139.69171));
  // The reset cleared the value but not the cache, so the number returns without a second request.
  EXPECT_EQ(shared.skyBrightness, 21.35);
  EXPECT_EQ(first.requestCount("/api/queryraster"), 1u) << "from the cache";
}

TEST_F(SkyBrightnessTest, PlacesAreAskedForRoundedToThreeDecimalsLongitudeFirst) {
  struct Case {
    double latitude;
    double longitude;
    // Rounding to 3 decimals comes first and printing with 4 follows, so the last digit is 0:
    // 13.40495 becomes 13.405 and is sent as 13.4050.
    const char* point;
  };
  first.route("GET", "/api/queryraster", {.body = "1.5"});
  const std::vector<Case> cases{{52.52007, 13.40495, "13.4050,52.5200"}, {-33.8679, 151.2073, "151.2070,-33.8680"}};
  for (const Case& c : cases) {
    // A new service for each case, because one that already holds a value would not ask again.
    LocationService place;
    orvane::testing::runTask(lookupSkyBrightness(place, c.latitude, c.longitude));
    EXPECT_EQ(first.requests().back().query,
              std::string("ql=sb_2025&qt=point&qd=") + c.point + "&key=k3y0123456789abc");
  }
}

TEST_F(SkyBrightnessTest, TheSecondAddressAnswersWhenTheFirstDoesNot) {
  // An error status counts as no answer, whatever the body holds.
  first.route("GET", "/api/queryraster", {.status = 500, .body = "busy"});
  second.route("GET", "/api/queryraster", {.body = "19.8"});
  orvane::testing::runTask(lookupSkyBrightness(service, 10.1, 20.2));
  EXPECT_EQ(service.skyBrightness, 19.8);
  // One request each: the first address is not tried again before moving on to the second.
  EXPECT_EQ(first.requestCount("/api/queryraster"), 1u);
  EXPECT_EQ(second.requestCount("/api/queryraster"), 1u);
}

TEST_F(SkyBrightnessTest, AFailedLookupLeavesMinusOneAndAStaleAnswerIsDropped) {
  // The two addresses fail in different ways, one with text that is no number and one with an
  // error status, and both must count as failures.
  first.route("GET", "/api/queryraster", {.body = "not a number"});
  second.route("GET", "/api/queryraster", {.status = 404});
  orvane::testing::runTask(lookupSkyBrightness(service, 1.5, 2.5));
  // The value is -1 during a lookup and also after a failed one. The empty key is what shows that
  // the lookup has ended.
  EXPECT_EQ(service.skyBrightness, -1.0);
  EXPECT_EQ(service.skyBrightnessKey, std::nullopt);

  // Replaces the earlier answer on this path. The place is the one that just failed, and the delay
  // leaves room for the reset.
  first.route("GET", "/api/queryraster", {.body = "18.0", .delay = std::chrono::milliseconds(50)});
  QCoro::Task<> lookup = lookupSkyBrightness(service, 1.5, 2.5);
  EXPECT_EQ(first.requestCount("/api/queryraster"), 1u) << "not asked yet: the lookup waits for its notification";
  // Resetting between the start and the answer makes the running lookup outdated, so its 18.0 must
  // not be written when it arrives.
  resetSkyBrightness(service);
  orvane::testing::runTask(std::move(lookup));
  EXPECT_EQ(service.skyBrightness, std::nullopt) << "the answer of a superseded lookup is dropped";
}

TEST_F(SkyBrightnessTest, WithoutAddressesNothingIsAsked) {
  // Set-up stored both addresses, so they have to be taken out again here.
  platform::Preferences::instance().remove(kSkyBrightnessBaseUrl1Key);
  platform::Preferences::instance().remove(kSkyBrightnessBaseUrl2Key);
  orvane::testing::runTask(lookupSkyBrightness(service, 3.0, 4.0));
  EXPECT_EQ(service.skyBrightness, -1.0);
}

TEST(SkyBrightnessKey, CoordinatesRoundToThreeDecimalsInTheirShortestForm) {
  // A whole number keeps one decimal, so 35 is written as 35.0.
  EXPECT_EQ(skyBrightnessKeyOf(35, 139.69171), "35.0:139.692");
  // -0.0004 rounds to zero but keeps its sign, so points just either side of zero get different
  // keys.
  EXPECT_EQ(skyBrightnessKeyOf(-0.0004, -12.3456), "-0.0:-12.346");
  // Exactly half a step rounds up to 0.001, while 1.25 is not padded with zeros.
  EXPECT_EQ(skyBrightnessKeyOf(0.0005, 1.25), "0.001:1.25");
}

TEST(PlaceNames, NormalisedNamesCompareAsTheSamePlace) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // Letter case, spaces and administrative endings do not count. The Cityville pair shows that
  // such a word is dropped at the end of a name and not at its start.
  const Case cases[] = {
      {"New York City", "new york", true},     {" 北京市 ", "北京", true},
      {"香港特别行政区", "香港", true},        {"Hong Kong Special Administrative Region", "hongkong", true},
      {"新疆维吾尔自治区", "新疆维吾尔", true}, {"Paris", "Lyon", false},
      {"Texas State", "texas", true},           {"Cityville", "ville", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isSamePlaceName(c.a, c.b), c.same) << c.a << " / " << c.b;
  // The type given with the part decides, not the name itself.
  EXPECT_TRUE(isCityPart({"Zürich", "city"}));
  EXPECT_FALSE(isCityPart({"Kreis 1", "district"}));
  // A single part in such a script is enough, even beside a name in Latin letters.
  EXPECT_TRUE(writtenWithoutSeparators({{"Tokyo", "city"}, {"渋谷", "district"}}));
  EXPECT_TRUE(writtenWithoutSeparators({{"서울", "city"}}));
  EXPECT_FALSE(writtenWithoutSeparators({{"Zürich", "city"}, {"Kreis 1", "district"}}));
}

TEST(LocationFixFilter, APoorAccuracyIsRefusedForAMinuteAfterAGoodOne) {
  DateTime now = DateTime::utc(2024, 6, 1, 12);
  struct Case {
    const char* what;
    int secondsAfterGood;
    double accuracy;
    bool accepted;
  };
  // The bound of 150 m still counts as good, and a missing accuracy is accepted at once because
  // there is nothing to judge.
  const Case cases[] = {
      {"200 m 30 s after 20 m", 30, 200, false},
      {"200 m 61 s after 20 m", 61, 200, true},
      {"150 m (the bound) 30 s after 20 m", 30, 150, true},
      {"no accuracy 30 s after 20 m", 30, std::nan(""), true},
  };
  for (const Case& c : cases) {
    // A new filter for each case, so the 20 m fix below is its whole history.
    LocationFixFilter filter;
    filter.clock = [&] { return now; };
    // The case before moved the time on, so it is set back before the good fix.
    now = DateTime::utc(2024, 6, 1, 12);
    ASSERT_TRUE(acceptPositionAccuracy(filter, positionAt(1, 1, 20)));
    now = now.add(base::Duration::seconds(c.secondsAfterGood));
    EXPECT_EQ(acceptPositionAccuracy(filter, positionAt(1, 1, c.accuracy)), c.accepted) << c.what;
    if (c.accepted) {
      // NaN is not greater than 0, so the case without accuracy expects an empty value here and
      // the others expect their own number.
      EXPECT_EQ(filter.lastAccuracy, c.accuracy > 0 ? std::optional<double>(c.accuracy) : std::nullopt) << c.what;
    } else {
      // If a refused accuracy were stored, the next poor fix would be compared with a poor one and
      // slip through inside the minute.
      EXPECT_EQ(filter.lastAccuracy, 20.0) << "a refused accuracy is not stored: " << c.what;
    }
  }
}

}  // namespace
}  // namespace orvane::common
