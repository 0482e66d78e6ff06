#pragma once

#include <string_view>
#include <vector>

namespace orvane::base {

// The lines of `text`, split at "\n", "\r\n" and "\r", without the breaks; a
// break at the end leaves an empty last line, and an empty text is one empty line.
std::vector<std::string_view> splitLines(std::string_view text);

// The lines of `text`, split at "\n" only: a "\r" before it stays at the end
// of its line, so that joining the lines with "\n" gives the text back.
std::vector<std::string_view> splitAtLineFeeds(std::string_view text);

// The runs of non-blank characters of `line` (blank: space, tab, line feed,
// carriage return, form feed, vertical tab), in order.
std::vector<std::string_view> blankSeparatedTokens(std::string_view line);

}  // namespace orvane::base
