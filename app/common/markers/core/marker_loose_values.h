#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::common::inline markers {

// The lenient readers of loose marker JSON: values from the store, from files
// of other applications and from the backend come as texts with units, flags
// as texts or numbers, lists as texts. None of them fails. Each reads both
// JSON flavours (nlohmann::json and nlohmann::ordered_json).

// The rating attribute names by position 0 to 5 (legacy keys "r1" to "r6").
inline constexpr std::array<std::string_view, 6> kMarkerRatingAttributes{"scenic", "photographic", "road",
                                                                          "trail",  "protection",   "permit"};

// An integer as it is; any other number truncated toward zero; a text trimmed
// and parsed as a decimal integer; none for anything else.
template <class Json>
std::optional<std::int64_t> readLooseInt(const Json& value);

// A boolean as it is; a number: true when not 0; a text: true when its lower
// case is exactly "true" or it is exactly "1" (no trimming); else false.
template <class Json>
bool readLooseFlag(const Json& value);

// A list: every entry that is not null, as text and trimmed, kept when not
// empty. A text: split at every run of line feeds, commas and semicolons, each
// piece trimmed, empty pieces dropped. Anything else: no texts.
template <class Json>
std::vector<std::string> parseStringList(const Json& value);

// Rating `position` (0 to 5) of marker data: the attribute key, else entry
// `position` of a long enough "ratings" list, else "r<position+1>", else
// "rating<position>", else "rating<position+1>", read with readLooseInt;
// 0 when that gives none.
template <class Json>
int readMarkerRating(const Json& data, int position);

}  // namespace orvane::common::markers
