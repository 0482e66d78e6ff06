#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// Compares the lower-cased texts by code units: <0, 0 or >0. The name order
// of the lists and the tag order.
int compareTitles(std::string_view a, std::string_view b);

// The tags of a tag text: split on runs of new lines, commas and semicolons,
// trimmed, empty pieces and exact duplicates dropped, in compareTitles order.
std::vector<std::string> splitTags(std::optional<std::string_view> text);

// A byte count as the lists show it: "512 B", "1.5 KB", "20 KB", "3.0 MB"
// (one decimal below 10, none above).
std::string formatByteSize(std::int64_t bytes);

}  // namespace orvane::user_data
