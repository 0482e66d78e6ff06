#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace orvane::common::inline lists {

// A list page keeps at most this many past searches.
inline constexpr std::size_t kSearchHistoryLength = 12;

// ASCII lower case; other bytes (UTF-8 sequences) stay as they are.
std::string lowerCased(std::string text);

// The history after committing `text`: the trimmed text first, older entries
// equal to it ignoring case (after `fold`, ASCII lower case by default)
// removed, at most kSearchHistoryLength entries. A text that is empty after
// trimming leaves the history as it is.
std::vector<std::string> commitSearchHistory(
    std::vector<std::string> history, const std::string& text,
    const std::function<std::string(const std::string&)>& fold = [](const std::string& s) { return lowerCased(s); });

// The text without leading and trailing white space.
std::string trimmed(const std::string& text);

}  // namespace orvane::common::lists
