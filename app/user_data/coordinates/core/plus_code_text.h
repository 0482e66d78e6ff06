#pragma once

#include <optional>
#include <string_view>

#include "common/geo/china_datums.h"
#include "user_data/coordinates/core/parsed_coordinate.h"

namespace orvane::user_data {

// Open Location Codes ("plus codes") read from text. Letters are compared
// upper-cased, so lower-case codes are accepted. None of these throws.

// Whether the code follows the Open Location Code rules: exactly one "+", at
// an even index of at most 8, not alone and not followed by exactly one
// character; "0" padding only before a "+" at index 8, from an even index
// other than 0, without gaps, of even length and with nothing after the "+";
// every other character one of "23456789CFGHJMPQRVWX".
bool isPlusCodeValid(std::string_view code);

// A valid code whose "+" stands before index 8: it needs a reference point.
bool isShortPlusCode(std::string_view code);

// A valid code with the "+" at index 8 whose first digit is below 9 and
// second below 18 (within 90 and 180 degrees).
bool isFullPlusCode(std::string_view code);

// The centre of a full code's area (at most 15 digits used); none for any
// other code.
std::optional<common::LatLng> decodePlusCode(std::string_view code);

// A full code decoded; a short code completed with the leading digits of
// the reference point's code and moved by one cell where that brings it
// nearer the reference. None for a code that is neither.
std::optional<common::LatLng> recoverPlusCode(std::string_view code, double referenceLatitude,
                                              double referenceLongitude);

// A plus code typed as a place: only a text with "+"; of a text with a blank
// only its first piece is the code, and only a full code may be followed by
// other words. A short code needs both reference coordinates. The point must
// lie within -90..90 and -180..180; form "Plus code".
std::optional<ParsedCoordinate> readPlusCode(std::string_view text, std::optional<double> referenceLatitude,
                                             std::optional<double> referenceLongitude);

}  // namespace orvane::user_data
