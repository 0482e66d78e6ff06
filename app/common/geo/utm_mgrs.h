#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::common::inline geo {

// A point in the Universal Transverse Mercator grid (WGS-84).
struct UtmPosition {
  double easting = 0;   // metres, the 500 km false easting included
  bool isNorth = true;  // latitude 0 and above
  double northing = 0;  // metres, the 10,000 km false northing included south of the equator
  int zone = 1;         // 1-60

  friend bool operator==(const UtmPosition&, const UtmPosition&) = default;
};

// The forward UTM projection of a point (degrees): zone floor((lng + 180) / 6)
// + 1, limited to 1..60, so 180° lies in zone 60; the Norway and Svalbard
// exceptions are not applied. Transverse Mercator series to the sixth power
// of A. Finite coordinates only.
UtmPosition utmPosition(double latitude, double longitude);

// The latitude band letter of the grid formats: "X" from 72° up, else
// "CDEFGHJKLMNPQRSTUVWX" by 8° from -80°, the ends extended.
char utmBandLetter(double latitude);

// Whether a latitude band letter (as "N" or "X") lies north of the equator:
// the band occurs in "NPQRSTUVWX". An empty band is not northern.
bool isNorthernBand(std::string_view band);

// UTM text of a point (degrees): zone number and band letter, a space, the
// easting (6 digits) and northing (7 digits) rounded to whole metres:
// "10S 551131 4180999". None below -80 or above 84 degrees latitude, or for a
// coordinate that is not finite.
std::optional<std::string> formatUtm(double latitude, double longitude);

// MGRS text of a point to the metre: zone and band, a space, the two letters
// of the 100 km square, a space, easting and northing within the square (5
// digits each, truncated, not rounded): "10S EG 51130 80998". None where
// formatUtm gives none, and where the easting lies outside the zone's eight
// 100 km columns.
std::optional<std::string> formatMgrs(double latitude, double longitude);

}  // namespace orvane::common::geo
