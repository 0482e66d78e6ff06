/*
 * Keeps the Feature Index view in one process-wide object and copies it to and from the preference
 * store. Restoring fills that object once, and saving writes out whatever it holds at that moment.
 * Restore therefore has to run before the first save, or the stored view is overwritten unread.
 */
#include "home/locator/feature_index_state.h"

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

bool restoreFeatureIndexState() {
  if (loadedOnce()) return false;
  // Set before reading, so a failed read is not tried again in this process.
  loadedOnce() = true;
  const platform::Preferences& preferences = platform::Preferences::instance();
  FeatureIndexViewState& state = savedFeatureIndexState();
  // A key that holds another type than its own is a store this version
  // cannot read: the view keeps what was read before it.
  const auto unreadable = [&preferences](const char* key) {
    // A missing key and a value of another type both come back empty from the getters; only the
    // second one has its key in the store.
    if (!preferences.containsKey(key)) return false;
    platform::logLine(std::string("Feature index: the saved view could not be read: ") + key +
                      " holds a value of another type");
    return true;
  };
  const auto expanded = preferences.getStringList(kFeatureIndexExpandedKey);
  if (!expanded && unreadable(kFeatureIndexExpandedKey)) return false;
  // Added to the set, so ids already expanded in this process stay.
  if (expanded) state.expanded.insert(expanded->begin(), expanded->end());
  const auto offset = preferences.getDouble(kFeatureIndexScrollKey);
  if (!offset && unreadable(kFeatureIndexScrollKey)) return false;
  state.scrollOffset = offset.value_or(0);
  const auto query = preferences.getString(kFeatureIndexQueryKey);
  if (!query && unreadable(kFeatureIndexQueryKey)) return false;
  state.query = query.value_or("");
  // An existing but empty list with offset 0 and no query still answers true. Without a list, an
  // offset of 120 alone is enough.
  return expanded.has_value() || state.scrollOffset != 0 || !state.query.empty();
}

void saveFeatureIndexState() {
  const FeatureIndexViewState& state = savedFeatureIndexState();
  platform::Preferences& preferences = platform::Preferences::instance();
  // Written even when nothing is expanded, so a later restore finds the list.
  preferences.setStringList(kFeatureIndexExpandedKey,
                            std::vector<std::string>(state.expanded.begin(), state.expanded.end()));
  preferences.setDouble(kFeatureIndexScrollKey, state.scrollOffset);
  preferences.setString(kFeatureIndexQueryKey, state.query);
}

// The preference store is left alone, so the next restore reads it again.
void resetFeatureIndexStateForTesting() {
  savedFeatureIndexState() = FeatureIndexViewState{};
  loadedOnce() = false;
}

}  // namespace orvane::home
