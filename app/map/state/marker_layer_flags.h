#pragma once

namespace orvane::platform {
class Preferences;
}

namespace orvane::map {

// Reads the marker layers' switches into their notifiers: the user's own
// markers ("PREF_HOME_MAP_LOCAL_MARKERS", shown when absent), the backend's
// ("PREF_HOME_MAP_SERVER_MARKERS", shown) and the originals of published
// markers ("PREF_HOME_MAP_PUBLISHED_MARKER_ORIGINALS", hidden); then marks
// them as loaded.
void loadMarkerLayerFlags(platform::Preferences& prefs);
bool markerLayerFlagsLoaded();

// Forgets that they were loaded (tests).
void resetMarkerLayerFlagsLoadedForTesting();

}  // namespace orvane::map
