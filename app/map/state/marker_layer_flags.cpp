/*
 * Copies three stored marker switches into their notifiers on every call, with no check for an
 * earlier load, and remembers that this has been done.
 */
#include "map/state/marker_layer_flags.h"

#include "common/markers/local_marker_visibility.h"
#include "map/state/home_map_layer_flags.h"
#include "platform/core/preferences.h"

namespace orvane::map {
namespace {

bool& loaded() {
  static bool flag = false;
  return flag;
}

void read(platform::Preferences& prefs, MapPreference& flag) {
  flag.setValue(prefs.getBool(flag.key()).value_or(flag.defaultValue()));
}

}  // namespace

void loadMarkerLayerFlags(platform::Preferences& prefs) {
  common::localMarkersVisible().setValue(prefs.getBool(common::kPrefHomeMapLocalMarkers).value_or(true));
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  read(prefs, flags.serverMarkers);
  read(prefs, flags.publishedMarkerOriginals);
  // Set last, so on a first load listeners notified by the reads above still see the flags as not
  // loaded.
  loaded() = true;
}

bool markerLayerFlagsLoaded() { return loaded(); }

void resetMarkerLayerFlagsLoadedForTesting() { loaded() = false; }

}  // namespace orvane::map
