#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::user_data {

// The texts the marker editor's fields hold for numbers, and their reading.

// Feet in one metre, for the length fields under US customary units.
inline constexpr double kFeetPerMetre = 3.280839895;

// A coordinate (degrees) as its input field shows it: 6 decimals without
// trailing zeros and a bare point (12 for 12.0, 47.25, -0 for -0.0000004).
std::string formatCoordinateInput(double degrees);

// A model rotation (degrees) taken into [0, 360).
double normalizedModelRotation(double degrees);

// A model rotation as its field shows it: rounded to the nearest whole degree
// (halves away from zero), taken modulo 360 into 0..359 (359.6 gives 0).
std::string formatRotation(double degrees);

// A length (metres) as its field shows it: empty for none; else metres, or
// feet under US customary units, with at most 2 decimals (3.048 m in feet: 10).
std::string formatLengthInput(std::optional<double> metres, bool usFeet);

// A length field's text read as metres: the trimmed text as a decimal
// number (feet under US customary units); none when it does not read.
std::optional<double> parseLengthField(std::string_view text, bool usFeet);

// The text a length field should take for `metres`, or none when it is to be
// left as it is: its own text reads within 0.01 m of the value (the user's
// spelling survives), or it already holds exactly the value's text.
std::optional<std::string> syncedLengthFieldText(std::string_view current, std::optional<double> metres,
                                                 bool usFeet);

}  // namespace orvane::user_data
