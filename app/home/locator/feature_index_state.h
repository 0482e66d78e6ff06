#pragma once

#include <set>
#include <string>

namespace orvane::home {

// The view of the Feature Index page kept for the process and in the
// preference store: the nodes expanded while browsing, the list's scroll
// offset (logical pixels) and the raw search text.
struct FeatureIndexViewState {
  std::set<std::string> expanded{};
  double scrollOffset = 0;
  std::string query{};
};

// The preference keys of the saved view.
inline constexpr const char* kFeatureIndexExpandedKey = "feature_index_expanded_v1";
inline constexpr const char* kFeatureIndexScrollKey = "feature_index_scroll_v1";
inline constexpr const char* kFeatureIndexQueryKey = "feature_index_query_v1";

// The one saved view of the process, empty at start.
FeatureIndexViewState& savedFeatureIndexState();

// Reads the saved view from the preference store on its first call in the
// process (later calls answer false and read nothing). True when something
// was stored: the expanded list existed, the offset is not 0 or the query is
// not empty; false when nothing was, or a stored value could not be read
// (logged; the view then stays as it was).
bool loadFeatureIndexState();

// Writes the saved view to the preference store (the store reports its own
// write failures).
void saveFeatureIndexState();

// Forgets the saved view and that it was loaded (tests).
void resetFeatureIndexStateForTesting();

}  // namespace orvane::home
