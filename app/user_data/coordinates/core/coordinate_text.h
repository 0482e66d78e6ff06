#pragma once

#include <optional>
#include <string_view>

#include "common/geo/geo_point.h"
#include "user_data/coordinates/core/parsed_coordinate.h"

namespace orvane::user_data {

// The one reader of a place typed or pasted anywhere. After trimming, one
// enclosing pair of (), [] or {} is removed, special spaces become spaces,
// the full-width comma a comma and the minus sign "-"; then the forms are
// tried in this order: a prefixed decimal pair, a plus code (a short one
// completed from the reference point), a Maidenhead locator, MGRS, UTM, a
// "K" code and the plain pair of hemisphere letters and degrees, minutes and
// seconds. The first that reads gives a WGS-84 point and its form
// (none for a plain pair). None for any other text; never throws.
std::optional<ParsedCoordinate> parseCoordinateText(std::string_view text,
                                                    std::optional<double> referenceLatitude = std::nullopt,
                                                    std::optional<double> referenceLongitude = std::nullopt);

// parseCoordinateText without reference point, as a plain point.
std::optional<common::GeoPoint> parseCoordinatePoint(std::string_view text);

// Reads a typed "latitude, longitude" pair of the coordinate entry fields: optionally inside parentheses or
// square brackets, the two values parted by a comma or a semicolon (or, when
// neither is there, after the hemisphere letter that ends the latitude),
// each a plain number or degrees, minutes and seconds as parseCoordinateNumber
// reads them. An empty value takes its default. Answers none when a value
// does not read, is not finite, or lies outside -90..90 (latitude) or
// -180..180 (longitude).
std::optional<common::GeoPoint> parseCoordinateEntryText(std::string_view text, double defaultLatitude,
                                                         double defaultLongitude);

// The point of the two fields of a coordinate entry: none when either is
// blank; else the fields read as "latitude, longitude", and when that does not
// read, the other way round (so values typed in the wrong order still give
// the point). Empty values take the initial point's coordinates.
std::optional<common::GeoPoint> parseCoordinateFields(std::string_view latitudeText, std::string_view longitudeText,
                                                      const common::GeoPoint& initial);

}  // namespace orvane::user_data
