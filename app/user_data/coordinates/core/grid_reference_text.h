#pragma once

#include <optional>
#include <string_view>

#include "common/geo/china_datums.h"
#include "user_data/coordinates/core/parsed_coordinate.h"

namespace orvane::user_data {

// Readers of the grid and code forms of a place text. Each takes the
// normalised text of parseCoordinateText, answers none for anything it does
// not read, never throws, and gives only points within -90..90 and -180..180.

// An Open Location Code: a full code (8 digits before "+"; words after a
// space ignored) decoded to its area's centre, or a short code completed from
// the reference point (none without one). Label "Plus code".
std::optional<ParsedCoordinate> parsePlusCodeText(std::string_view text, std::optional<double> referenceLatitude,
                                                  std::optional<double> referenceLongitude);

// Whether the text (any case) is a valid Open Location Code whose "+"
// stands before position 8, i.e. a short code that needs a reference point.
bool isShortPlusCode(std::string_view text);

// A Maidenhead locator of 2 to 8 pairs ("JN47", "JN47pi", "JN47pi22ab"):
// the centre of its last cell. Label "Maidenhead".
std::optional<ParsedCoordinate> parseMaidenheadLocator(std::string_view text);

// An MGRS reference ("32T MN 12345 67890", spaces anywhere): the centre of
// its square at the given precision, WGS-84. Checked only against its band.
std::optional<common::LatLng> parseMgrsText(std::string_view text);

// A UTM reference: zone and band together or apart, easting (optional "E"
// or "mE"), northing (optional "N" or "mN"), any case. Label "UTM".
std::optional<ParsedCoordinate> parseUtmText(std::string_view text);

// The inverse transverse Mercator projection of the UTM grid on WGS-84
// (series after Snyder, "Map Projections: A Working Manual", 1987, §8):
// easting and northing in metres (false easting and, south of the equator,
// false northing included). None for a zone outside 1..60 or a result out of
// range.
std::optional<common::LatLng> utmToLatLng(bool northern, int zone, double easting, double northing);

// A "K" code ("k:" then 9 characters of the 34-symbol alphabet), a GCJ-02
// point given in WGS-84. Label "K".
std::optional<ParsedCoordinate> parseKCode(std::string_view text);

}  // namespace orvane::user_data
