#pragma once

#include <optional>
#include <string_view>

#include "user_data/coordinates/core/parsed_coordinate.h"

namespace orvane::user_data {

// Reads a pair of signed decimal numbers after an optional datum prefix:
// parted by exactly one comma (decimal commas "48,85, 2,29" count as one),
// or by blanks into exactly two tokens; each number may carry a hemisphere
// letter before and/or after it (the same one when both). Longitude first
// when the letters say so, or, without letters, when only the first value
// exceeds 90. The point is in WGS-84 (applyTextDatum) and, without a datum
// prefix or with "w:", carries the typed decimal counts. None for anything
// else or out of range; never throws. The text is normalised as
// parseCoordinateText does.
std::optional<ParsedCoordinate> parsePrefixedDecimalPair(std::string_view text);

}  // namespace orvane::user_data
