#pragma once

#include <qcoro/qcorotask.h>

#include <string>

namespace orvane::common::inline context {
class LocationService;
}

namespace orvane::home {

// The interface language as the reverse geocoder takes it ("pt-BR"): the
// locale of the service's UI context with "-" separators; "en" without one
// or when no messages are above it.
std::string devicePlaceLanguage(const common::LocationService& service);

// Names the device's current position. A name remembered within 1 km is
// shown at once, without a request. Otherwise a repeat of the same point
// within 10 s is skipped, reverse requests are kept at least 1 s apart, and
// the Nominatim reverse service (the backend relay when its host is blocked
// or fails) is asked. A new name is remembered under the point asked for and
// shown (with notification and the `named` status) while the device is
// still within 1 km of it. Any failure leaves the shown name as it is.
QCoro::Task<> updateDevicePlaceName(common::LocationService& service);

// Forgets when the last reverse request was made (tests).
void resetDevicePlaceNameSpacingForTesting();

}  // namespace orvane::home
