#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "user_data/coordinates/core/parsed_coordinate.h"

namespace orvane::user_data {

// The search box's side of coordinate reading: which texts are worth the
// full parse, every coordinate of a pasted list with the names around it,
// and the display text of a recognised point.

// A cheap test that rules out texts that cannot be a coordinate (a place
// name without digits, three bare numbers, ...), so that the full reader
// runs only on candidates. A decimal pair inside (), [] or {} is one.
bool looksLikeCoordinate(std::string_view text);

// A coordinate found in a line, with the byte range of its text.
struct LineCoordinate {
  ParsedCoordinate coordinate{};
  std::size_t start = 0;
  std::size_t end = 0;
};

// Every decimal or degree pair and every full plus code of one line, sorted
// by start. A plus code overlapping a pair already found is left out.
std::vector<LineCoordinate> findCoordinatesInLine(std::string_view line);

// A coordinate of a pasted text and the name that goes with it (may be
// empty).
struct NamedCoordinate {
  std::string name{};
  ParsedCoordinate coordinate{};
};

// Every coordinate of the text, line by line, each named from the text
// before it, or, when the line has none there, from the text after it; the
// first of a line without a name of its own takes the last non-blank line
// without coordinates above it. Names lose list numbering ("3) ") and the
// separators around them.
std::vector<NamedCoordinate> extractCoordinatesFromText(std::string_view text);

// "33.5000°S, 151.2500°E": each value's absolute value with its decimals (4
// when none, at most 20), "°" and its hemisphere letter (N/E for 0 and
// above, S/W otherwise, also for a value that is not a number).
std::string formatLatLngText(double latitude, double longitude, std::optional<int> latitudeDecimals = std::nullopt,
                             std::optional<int> longitudeDecimals = std::nullopt);

// A short plus code and the place name after it ("9G8F+6X Zürich"): the code
// before the first white space and the trimmed rest; none unless the rest is
// not empty and the code is a short plus code.
std::optional<std::pair<std::string, std::string>> splitCodeAndPlace(std::string_view text);

// The full plus code nearest to the reference point completed from `code`
// (a full code decodes directly), labelled "Plus code" without decimals;
// none for an invalid code or a centre out of range.
std::optional<ParsedCoordinate> plusCodeNear(std::string_view code, double latitude, double longitude);

// The subtitle of a coordinate result: the coordinates word alone, or with
// " · " and the notation label.
std::string coordinateSubtitle(std::string_view coordinatesWord, std::string_view label);

}  // namespace orvane::user_data
