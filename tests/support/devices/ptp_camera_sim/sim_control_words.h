#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::testing::devices {

// The words of one control line, split at blanks.
std::vector<std::string> splitControlWords(const std::string& line);
// Word `index` as a number ("0x" for hexadecimal); throws
// std::invalid_argument naming the word when it is missing or no number.
std::int64_t controlNumber(const std::vector<std::string>& words, std::size_t index);
// Word `index` as a comma-separated list of numbers (empty for "-").
std::vector<std::int64_t> controlNumberList(const std::vector<std::string>& words, std::size_t index);

}  // namespace orvane::testing::devices
