#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// The rules of the marker editor's tag editor: the selected tags (in the order
// of adding) and the known tags of all the user's markers (kept sorted).

// At most this many suggestions are offered.
inline constexpr std::size_t kMaxTagSuggestions = 12;

// A typed tag made usable: every "," a blank, each run of white space one
// blank, trimmed ("Sunset,  beach " gives "Sunset beach").
std::string normalizeTagText(std::string_view text);

// ASCII lower case, the form tags are compared and sorted in.
std::string lowerTagText(std::string_view text);

// Sorts tags by their lower-case forms (stable, so equal forms keep their order).
void sortTagsCaseInsensitively(std::vector<std::string>& tags);

// The known tags to suggest for the input: in their order, without those equal
// to a selected tag ignoring case; with a non-empty typed text (trimmed, lower
// case) only those whose lower-case form contains it; the first 12.
std::vector<std::string> tagSuggestions(const std::vector<std::string>& known, const std::vector<std::string>& selected,
                                        std::string_view input);

// Adds the normalised `text`: false (nothing changes) when it is empty; else
// appended to `selected` when no selected tag equals it ignoring case, and to
// `known` (sorted again) when no known tag does; true (the input is cleared).
bool addTag(std::vector<std::string>& selected, std::vector<std::string>& known, std::string_view text);

// Removes the first selected tag equal to `tag` exactly; whether one went.
bool removeTag(std::vector<std::string>& selected, std::string_view tag);

}  // namespace orvane::user_data
