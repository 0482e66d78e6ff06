#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace orvane::aerospace {

// The regular grid under a transit map's cells: cell rows are indexed from
// the south-west corner, with longitudes unwrapped around the first row so a
// grid that crosses the antimeridian stays contiguous.
struct PlumeGridFrame {
  double lat0 = 0;
  double lng0 = 0;
  double ref = 0;  // the first row's longitude, the unwrapping centre

  static double wrapLongitude(double lng) {
    double shifted = std::fmod(lng + 540.0, 360.0);
    if (shifted < 0) shifted += 360.0;
    return shifted - 180.0;
  }
  static long roundIndex(double value) { return std::lround(value); }  // half away from zero

  // Rows are [latitude, longitude, ...]; none for no rows.
  template <typename Row>
  static std::optional<PlumeGridFrame> of(const std::vector<Row>& rows) {
    if (rows.empty()) return std::nullopt;
    const double ref = rows.front()[1];
    PlumeGridFrame frame{rows.front()[0], unwrap(rows.front()[1], ref), ref};
    for (const Row& row : rows) {
      frame.lat0 = std::min(frame.lat0, row[0]);
      frame.lng0 = std::min(frame.lng0, unwrap(row[1], ref));
    }
    return frame;
  }

  static double unwrap(double lng, double ref) { return wrapLongitude(lng - ref) + ref; }

  long rowIndex(double lat, double step) const { return roundIndex((lat - lat0) / step); }
  long columnIndex(double lng, double step) const { return roundIndex((unwrap(lng, ref) - lng0) / step); }
  double latitudeAt(double x, double spacing) const { return lat0 + x * spacing; }
  double longitudeAt(double y, double spacing) const { return wrapLongitude(lng0 + y * spacing); }
};

}  // namespace orvane::aerospace
