#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// The rules of the e-mail and username inputs of the account forms. Texts
// are UTF-8; lengths of e-mail parts count UTF-16 code units, as the input
// fields do.

// Full-width ASCII forms (U+FF01..U+FF5E) as ASCII, the ideographic space as
// a space; everything else unchanged.
std::string toHalfWidth(std::string_view text);

// The e-mail text as typed, made plain without trimming: toHalfWidth, then
// "＠" as "@" and "。", "．", "，", "," as ".". Every replacement keeps the
// text's length in UTF-16 code units.
std::string normalizeEmailCharacters(std::string_view text);

// normalizeEmailCharacters, trimmed, with the white space around "@" removed.
std::string normalizeEmailInput(std::string_view text);

// normalizeEmailInput with the domain lower-cased when the text holds exactly
// one "@" with text on both sides; otherwise normalizeEmailInput alone.
std::string normalizeEmailAddress(std::string_view text);

// Whether the normalised text is an address the backend can mail: under 255
// code units, no white space, one "@" inside, a local part under 65 code units
// without leading, trailing or doubled dots, and a dotted domain of valid
// labels.
bool isValidEmailAddress(std::string_view text);

// 1 to 63 characters of a-z, 0-9 and "-", not starting or ending with "-".
bool isValidDomainLabel(std::string_view label);

// At least 4 characters (code points) once trimmed.
bool isUsernameLongEnough(std::string_view text);

// The address with a misspelt provider domain corrected ("name@gmial.com" ->
// "name@gmail.com", "name@gmail.com." -> "name@gmail.com"), or none.
std::optional<std::string> suggestEmailCorrection(std::string_view text);

// The mail domains to offer for a UI language (language code, script code
// such as "Hant" or empty): the language's own providers first, then the
// common ones.
std::vector<std::string> emailDomainCandidates(std::string_view languageCode, std::string_view scriptCode = {});

// The candidates that continue the domain typed after the only "@" of the
// normalised text (all of them for an empty domain), in order; none without
// exactly one "@".
std::vector<std::string> emailDomainSuggestions(std::string_view text, const std::vector<std::string>& candidates);

// Edit distance with insertions, deletions and substitutions of cost 1.
std::size_t levenshteinDistance(std::string_view a, std::string_view b);

// Whether `a` and `b` differ only by two neighbouring characters swapped.
bool isAdjacentTransposition(std::string_view a, std::string_view b);

// The built-in mail-provider lists: the 31 common domains in the order they
// are offered, the 38 known ones.
const std::vector<std::string>& commonEmailDomains();
bool isKnownEmailDomain(std::string_view domain);

}  // namespace orvane::user_data
