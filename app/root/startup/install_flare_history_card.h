#pragma once

namespace orvane::root {

// The page factory of the flare history card ("history_flare").
void installFlareHistoryCard();

}  // namespace orvane::root
