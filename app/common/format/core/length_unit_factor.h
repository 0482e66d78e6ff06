#pragma once

#include <string_view>

namespace orvane::common::inline format {

// Metres per unit of a typed length unit (already trimmed and lower-cased):
// "mm", "cm", "km", "in"/"in."/"inch"/"inches"/the double quote,
// "ft"/"ft."/"foot"/"feet"/the apostrophe, "yd"/"yard"/"yards",
// "mi"/"mile"/"miles"; 1 for any other word, "m" and the empty text included.
double lengthUnitFactor(std::string_view unit);

}  // namespace orvane::common::format
