#pragma once

#include <optional>
#include <string_view>

#include "common/geo/china_datums.h"
#include "user_data/coordinates/core/parsed_coordinate.h"

namespace orvane::user_data {

// Readers of the grid and code forms of a place text (plus codes: see
// plus_code_text.h). Each takes the normalised text of parseCoordinateText,
// answers none for anything it does not read, never throws, and gives only
// points within -90..90 and -180..180.

// A Maidenhead locator of 2 to 6 pairs ("JN58", "jn58td", "JN47pi22ab"):
// the centre of its last cell. Form "Maidenhead".
std::optional<ParsedCoordinate> readMaidenhead(std::string_view text);

// An MGRS reference ("33T WN 12345 67890", blanks anywhere): the centre of
// its square at the given precision (0 to 5 digit pairs), WGS-84; none when
// that centre lies more than a degree outside the band.
std::optional<common::LatLng> readMgrs(std::string_view text);

// A UTM reference of 3 or 4 pieces: zone and band together or apart,
// easting (optional "E" or "mE"), northing (optional "N" or "mN"), any
// case. Form "UTM".
std::optional<ParsedCoordinate> readUtm(std::string_view text);

// The inverse transverse Mercator projection of the UTM grid on WGS-84
// (series after Snyder, "Map Projections: A Working Manual", 1987, §8):
// easting and northing in metres (false easting and, south of the equator,
// false northing included). None for a zone outside 1..60 or a result out of
// range.
std::optional<common::LatLng> utmToLatLng(bool northern, int zone, double easting, double northing);

// A "k:" code ("k:" or "k：" then 9 characters of the 34-symbol alphabet), a
// GCJ-02 point given in WGS-84. Form "K".
std::optional<ParsedCoordinate> readKCode(std::string_view text);

}  // namespace orvane::user_data
