#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "base/wall_clock.h"

namespace orvane::map {

// A link's time text read as either an instant (milliseconds since the
// epoch: all digits, or ISO-8601 with a zone such as "Z" or "+02:00") or a
// wall-clock reading of some zone (ISO-8601 without a zone, which the
// planning place's zone resolves). None for any other text.
using LinkTimeText = std::variant<std::int64_t, base::WallClock>;
std::optional<LinkTimeText> readLinkTimeText(std::string_view text);

}  // namespace orvane::map
