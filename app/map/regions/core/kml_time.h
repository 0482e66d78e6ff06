#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvane::map {

// A KML time (TimeStamp "when", TimeSpan "begin"/"end") as ms since the epoch,
// UTC: "2024" is that year's start, "2024-05" that month's; a time without a
// zone is read as UTC. None for empty or unreadable text.
std::optional<std::int64_t> parseKmlTime(std::string_view text);

}  // namespace orvane::map
