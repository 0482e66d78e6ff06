#pragma once

#include <string>
#include <string_view>

namespace orvane::home {

// Comparison keys of place names (UTF-8), so that 'Zürich', 'Zurich' and
// 'ZURICH', or '黄山风景区' and '黄山', name one place.

// `text` lower-cased with every code point that is not a letter or a number
// removed (spaces, punctuation, symbols, combining marks).
std::string compactPlaceName(std::string_view text);

// compactPlaceName, then common Latin diacritics and ligatures spelt out in
// plain letters ('ß' -> "ss"), then, for a name with a Han character, one
// trailing Chinese administrative or scenic-area suffix removed when at least
// two UTF-16 units remain before it.
std::string foldPlaceName(std::string_view text);

// Whether `text` holds a CJK ideograph (U+3400-U+4DBF, U+4E00-U+9FFF,
// U+F900-U+FAFF).
bool containsHanCharacter(std::string_view text);

}  // namespace orvane::home
