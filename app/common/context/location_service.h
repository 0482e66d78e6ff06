#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/geo/geo_point.h"
#include "platform/services/device_location.h"
#include "common/state/coalesced_notifier.h"
#include "base/date_time.h"
#include "platform/core/listener_handle.h"
#include "platform/core/stream.h"

namespace orvane::common::inline context {

// Edges of the device position for listeners that want them rather than state.
enum class LocationStatus {
  named,    // a place name is known
  unnamed,  // a position without a name
  failed,   // no position could be had
};

// Which platform's locating rules apply: macOS (and HarmonyOS) wait longer
// for a position and fall back to a fixed substitute place.
enum class LocatePlatform { macLike, other };

// The quality filter of position updates: a worse-than-150-m position is
// rejected while a better one was accepted less than 60 s ago.
struct LocationFixFilter {
  static constexpr double kAccuracyBound = 150;  // metres
  static constexpr std::chrono::seconds kInterval{60};

  std::function<base::DateTime()> clock = [] { return base::DateTime::now(); };
  std::optional<double> lastAccuracy;  // metres; none when unknown
  std::optional<base::DateTime> lastAcceptedAt;

  // Accepts or rejects a horizontal accuracy (metres; a value that is not a
  // number above 0 counts as none); an accepted one is recorded with the time.
  bool acceptFix(double accuracyMetres);
  void reset();
};

// The device's own position: permission, a one-shot locate with its
// fallbacks, position updates, a manual override, the place name of the
// device position, and the artificial sky brightness of a place. One
// instance for the process, created on first use. The fields are the
// service's state; the locating functions below and the place-name lookup of
// the viewfinder overlays keep them. Used on the UI thread.
class LocationService : public CoalescedNotifier {
 public:
  static LocationService& instance();
  LocationService() = default;

  // The UI context of the last locate, for localised fallback names.
  QPointer<QObject> uiContext;
  // Status edges are posted only while this exists and is open.
  std::optional<platform::Stream<LocationStatus>> statusEvents;
  bool fixFromDevice = true;
  bool approximateFix = false;
  bool locationFailed = false;
  bool permissionDenied = false;
  bool locating = false;
  bool locateCompleted = false;
  bool hasDevicePosition = false;
  // (0, 0) means no position is known.
  double deviceLatitude = 0;
  double deviceLongitude = 0;
  double deviceAltitude = 0;  // metres
  std::optional<std::string> devicePlaceName;
  // As the service answers it; −1 while a lookup runs or after one failed; none: not looked up.
  std::optional<double> skyBrightness;
  std::optional<std::string> skyBrightnessKey;
  std::int64_t skyBrightnessGeneration = 0;
  platform::ListenerHandle positionSubscription;
  std::optional<base::DateTime> lastPlaceLookupAt;
  double lastPlaceLookupLatitude = 0;
  double lastPlaceLookupLongitude = 0;
  bool updatesPaused = false;
  LocationFixFilter updateThrottle;
  // Metres; none after a demonstration position.
  std::optional<double> deviceAccuracy;

  LocatePlatform locatePlatform =
#if defined(Q_OS_MACOS)
      LocatePlatform::macLike;
#else
      LocatePlatform::other;
#endif

  // Posts the edge when the status stream exists and is open.
  void postStatus(LocationStatus status);
};

// Passes the position's horizontal accuracy through the service's filter.
bool acceptPositionAccuracy(LocationFixFilter& filter, const platform::services::DevicePosition& position);

// The manual device location (a place the user picked); none when not set.
std::optional<GeoPoint> manualDeviceLocation();
// Clears it (the home screen's locate action does, before locating again).
void clearManualDeviceLocation();

// One-shot locate: asks for the permission, reads one position (22 s limit on
// macOS, 12 s elsewhere) or uses the fallbacks, renews the update
// subscription, and keeps `locating` set for at least 900 ms. Rethrows the
// error of a fallback that failed too, after resetting the flags.
QCoro::Task<> locateDevice(LocationService& service, const QObject* uiContext);

// Cancels the update subscription while the application is in the background.
void pauseDeviceUpdates(LocationService& service);
// Subscribes again when the updates were paused.
void resumeDeviceUpdates(LocationService& service);

// A position of the update stream: ignored while the manual location is set
// or when the quality filter rejects it; applied (with notification) when it
// moved more than 0.2 km, improves a poor accuracy to 150 m or better, or is
// the first device position.
void onDevicePosition(LocationService& service, const platform::services::DevicePosition& position);

// Uses a picked place as the device location: sets the manual location and
// the flags, moves the sky-body positions (with the display-zone
// confirmation) and the timeline there, notifies and posts `named`. The
// planning place is not changed.
void setManualDeviceLocation(LocationService& service, const std::string& name, double latitude, double longitude);

// Applies a device position: a position at (0, 0) is replaced by the saved
// one when useSavedOnEmpty, else marks the service failed. Sets the flags and
// coordinates (the manual location wins), saves a real position as the
// preferences "latitude" and "longitude", moves the sky-body positions and the
// timeline there while no planning place and no pin is set, and starts the
// place-name lookup. True when the service had no position before.
bool applyDeviceFix(LocationService& service, const platform::services::DevicePosition& position, bool useSavedOnEmpty = true);

// Applies the saved device position, else the default city as a
// demonstration position; hasDevicePosition becomes false. Throws
// LocationUnavailableError when there is neither.
void useFallbackPosition(LocationService& service);

// Cancels a running subscription, resets the quality filter and subscribes to
// the device's position updates; when that fails, or the stream reports an
// error, the service is marked failed and `failed` posted.
void subscribeDeviceUpdates(LocationService& service);

// Asks for the permission, then asks again once a second while it is
// undecided, for at most 30 s; undecided after that counts as denied.
QCoro::Task<platform::services::LocationPermission> requestLocationPermission();

// Preference keys of the light-pollution service. The addresses and the key
// are empty until the deployment sets them; nothing is built in.
inline constexpr const char* kSkyBrightnessBaseUrl1Key = "skyglow.base_url_1";
inline constexpr const char* kSkyBrightnessBaseUrl2Key = "skyglow.base_url_2";
inline constexpr const char* kSkyBrightnessServiceKeyKey = "skyglow.key";
// "YYYY-MM-DD"; on macOS the lookup stays off until three days after it.
inline constexpr const char* kSkyBrightnessReleaseDateKey = "skyglow.release_date";
inline constexpr const char* kDefaultSkyBrightnessReleaseDate = "2026-06-20";

// Looks up the artificial sky brightness of the place (degrees) from the
// light-pollution service, unless a value is known or the same lookup runs;
// answers from the process's cache when it can. Never fails: a failed lookup
// leaves −1, a late answer for a superseded lookup is dropped.
QCoro::Task<> lookupSkyBrightness(LocationService& service, double latitude, double longitude);

// Forgets the sky brightness so that the next lookup asks again; no notification.
void resetSkyBrightness(LocationService& service);

// The lookup key of a place: both coordinates rounded to 3 decimals in their
// shortest form, a whole number keeping ".0", joined by ":" ("35.0:139.692").
std::string skyBrightnessKeyOf(double latitude, double longitude);

}  // namespace orvane::common::context
