#pragma once

#include <optional>
#include <string>

namespace orvane::user_data {

// The distance bands of the marker list's nearby groups: 0 up to 1 unit,
// 1 to 5, 5 to 25, 25 to 100 (upper bounds inclusive), 4 beyond; none for an
// infinite or NaN distance. `unitMetres` is 1000 or 1609.344.
std::optional<int> markerDistanceBand(double metres, double unitMetres);

// The untranslated label of bands 1 to 3: lower bound, en dash, upper bound,
// a space and the unit ("1–5 km"); empty for other bands.
std::string markerDistanceRangeLabel(int band, const std::string& unit);

}  // namespace orvane::user_data
