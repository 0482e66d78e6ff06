#pragma once

#include <optional>
#include <string_view>

#include "user_data/coordinates/core/parsed_coordinate.h"

namespace orvane::user_data {

// One number of a typed pair: its value (negative with S or W), its
// hemisphere letter (N, S, E, W or 0) and the digits typed after its point.
struct CoordinateComponent {
  double value = 0;
  char letter = 0;
  int decimals = 0;
};

// Reads one number of a pair: a signed decimal ("^[+-]?\d+(\.\d*)?$") with
// an optional hemisphere letter before and/or after it, in either case; none
// when the two letters differ ("N48.8E") or the rest is no such decimal.
std::optional<CoordinateComponent> parseCoordinateComponent(std::string_view text);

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
