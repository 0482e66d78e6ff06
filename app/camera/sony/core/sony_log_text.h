#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvane::camera {

// Texts of the Sony driver's log lines.

// "none" for none, "[0]" for an empty list, "[n] a b c d … x y z" for more
// than 8 entries, else "[n] " and every entry (decimal, blank-separated).
std::string describeChoiceList(const std::optional<std::vector<std::int64_t>>& list);

// The first `n` bytes as two-digit lowercase hex joined by a blank.
std::string hexHead(std::span<const std::uint8_t> bytes, std::size_t n);

// "0x" and lowercase hex without leading zeros.
std::string sonyHex(std::uint64_t value);

}  // namespace orvane::camera
