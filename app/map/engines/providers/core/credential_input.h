#pragma once

#include <string>
#include <string_view>

namespace orvane::map {

// A pasted query fragment of one parameter ("?key=abc", "&token=abc",
// "key=abc") becomes its value alone; any other text is returned unchanged.
// The name starts with a letter and goes on with letters, digits or "_"; the
// value is not empty and holds no "=" or "&".
std::string normaliseCredentialInput(std::string_view text);

// Whether a key can go into a web page's script: not blank, with no
// whitespace and no square, curly, round or angle bracket.
bool isPlausibleWebKey(std::string_view key);

// Whether a text has the shape of an encryption seed: three to six groups of
// 4 to 8 ASCII letters or digits joined by "-".
bool hasCredentialSeedShape(std::string_view text);

// Whether a key field's text looks like the encryption seed: trimmed and not
// empty, and equal to the stored seed (trimmed, any letter case) or of the
// seed's shape.
bool looksLikeCredentialSeed(std::string_view fieldText, std::string_view storedSeed);

// The text without leading and trailing whitespace.
std::string trimCredentialText(std::string_view text);

}  // namespace orvane::map
