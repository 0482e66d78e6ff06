#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/geo/geo_point.h"

namespace orvane::common::inline geo {

// Region of the world that decides which map applications are offered.
enum class MapAppRegion { korea, japan, china, europe, russia, other };

// "lat,lng" with each number in its default (shortest) form: (45, 7) -> "45.0,7.0".
std::string formatLatLngComma(const GeoPoint& point);

// A text percent-encoded as a URI component (UTF-8 bytes; letters, digits and
// - _ . ! ~ * ' ( ) kept; a blank becomes %20).
std::string encodeUriComponent(std::string_view text);

// The place name of a link: the trimmed name, or `fallback` when it is blank or
// absent, percent-encoded as a URI component. ! ' ( ) * are encoded as well,
// so that a name can never close the "(label)" of a geo: link or end another
// link's part.
std::string placeNameOrDefault(const std::optional<std::string>& name, std::string_view fallback);

// Ride-request link with a destination: base, "?" unless the base ends with "&",
// then tolat, tolng, toname (fallback "位置") and maptype=soso.
std::string rideLinkWithDestination(std::string_view baseLink, const GeoPoint& point,
                                    const std::optional<std::string>& name);

// Ride-request link with a drop-off: base, "?action=setPickup", then the
// percent-encoded dropoff[latitude], dropoff[longitude] and dropoff[nickname]
// (fallback "Location").
std::string ridePickupLink(std::string_view baseLink, const GeoPoint& point, const std::optional<std::string>& name);

// The region of a WGS-84 point, tested in the order korea, japan, china, europe, russia.
MapAppRegion mapAppRegionOf(const GeoPoint& point);

}  // namespace orvane::common::geo
