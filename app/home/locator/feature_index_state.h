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

// Reads the saved view from the preference store into the process's view on
// its first call in the process (later calls answer false and read
// nothing): the stored expanded ids join the expanded set, then the offset
// (0 when none) and the query ("" when none). True when something was
// stored: the expanded list existed (even empty), the offset is not 0 or the
// query is not empty. False when nothing was, or when a stored value could
// not be read (logged; what was read before it stays).
bool restoreFeatureIndexState();

// Writes the saved view to the preference store (the store reports its own
// write failures).
void saveFeatureIndexState();

// Forgets the saved view and that it was loaded (tests).
void resetFeatureIndexStateForTesting();

}  // namespace orvane::home
