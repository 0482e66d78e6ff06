#pragma once

#include <optional>
#include <regex>
#include <string_view>
#include <utility>

namespace orvane::user_data {

// The patterns that the coordinate text readers share (ECMAScript regular
// expressions; case-sensitive unless said otherwise).

// The separators between degrees, minutes and seconds.
inline constexpr std::string_view angleSeparatorPattern = "[ _:,;]";
// The degree, minute and second marks: ° ' " ′ ″ ’ ” (UTF-8, so as an
// alternation rather than a class of bytes).
inline constexpr std::string_view angleMarkPattern =
    "(?:\xC2\xB0|'|\"|\xE2\x80\xB2|\xE2\x80\xB3|\xE2\x80\x99|\xE2\x80\x9D)";
// The GCJ-02 datum prefix, to be matched case-insensitively: "g" followed by
// an ASCII or full-width colon and optional white space, or directly by a
// sign or a digit (also the minus sign); the match ends where the
// coordinates begin.
inline constexpr std::string_view gcjPrefixPattern = "^g(?:(?::|\xEF\xBC\x9A)\\s*|(?=[+\\-\\d]|\xE2\x88\x92))";
// One UTM latitude band letter (C to X without I and O).
inline constexpr std::string_view utmBandPattern = "^[C-HJ-NP-X]$";
// A Maidenhead locator of 4, 6, 8, 10 or 12 characters.
inline constexpr std::string_view maidenheadPattern = "^[A-R]{2}\\d{2}([A-X]{2}(\\d{2}([A-X]{2}(\\d{2})?)?)?)?$";
// An MGRS reference without blanks: zone, band, column letter, row letter,
// digits.
inline constexpr std::string_view mgrsPattern = "^(\\d{1,2})([A-Z])([A-Z])([A-Z])(\\d*)$";

// A compiled pattern: static, so each is built once.
const std::regex& coordinatePattern(std::string_view pattern, bool ignoreCase = false);

// The text without the characters of code 32 or lower, "," and ";" at both
// ends.
std::string_view trimCoordinateEdges(std::string_view text);

// Splits the text at every match of the letter pattern; trailing empty pieces
// are dropped and exactly two pieces must remain, else none. The result is
// the first piece and the rest of the text after it, so the second part
// keeps the letter that parted them ("E 7.5 N 45.2" at [NS]: "E 7.5 " and
// "N 45.2"). Both parts view the given text.
std::optional<std::pair<std::string_view, std::string_view>> splitBeforeLetter(std::string_view text,
                                                                               const std::regex& letterPattern);

// Splits as splitBeforeLetter; the result is the text up to where the second
// piece stands (looked for from the first piece's length on) and the second
// piece, so the first part keeps its letter ("45.2N 7.5E" at [NS]: "45.2N"
// and " 7.5E"). None when the second piece is not found.
std::optional<std::pair<std::string_view, std::string_view>> splitAfterLetter(std::string_view text,
                                                                              const std::regex& letterPattern);

}  // namespace orvane::user_data
