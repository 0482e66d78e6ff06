#pragma once

#include <optional>
#include <string>

namespace orvane::common::inline geo {

// UTM text of a point (degrees, WGS-84): zone number and latitude band, a
// space, the easting (6 digits) and northing (7 digits) in whole metres:
// "10S 551130 4180998". Standard 6° zones without the Norway and Svalbard
// exceptions; a northing south of the equator carries the 10,000 km false
// northing. None below -80 or above 84 degrees latitude.
std::optional<std::string> formatUtm(double latitude, double longitude);

// MGRS text of a point: zone and band, a space, the two letters of the 100 km
// square, a space, easting and northing within the square (5 digits each,
// separated by a space): "10S EG 51130 80998". None outside -80..84 latitude.
std::optional<std::string> formatMgrs(double latitude, double longitude);

}  // namespace orvane::common::geo
