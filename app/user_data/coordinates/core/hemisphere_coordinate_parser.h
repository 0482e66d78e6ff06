#pragma once

#include <optional>
#include <string_view>

#include "user_data/coordinates/core/parsed_coordinate.h"

namespace orvane::user_data {

// Reads a latitude/longitude pair typed as two numbers: hemisphere letters at
// either end of each, in either order, decimal or degree-minute-second, with
// decimal commas ("46,5, 7,25"), optionally after a datum prefix "g:" (GCJ-02,
// also "g" straight before a sign or digit), "w:" (WGS-84) or "b:" (BD-09,
// answered converted to GCJ-02); the colon may be full-width. Without letters
// the first number is the longitude only when it alone exceeds 90.
// The caller has already removed enclosing brackets and replaced special
// spaces, the full-width comma and the minus sign with their plain forms.
// Answers none when the text is not such a pair or lies out of range.
std::optional<ParsedCoordinate> parseHemisphereCoordinate(std::string_view text);

}  // namespace orvane::user_data
