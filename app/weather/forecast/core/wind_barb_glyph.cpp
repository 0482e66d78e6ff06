/*
 * Splits a wind speed into the largest strokes first, moving along the staff as it places them.
 */
#include "weather/forecast/core/wind_barb_glyph.h"

#include <cmath>

namespace orvane::weather {

WindBarbGlyph windBarbGlyph(double speedKmh) {
  WindBarbGlyph glyph;
  // A knot is 1.852 km/h: 120 km/h is 64.8 kt, so n is 13 and the 65 kt become one pennant, one
  // barb and a half barb.
  const long n = std::lround(speedKmh / 1.852 / 5);
  if (n == 0) {
    glyph.calm = true;
    return glyph;
  }
  long knots = 5 * n;
  double y = -20;
  while (knots >= 50) {
    glyph.pennants.push_back({common::PlanePoint{0, y}, {8, y + 4}, {0, y + 7}});
    y += 7;
    knots -= 50;
  }
  while (knots >= 10) {
    glyph.barbs.push_back({{0, y}, {8, y + 4}});
    y += 4;
    knots -= 10;
  }
  if (knots >= 5) glyph.barbs.push_back({{0, y}, {4, y + 2}});
  return glyph;
}

}  // namespace orvane::weather
