/*
 * Finds a readable name for the device's position, first in the name cache and otherwise from the
 * reverse geocoder. The coordinates, the shown name and the last lookup live in the location
 * service, while the time of the last request is kept here for the process. The lookup is a
 * coroutine, so the device may move during its waits; the position is therefore checked again
 * before a fetched name is shown.
 */
#include "home/location/device_place_name.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <utility>

#include "common/context/location_service.h"
#include "common/l10n/message_lookup.h"
#include "home/search/core/place_merge.h"
#include "home/search/geocoders/core/open_geocoder_rules.h"
#include "home/search/geocoders/geocoder_hosts.h"
#include "home/search/geocoders/open_geocoder_requests.h"
#include "home/search/place_name_cache.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::home {
namespace {

constexpr base::Duration kRepeatWindow = base::Duration::seconds(10);
// A name found for one point is still the device's while it stays this near.
constexpr double kSameNameRadiusKm = 1;

// Empty until the first request. A steady clock keeps the spacing unaffected when the system time
// is changed.
std::optional<std::chrono::steady_clock::time_point>& lastReverseStart() {
  static std::optional<std::chrono::steady_clock::time_point> start;
  return start;
}

// The name is stored before the notification and the status go out, so that listeners reading the
// service find the new one.
void showName(common::LocationService& service, const std::string& name) {
  service.devicePlaceName = name;
  service.notifyChanged();
  service.postStatus(common::LocationStatus::named);
}

// Coordinates must match exactly, so even a tiny move counts as a new point. At the same point, 4
// s after the last lookup is a repeat and exactly 10 s is not. A negative span, after the system
// clock was set back, is no repeat either, so lookups are not blocked until the clock catches up.
bool isRepeat(const common::LocationService& service, double latitude, double longitude, base::DateTime now) {
  if (!service.lastPlaceLookupAt) return false;
  if (service.lastPlaceLookupLatitude != latitude || service.lastPlaceLookupLongitude != longitude) return false;
  const base::Duration since = now.difference(*service.lastPlaceLookupAt);
  return since >= base::Duration{} && since < kRepeatWindow;
}

}  // namespace

std::string devicePlaceLanguage(const common::LocationService& service) {
  std::string tag;
  if (service.uiContext) {
    try {
      tag = common::appMessagesOf(service.uiContext.data())->localeName();
    } catch (const std::logic_error& error) {
      // A view taken out of the tree (a rebuild under way) has no messages above it.
      platform::logLine(std::string("[place-name] asking in English: ") + error.what());
    }
  }
  // Reached with an empty tag both without a UI context and after the caught error.
  if (tag.empty()) return "en";
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}

QCoro::Task<> updateDevicePlaceName(common::LocationService& service) {
  const double latitude = service.deviceLatitude;
  const double longitude = service.deviceLongitude;
  if (latitude == 0 && longitude == 0) co_return;

  if (const std::optional<std::string> known = PlaceNameCache::lookupPlaceName(latitude, longitude)) {
    // An unchanged name causes no notification.
    if (known != service.devicePlaceName) showName(service, *known);
    co_return;
  }

  const base::DateTime now = base::DateTime::now();
  if (isRepeat(service, latitude, longitude, now)) co_return;
  // Noted before the wait and the request, so a second call for this point is skipped while the
  // first is still running, and a lookup that finds nothing is not tried again at once.
  service.lastPlaceLookupAt = now;
  service.lastPlaceLookupLatitude = latitude;
  service.lastPlaceLookupLongitude = longitude;

  // Each request reads the last start when it is called and notes its own
  // only after its wait; the loop's timers may fire a little early.
  const std::optional<std::chrono::steady_clock::time_point> previousStart = lastReverseStart();
  // The wait is worked out again after each pause. With 1 s spacing and a start 400 ms ago it is
  // about 600 ms; a timer firing 2 ms early leads to one more short pause.
  for (auto wait = nominatimSpacingWait(previousStart, std::chrono::steady_clock::now()); wait.count() > 0;
       wait = nominatimSpacingWait(previousStart, std::chrono::steady_clock::now())) {
    QCoro::Task<> pause = platform::delay(wait);
    co_await std::move(pause);
  }
  lastReverseStart() = std::chrono::steady_clock::now();

  const std::string language = devicePlaceLanguage(service);
  std::string url = geocoderUrl(geocoderBaseUrl(kNominatimBaseUrlKey, kDefaultNominatimBaseUrl), "/reverse",
                                nominatimReverseParameters(latitude, longitude, language));
  QCoro::Task<ReverseNameResult> fetching = fetchReversePlaceName(std::move(url), latitude, longitude, language);
  const ReverseNameResult found = co_await std::move(fetching);
  if (!found.name || found.name->empty()) co_return;
  // Kept under the point it names; the device may have moved on meanwhile.
  PlaceNameCache::rememberPlaceName(*found.name, latitude, longitude);
  // The service's coordinates are read afresh here, while latitude and longitude still hold the
  // point asked for. After a move of 0.4 km the name is shown; after 3 km it is only remembered.
  const double movedKm = placeDistanceKm({latitude, longitude}, {service.deviceLatitude, service.deviceLongitude});
  // Written as a negation so that a NaN distance also ends here.
  if (!(movedKm <= kSameNameRadiusKm)) co_return;
  if (found.name != service.devicePlaceName) showName(service, *found.name);
}

void resetDevicePlaceNameSpacingForTesting() { lastReverseStart().reset(); }

}  // namespace orvane::home
