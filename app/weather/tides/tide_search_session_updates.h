#pragma once

#include <functional>
#include <vector>

#include "weather/tides/tide_search_session.h"

namespace orvane::weather {

// The tide search pages' two changes of the shared session.

// Runs `mutation` on the session, notifies its listeners and stores it.
void updateTideSearchSession(const std::function<void(TideSearchSession&)>& mutation);

// Stores the hits of a search run: `searched` becomes true and the selection
// stays on the first new hit at exactly the time of the hit selected before
// (none when there is none, or when nothing was selected); notifies and
// stores.
void setTideSearchResults(std::vector<TideSearchHit> hits);

}  // namespace orvane::weather
