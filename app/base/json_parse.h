#pragma once

#include <cstddef>
#include <istream>
#include <nlohmann/json.hpp>
#include <string_view>

namespace orvane::base {

// The one way this application reads JSON text: nlohmann's parser with a
// limit on nesting. Copying, printing, comparing and walking a decoded value
// recurse once per level, so a text from outside nested tens of thousands of
// levels deep would overflow the stack wherever it is used; real documents
// stay far below the limit.

// How deep arrays and objects may nest ("[[1]]" is two levels).
inline constexpr std::size_t kMaxJsonNesting = 128;

// The value of a whole JSON text (Json is nlohmann::json or, where key order
// matters, nlohmann::ordered_json). Throws nlohmann::json::parse_error with
// its reason for a text that is no JSON, nests deeper than kMaxJsonNesting or
// holds a number beyond the range of a double.
template <class Json = nlohmann::json>
Json parseJson(std::string_view text);

// As parseJson, but answers a discarded value (is_discarded()) where
// parseJson throws.
template <class Json = nlohmann::json>
Json parseJsonOrDiscarded(std::string_view text);

// Hands the events of a whole JSON text to `handler` as nlohmann's parser
// reads them, for readers that keep only part of a large text instead of
// building its whole value. Refuses, like parseJson, a text that nests deeper
// than kMaxJsonNesting. For a text it cannot read the handler's parse_error
// gets the nlohmann::json::parse_error parseJson would throw. Returns false
// for a text that is no JSON or when the handler stopped the walk.
bool walkJson(std::string_view text, nlohmann::json_sax<nlohmann::json>& handler);

// As walkJson over a text, for a text read from `input` as the parser goes,
// so that it is never held whole; byte positions count from the stream's
// current position. A stream that fails while read ends the text there.
bool walkJson(std::istream& input, nlohmann::json_sax<nlohmann::json>& handler);

extern template nlohmann::json parseJson<nlohmann::json>(std::string_view);
extern template nlohmann::ordered_json parseJson<nlohmann::ordered_json>(std::string_view);
extern template nlohmann::json parseJsonOrDiscarded<nlohmann::json>(std::string_view);
extern template nlohmann::ordered_json parseJsonOrDiscarded<nlohmann::ordered_json>(std::string_view);

}  // namespace orvane::base
