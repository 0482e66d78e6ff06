#include "home/locator/feature_index_state.h"

#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::home {

namespace {

bool& loadedOnce() {
  static bool loaded = false;
  return loaded;
}

}  // namespace

FeatureIndexViewState& savedFeatureIndexState() {
  static FeatureIndexViewState state;
  return state;
}

bool loadFeatureIndexState() {
  if (loadedOnce()) return false;
  loadedOnce() = true;
  const platform::Preferences& preferences = platform::Preferences::instance();
  const auto expanded = preferences.getStringList(kFeatureIndexExpandedKey);
  const auto offset = preferences.getDouble(kFeatureIndexScrollKey);
  const auto query = preferences.getString(kFeatureIndexQueryKey);
  // A key that holds another type than its own is a store this version cannot read.
  for (const auto& [key, read] : {std::pair{kFeatureIndexExpandedKey, expanded.has_value()},
                                  std::pair{kFeatureIndexScrollKey, offset.has_value()},
                                  std::pair{kFeatureIndexQueryKey, query.has_value()}}) {
    if (!read && preferences.containsKey(key)) {
      platform::logLine(std::string("Feature index: the saved view could not be read: ") + key +
                        " holds a value of another type");
      return false;
    }
  }
  FeatureIndexViewState& state = savedFeatureIndexState();
  if (expanded) state.expanded = std::set<std::string>(expanded->begin(), expanded->end());
  state.scrollOffset = offset.value_or(0);
  state.query = query.value_or("");
  return expanded.has_value() || state.scrollOffset != 0 || !state.query.empty();
}

void saveFeatureIndexState() {
  const FeatureIndexViewState& state = savedFeatureIndexState();
  platform::Preferences& preferences = platform::Preferences::instance();
  preferences.setStringList(kFeatureIndexExpandedKey,
                            std::vector<std::string>(state.expanded.begin(), state.expanded.end()));
  preferences.setDouble(kFeatureIndexScrollKey, state.scrollOffset);
  preferences.setString(kFeatureIndexQueryKey, state.query);
}

void resetFeatureIndexStateForTesting() {
  savedFeatureIndexState() = FeatureIndexViewState{};
  loadedOnce() = false;
}

}  // namespace orvane::home
