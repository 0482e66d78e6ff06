#pragma once

#include <optional>
#include <string>

#include "l10n/generated/cards_messages.h"

namespace orvane::planning {

// What an interval between frames suits, for the whole-second intervals that
// have a hint (1, 3, 5, 10, 15, 30 and 60 s); none for any other value,
// fractional ones included.
std::optional<std::string> intervalHint(const l10n::cards::Messages& texts, double seconds);

}  // namespace orvane::planning
