#pragma once

#include <string>

#include "common/settings/display_setting_types.h"

namespace orvane::common::inline format {

// A latitude and longitude (degrees) in a coordinate format: plus code, UTM or
// MGRS as one text (falling back to the decimal form with hemisphere letters
// beyond their latitudes, -80..84); otherwise each coordinate alone, latitude
// first, joined by the separator: "37.774900°N, 122.419400°W" (decimal),
// "37.774900, -122.419400" (decimalPlain), DMS and DDM with letters. `decimals`
// applies to the two decimal forms.
std::string formatCoordinatesAs(CoordinateFormat format, int decimals, double latitude, double longitude,
                                const std::string& separator = ", ");

// A latitude and longitude (degrees) in the coordinate format the user chose
// (DisplaySettings), as formatCoordinatesAs writes it.
std::string formatCoordinatePair(double latitude, double longitude, int decimals = 4,
                                 const std::string& separator = ", ");

// One coordinate (degrees) in the user's coordinate format: 4 decimals with
// the hemisphere letter (decimal and the grid formats, which need both
// coordinates), the signed number with 4 decimals (decimalPlain), or DMS and
// DDM with the letter. Latitudes take N/S, longitudes E/W.
std::string formatLatitudeText(double latitude);
std::string formatLongitudeText(double longitude);

// The sample shown beside a coordinate format's choice: latitude 37.7749,
// longitude -122.4194 with 6 decimals.
std::string coordinateFormatExample(CoordinateFormat format);

}  // namespace orvane::common::format
