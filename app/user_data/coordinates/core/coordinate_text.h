#pragma once

#include <optional>
#include <string_view>

#include "common/geo/geo_point.h"

namespace orvane::user_data {

// Reads a typed "latitude, longitude" pair: optionally inside parentheses or
// square brackets, the two values parted by a comma or a semicolon (or, when
// neither is there, after the hemisphere letter that ends the latitude),
// each a plain number or degrees, minutes and seconds as parseCoordinateNumber
// reads them. An empty value takes its default. Answers none when a value
// does not read, is not finite, or lies outside -90..90 (latitude) or
// -180..180 (longitude).
std::optional<common::GeoPoint> parseCoordinateText(std::string_view text, double defaultLatitude,
                                                    double defaultLongitude);

// The point of the two fields of a coordinate entry: none when either is
// blank; else the fields read as "latitude, longitude", and when that does not
// read, the other way round (so values typed in the wrong order still give
// the point). Empty values take the initial point's coordinates.
std::optional<common::GeoPoint> parseCoordinateFields(std::string_view latitudeText, std::string_view longitudeText,
                                                      const common::GeoPoint& initial);

}  // namespace orvane::user_data
