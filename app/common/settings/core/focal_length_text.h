#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::common::inline settings {

// A focal length (mm) as the entry field shows it: whole millimetres unless
// it lies 0.05 mm or more off them, then one decimal (50.02 → "50",
// 50.3 → "50.3").
std::string formatFocalLength(double focalLengthMm);

// An angle of view (degrees) with 1 decimal from 10°, 2 from 1°, else 3,
// trailing zeros and a bare point removed (84.0 → "84", 0.500 → "0.5").
std::string formatAngleOfView(double degrees);

// The decimal number a typed text holds (blanks around it allowed), none for
// any other text.
std::optional<double> parseDecimalEntry(std::string_view text);

}  // namespace orvane::common::inline settings
