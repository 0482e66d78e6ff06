/*
 * Finds the device's position and keeps it in the LocationService fields, which the free functions
 * here read and write. A position comes from the one-shot locate, the update stream or a fallback,
 * and passes through applyDeviceFix, which also saves real positions, may move the planning
 * context and starts the place-name lookup. A manually picked place is held apart from the service
 * and takes priority over device coordinates until it is cleared. The sky brightness lookup is a
 * separate path with its own process-wide cache, and a generation number tells its late answers
 * from current ones.
 */
#include "common/context/location_service.h"

#include <cmath>
#include <exception>
#include <map>
#include <stdexcept>
#include <utility>

#include "common/format/value_readers.h"
#include "base/number_text.h"
#include "common/geo/geodesy.h"
#include "base/text_trim.h"
#include "common/l10n/message_lookup.h"
#include "common/context/planning_context.h"
#include "common/context/ports.h"
#include "common/settings/display_settings.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"

namespace orvane::common::inline context {

namespace {

using namespace std::chrono_literals;

constexpr auto kMinimumLocatingTime = 900ms;
constexpr auto kMacReadLimit = 22s;
constexpr auto kOtherReadLimit = 12s;
constexpr auto kPermissionPollInterval = 1s;
constexpr int kPermissionPolls = 30;
constexpr double kMovedKm = 0.2;
constexpr auto kSkyBrightnessTimeout = 15s;

// The substitute place of macOS when no position can be read.
constexpr double kSubstituteLatitude = 39.9042;
constexpr double kSubstituteLongitude = 116.4074;

std::optional<GeoPoint>& manualLocation() {
  static std::optional<GeoPoint> location;
  return location;
}

// Sky brightness by place (each coordinate floored to 4 decimals), for the process.
using SkyBrightnessCache = std::map<std::pair<double, double>, double>;
SkyBrightnessCache& skyBrightnessCache() {
  static SkyBrightnessCache cache;
  return cache;
}

// Turns a hook that was never installed into a logic_error naming it, before the caller can invoke
// it.
template <typename Hook>
const Hook& requireHook(const Hook& hook, const char* what) {
  if (!hook) throw std::logic_error(std::string("The location service's hook is not installed: ") + what);
  return hook;
}

std::optional<GeoPoint> savedDevicePosition() {
  const platform::Preferences& preferences = platform::Preferences::instance();
  const std::optional<double> latitude = preferences.getDouble("latitude");
  const std::optional<double> longitude = preferences.getDouble("longitude");
  // Both values must be stored, and a stored (0, 0) counts as no position; a single zero, as on
  // the equator, is accepted.
  if (!latitude || !longitude || (*latitude == 0 && *longitude == 0)) return std::nullopt;
  return GeoPoint{*latitude, *longitude};
}

// Gives none without a UI context or a localization scope around it, so the substitute place then
// simply has no region name.
std::optional<std::string> substituteRegionName(const QObject* uiContext) {
  if (!uiContext || !LocalizationScope::nearest(uiContext)) return std::nullopt;
  return appLocalizationsOf(uiContext)->message("title_harmony_demo_location");
}

// Loops because the loop's timers may fire a little early.
QCoro::Task<> waitOutMinimumLocatingTime(std::chrono::steady_clock::time_point start) {
  while (true) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed >= kMinimumLocatingTime) break;
    co_await platform::delay(
        std::chrono::ceil<std::chrono::milliseconds>(kMinimumLocatingTime - elapsed));
  }
}

// Resolves once the microtasks queued so far have run (a scheduled
// notification among them).
QCoro::Task<> afterQueuedMicrotasks() {
  platform::Completer<void> done;
  platform::scheduleMicrotask([done] { done.complete(); });
  co_await done;
}

double roundedTo3(double value) { return std::round(value * 1000) / 1000; }
double flooredTo4(double value) { return std::floor(value * 10000) / 10000; }

// Compares whole local days: with a release date of 2026-06-20 the lookup still waits on 22 June
// and is open from 23 June. A date that cannot be read keeps it waiting.
bool skyBrightnessLookupWaitsForRelease() {
  const std::string text = platform::Preferences::instance()
                               .getString(kSkyBrightnessReleaseDateKey)
                               .value_or(kDefaultSkyBrightnessReleaseDate);
  const std::optional<base::DateTime> release = base::DateTime::tryParse(text);
  if (!release) {
    platform::logLine("[skyglow] unreadable release date setting: " + text);
    return true;
  }
  const base::DateTime now = base::DateTime::now();
  const base::DateTime today = base::DateTime::local(now.year(), now.month(), now.day());
  return today.isBefore(base::DateTime::local(release->year(), release->month(), release->day() + 3));
}

// The query takes longitude before latitude, the reverse of this function's parameter order.
std::string skyBrightnessUrl(const std::string& base, double latitude, double longitude, const std::string& key) {
  return base + "/api/queryraster?ql=" + "sb_2025" + "&qt=point&qd=" + base::fixedTextTiesEven(longitude, 4) + "," +
         base::fixedTextTiesEven(latitude, 4) + "&key=" + key;
}

}  // namespace

bool LocationFixFilter::acceptFix(double accuracyMetres) {
  const base::DateTime now = clock();
  // Rejection needs all the conditions together. After a 200 m fix accepted 20 s ago, a 300 m fix
  // is rejected, while a 180 m fix passes because it is better and a 300 m fix passes again once
  // 60 s have gone by.
  if (accuracyMetres > kAccuracyBound && lastAccuracy && *lastAccuracy < accuracyMetres && lastAcceptedAt &&
      now.difference(*lastAcceptedAt) < base::Duration::seconds(kInterval.count())) {
    return false;
  }
  // A fix without a usable accuracy clears the stored one, so the next fix has nothing to be
  // compared with and passes.
  lastAccuracy = accuracyMetres > 0 ? std::optional<double>(accuracyMetres) : std::nullopt;
  lastAcceptedAt = now;
  return true;
}

bool acceptPositionAccuracy(LocationFixFilter& filter, const platform::services::DevicePosition& position) {
  return filter.acceptFix(position.accuracy);
}

void LocationFixFilter::reset() {
  lastAccuracy.reset();
  lastAcceptedAt.reset();
}

LocationService& LocationService::instance() {
  // The instance is allocated and not deleted, so its destructor does not run at process exit,
  // when other statics may already be gone.
  static LocationService* service = new LocationService();
  return *service;
}

void LocationService::postStatus(LocationStatus status) {
  if (statusEvents && !statusEvents->isClosed()) statusEvents->add(status);
}

std::optional<GeoPoint> manualDeviceLocation() { return manualLocation(); }

void clearManualDeviceLocation() { manualLocation().reset(); }

bool applyDeviceFix(LocationService& service, const platform::services::DevicePosition& position, bool useSavedOnEmpty) {
  // Has to be read before the coordinates are overwritten below, since it is the return value.
  const bool hadNoPosition = service.deviceLatitude == 0 && service.deviceLongitude == 0;
  platform::services::DevicePosition applied = position;
  if (applied.latitude == 0 && applied.longitude == 0) {
    const std::optional<GeoPoint> saved = useSavedOnEmpty ? savedDevicePosition() : std::nullopt;
    if (!saved) {
      service.locationFailed = true;
      return false;
    }
    // Only the saved coordinates are carried over; altitude and accuracy of the empty fix are
    // dropped.
    applied = platform::services::DevicePosition{};
    applied.latitude = saved->latitude;
    applied.longitude = saved->longitude;
  }
  service.fixFromDevice = !applied.isDemo;
  service.approximateFix = applied.isDemo;
  service.locationFailed = false;
  service.deviceAccuracy =
      !applied.isDemo && applied.accuracy > 0 ? std::optional<double>(applied.accuracy) : std::nullopt;
  // The manual place replaces only the coordinates held in the service. Altitude, the saved
  // preferences and the place-name hook still use the applied position.
  const std::optional<GeoPoint> manual = manualLocation();
  service.deviceLatitude = manual ? manual->latitude : applied.latitude;
  service.deviceLongitude = manual ? manual->longitude : applied.longitude;
  service.deviceAltitude = applied.altitude;
  if (!applied.isDemo) {
    platform::Preferences& preferences = platform::Preferences::instance();
    preferences.setDouble("latitude", applied.latitude);
    preferences.setDouble("longitude", applied.longitude);
    // Where the locale names no region, the device's whereabouts choose the units.
    DisplaySettings::instance().applyLocationUnitDefaults(applied.latitude, applied.longitude);
  }
  PlanningContext& context = PlanningContext::instance();
  // A planning place or a placed pin is the user's own choice, so a device fix must not move the
  // context away from it.
  if (!context.place().value() && !requireHook(locationServiceHooksPort.get().hasPlacedPin, "hasPlacedPin")()) {
    context.moveTo(service.deviceLatitude, service.deviceLongitude, false);
  }
  requireHook(locationServiceHooksPort.get().resolveDevicePlaceName, "resolveDevicePlaceName")(service, applied);
  return hadNoPosition;
}

// Both branches pass useSavedOnEmpty as false, because the saved position has already been tried
// here.
void useFallbackPosition(LocationService& service) {
  if (const std::optional<GeoPoint> saved = savedDevicePosition()) {
    platform::services::DevicePosition position;
    position.latitude = saved->latitude;
    position.longitude = saved->longitude;
    applyDeviceFix(service, position, false);
  } else {
    std::optional<platform::services::DevicePosition> city = requireHook(locationServiceHooksPort.get().defaultCityPosition, "defaultCityPosition")();
    if (!city) throw platform::services::LocationUnavailableError("No saved device position and no default city");
    city->isDemo = true;
    applyDeviceFix(service, *city, false);
  }
  // applyDeviceFix leaves this flag alone. Clearing it here makes the next accepted stream
  // position count as the first, so it is applied however near it lies to the fallback.
  service.hasDevicePosition = false;
}

void subscribeDeviceUpdates(LocationService& service) {
  // The old subscription goes first so that two never feed the service at once. Resetting the
  // filter keeps an accuracy from the earlier subscription from rejecting the first new position.
  service.positionSubscription.remove();
  service.updateThrottle.reset();
  const auto fail = [&service] {
    service.locationFailed = true;
    service.permissionDenied = false;
    service.postStatus(LocationStatus::failed);
  };
  try {
    const platform::Stream<platform::services::DevicePosition> updates = platform::services::deviceLocation().positionUpdates();
    service.positionSubscription = updates.listen(
        [&service](const platform::services::DevicePosition& position) { onDevicePosition(service, position); },
        [fail](std::exception_ptr error) {
          platform::logLine("onError: " + platform::describeError(error));
          fail();
        });
  } catch (const std::exception& error) {
    platform::logLine(std::string("[location] position updates unavailable: ") + error.what());
    fail();
  }
}

void pauseDeviceUpdates(LocationService& service) {
  // The paused flag is set only if a subscription was really running, so a later resume cannot
  // start updates that nobody had subscribed to.
  if (!service.positionSubscription.active()) return;
  service.positionSubscription.remove();
  service.updatesPaused = true;
}

void resumeDeviceUpdates(LocationService& service) {
  if (!service.updatesPaused) return;
  service.updatesPaused = false;
  subscribeDeviceUpdates(service);
}

void onDevicePosition(LocationService& service, const platform::services::DevicePosition& position) {
  if (manualLocation()) return;
  // The filter records an accepted position even when the distance test below then leaves it
  // unapplied.
  if (!acceptPositionAccuracy(service.updateThrottle, position)) return;
  // The old value is needed in the test below, so it is read before the flag is set.
  const bool hadPosition = service.hasDevicePosition;
  service.hasDevicePosition = true;
  const double movedKm =
      greatCircleDistanceKm(service.deviceLatitude, service.deviceLongitude, position.latitude, position.longitude);
  // Compares with the accuracy of the last applied position: going from 200 m to 50 m counts,
  // going from 200 m to 160 m does not. With no known accuracy this is false.
  const bool improvesAccuracy = service.deviceAccuracy && *service.deviceAccuracy > LocationFixFilter::kAccuracyBound &&
                                position.accuracy > 0 && position.accuracy <= LocationFixFilter::kAccuracyBound;
  // A stationary device therefore causes no stream of notifications: a move of 0.1 km at unchanged
  // accuracy is dropped, one of 0.3 km is applied.
  if (movedKm > kMovedKm || improvesAccuracy || !hadPosition) {
    applyDeviceFix(service, position, true);
    service.notifyChanged();
  }
}

void setManualDeviceLocation(LocationService& service, const std::string& name, double latitude, double longitude) {
  // From here on onDevicePosition ignores the update stream, and applyDeviceFix keeps these
  // coordinates.
  manualLocation() = GeoPoint{latitude, longitude};
  service.fixFromDevice = false;
  service.approximateFix = true;
  service.locationFailed = false;
  service.permissionDenied = false;
  service.deviceLatitude = latitude;
  service.deviceLongitude = longitude;
  service.devicePlaceName = name;
  // The brightness belongs to the previous place. The reset also raises the generation, so a
  // lookup still in flight for that place cannot store its answer in the service.
  resetSkyBrightness(service);
  PlanningContext::instance().moveTo(latitude, longitude, true);
  service.notifyChanged();
  service.postStatus(LocationStatus::named);
}

QCoro::Task<platform::services::LocationPermission> requestLocationPermission() {
  platform::services::LocationPermission answer = co_await platform::services::deviceLocation().requestPermission();
  // Later rounds only read the status and do not repeat the request. Thirty polls one second apart
  // give the user about half a minute to answer; any decided answer ends the loop at once.
  for (int poll = 0; answer == platform::services::LocationPermission::notDetermined && poll < kPermissionPolls; ++poll) {
    co_await platform::delay(kPermissionPollInterval);
    answer = co_await platform::services::deviceLocation().permissionStatus();
  }
  co_return answer == platform::services::LocationPermission::notDetermined ? platform::services::LocationPermission::denied : answer;
}

// Sets `locating`, settles the permission, applies a position or a fallback, and clears `locating`
// only at the end. Errors from a fallback are held back until then, so the flags are reset and
// listeners notified on that path too.
QCoro::Task<> locateDevice(LocationService& service, const QObject* uiContext) {
  // The service holds this in a QPointer, which becomes null if the object is destroyed during one
  // of the waits below. The later code therefore reads service.uiContext and not the parameter.
  service.uiContext = const_cast<QObject*>(uiContext);
  // Taken before the permission request, so that time counts towards the minimum: 300 ms for
  // permission and 400 ms for reading leave 200 ms to wait.
  const auto start = std::chrono::steady_clock::now();
  service.locating = true;
  service.locationFailed = false;
  service.permissionDenied = false;
  service.notifyChanged();

  const platform::services::LocationPermission permission = co_await requestLocationPermission();
  std::exception_ptr fallbackFailure;
  if (permission == platform::services::LocationPermission::authorised) {
    const bool macLike = service.locatePlatform == LocatePlatform::macLike;
    bool read = false;
    try {
      QCoro::Task<platform::services::DevicePosition> reading = platform::services::deviceLocation().readPosition();
      QCoro::Task<platform::services::DevicePosition> limited =
          platform::withTimeout(std::move(reading), macLike ? kMacReadLimit : kOtherReadLimit);
      const platform::services::DevicePosition position = co_await std::move(limited);
      // A saved position is not substituted for an empty reading here; applyDeviceFix marks the
      // service failed instead.
      applyDeviceFix(service, position, false);
      service.hasDevicePosition = true;
      read = true;
    } catch (const std::exception& error) {
      platform::logLine(std::string("[location] no device position: ") + error.what());
    }
    if (!read) {
      try {
        if (macLike) {
          platform::services::DevicePosition substitute;
          substitute.latitude = kSubstituteLatitude;
          substitute.longitude = kSubstituteLongitude;
          substitute.isDemo = true;
          substitute.demoRegion = substituteRegionName(service.uiContext);
          applyDeviceFix(service, substitute, false);
        } else {
          useFallbackPosition(service);
        }
      } catch (...) {
        // Kept for the end of the function, because throwing here would skip the subscription and
        // leave `locating` set.
        fallbackFailure = std::current_exception();
      }
    }
    co_await waitOutMinimumLocatingTime(start);
    // Subscribes even when only a fallback was applied, so that a later position from the stream
    // can replace it.
    subscribeDeviceUpdates(service);
    service.locateCompleted = true;
  } else {
    co_await waitOutMinimumLocatingTime(start);
    try {
      useFallbackPosition(service);
    } catch (...) {
      fallbackFailure = std::current_exception();
    }
    // Set after the fallback because applyDeviceFix changes locationFailed as well. A refused
    // permission is reported as its own state, not as a failure, and this branch starts no
    // subscription.
    service.locationFailed = false;
    service.permissionDenied = true;
    service.locateCompleted = false;
  }
  service.locating = false;
  service.notifyChanged();
  if (fallbackFailure) std::rethrow_exception(fallbackFailure);
}

void resetSkyBrightness(LocationService& service) {
  service.skyBrightness.reset();
  service.skyBrightnessKey.reset();
  // A lookup in flight compares its own generation with this one after its wait, and drops its
  // answer when they differ.
  ++service.skyBrightnessGeneration;
}

std::string skyBrightnessKeyOf(double latitude, double longitude) {
  return base::shortestDoubleText(roundedTo3(latitude)) + ":" + base::shortestDoubleText(roundedTo3(longitude));
}

// The stored key marks a lookup as running and the generation marks which one is current. Both are
// needed because the service can be reset, or another place asked for, while this coroutine waits.
QCoro::Task<> lookupSkyBrightness(LocationService& service, double latitude, double longitude) {
  if (service.locatePlatform == LocatePlatform::macLike && skyBrightnessLookupWaitsForRelease()) co_return;
  const std::string key = skyBrightnessKeyOf(latitude, longitude);
  // A value of -1 does not stop here, so a failed lookup can be repeated; one still running for
  // the same place is caught by the key test below.
  if (service.skyBrightness && *service.skyBrightness != -1) co_return;
  if (service.skyBrightnessKey == key) co_return;
  service.skyBrightnessKey = key;
  // Raising the generation also makes an older lookup for another place stale, even if the cache
  // answers this one.
  const std::int64_t generation = ++service.skyBrightnessGeneration;

  // Nearby places share a cache entry: 35.5004 and 35.4996 both become 35.5. Reading and storing
  // use this same pair, so the floating-point keys match exactly.
  const std::pair<double, double> place{flooredTo4(roundedTo3(latitude)), flooredTo4(roundedTo3(longitude))};
  if (const auto cached = skyBrightnessCache().find(place); cached != skyBrightnessCache().end()) {
    service.skyBrightness = cached->second;
    service.skyBrightnessKey.reset();
    service.notifyChanged();
    co_return;
  }
  service.skyBrightness = -1;
  service.notifyChanged();
  // Lets the notification of the -1 state go out before the request begins.
  co_await afterQueuedMicrotasks();

  const platform::Preferences& preferences = platform::Preferences::instance();
  const std::string serviceKey = preferences.getString(kSkyBrightnessServiceKeyKey).value_or("");
  std::optional<std::string> body;
  // The second address is tried when the first is empty, answers with a status other than 200, or
  // fails with an HttpError. A 200 answer ends the search even if its text later proves
  // unreadable.
  for (const char* baseKey : {kSkyBrightnessBaseUrl1Key, kSkyBrightnessBaseUrl2Key}) {
    const std::string base = preferences.getString(baseKey).value_or("");
    if (base.empty()) continue;
    try {
      const platform::HttpClient http;
      QCoro::Task<platform::HttpResponse> request =
          http.get(skyBrightnessUrl(base, roundedTo3(latitude), roundedTo3(longitude), serviceKey), {},
                   kSkyBrightnessTimeout);
      const platform::HttpResponse response = co_await std::move(request);
      if (response.status == 200) {
        body = response.body;
        break;
      }
    } catch (const platform::HttpError& error) {
      platform::logLine(std::string("[skyglow] lookup failed: ") + error.what());
    }
  }
  if (body) {
    const std::optional<double> value = parseDecimalText(base::trimmedText(*body));
    // The wait for the answer may have let a reset or a newer lookup in, whose value and key must
    // not be touched.
    if (service.skyBrightnessGeneration != generation) co_return;
    // Text that is not a finite number is neither cached nor stored, so the value stays at -1 and
    // a later call asks again.
    if (value && std::isfinite(*value)) {
      skyBrightnessCache()[place] = *value;
      service.skyBrightness = *value;
      service.notifyChanged();
    }
  }
  // Only the current lookup may release the key, as a newer one could have put its own there.
  // Without the release, the same place could not be tried again after a failure.
  if (service.skyBrightnessGeneration == generation) service.skyBrightnessKey.reset();
}

}  // namespace orvane::common::context
