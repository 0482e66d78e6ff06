#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::user_data {

// The aircraft-length entry of a flight track: lengths are kept in metres and
// typed in feet in the US unit system.

inline constexpr double kFeetPerMetre = 3.280839895;

// The field's first text: the stored length in the unit with one decimal,
// empty when none is stored.
std::string aircraftLengthFieldText(std::optional<double> lengthMetres, bool feet);

// The field's trimmed text as metres: 0 when it is not a number.
double aircraftLengthFromField(std::string_view text, bool feet);

// What the index stores for an entered length: none (the aircraft type's
// length applies) when it is not above 0.
std::optional<double> storedAircraftLength(double lengthMetres);

}  // namespace orvane::user_data
