#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::viewfinder {

// How the lens fields show and read their numbers: the focal length in
// millimetres (the viewfinder's focal-length picker and the photo calculators)
// and the angles of view in degrees (the picker's horizontal, vertical and
// diagonal fields). Texts never depend on the process locale.

// Whole millimetres when the value lies within 0.05 of them (24.04 gives 24),
// else one decimal (24.05 gives 24.1).
std::string formatFocalLength(double millimetres);

// The text as a decimal number, when it is one and greater than 0; none for
// other text, 0, negative numbers and NaN. Blanks around the number are
// ignored, as a typed field may carry them.
std::optional<double> parsePositiveNumber(std::string_view text);

// One decimal from 10°, two from 1°, three below (and for NaN), without
// trailing zeros or a bare trailing point (63.40 gives 63.4, 45.0 gives 45).
std::string formatAngle(double degrees);

}  // namespace orvane::viewfinder
