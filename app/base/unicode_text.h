#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::base {

// Small Unicode text helpers over UTF-8, on the character data of
// generated/unicode_tables.cpp. Bytes that are not well-formed UTF-8 read as
// U+FFFD, one per byte.

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code
// points above U+10FFFF).
bool isValidUtf8(std::string_view text);

// The code points of `text`.
std::u32string decodeUtf8(std::string_view text);

// Appends the UTF-8 form of `codePoint` (U+FFFD for a surrogate or a value
// above U+10FFFF).
void appendUtf8(std::string& out, char32_t codePoint);

// Whether the code point is a letter or a number (general categories L and N).
bool isLetterOrNumber(char32_t codePoint);

// The simple lower-case mapping of a code point (itself when it has none).
char32_t lowerCaseCodePoint(char32_t codePoint);

// `text` in lower case, code point by code point; U+0130 (capital I with dot)
// becomes "i" and a combining dot above, as in the full mapping.
std::string lowerCaseText(std::string_view text);

// The length of `text` in UTF-16 code units.
std::size_t utf16Length(std::string_view text);

// The code point that ends just before byte `offset` of `text` (the start of
// a code point), or none at the start.
std::optional<char32_t> codePointBefore(std::string_view text, std::size_t offset);

}  // namespace orvane::base
