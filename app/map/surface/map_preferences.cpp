#include "map/surface/map_preferences.h"

#include "platform/core/preferences.h"

namespace orvane::map {

namespace {
bool& loaded() {
  static bool value = false;
  return value;
}
}  // namespace

std::vector<MapPreference*> MapPreferences::all() {
  return {&myLocation, &indoor,           &buildings,     &models,      &modelShadows,       &satelliteRoads,
          &quickZoomButtons, &scaleBar, &rotateGesture, &tiltGesture, &longPressDragMarker};
}

MapPreferences& mapPreferences() {
  static MapPreferences preferences;
  return preferences;
}

void loadMapPreferences() {
  if (loaded()) return;
  loaded() = true;
  const platform::Preferences& store = platform::Preferences::instance();
  for (MapPreference* preference : mapPreferences().all()) {
    preference->setValue(store.getBool(preference->key()).value_or(preference->defaultValue()));
  }
}

void setMapPreference(MapPreference& preference, bool value) {
  if (preference.value() == value) return;
  preference.setValue(value);
  platform::Preferences::instance().setBool(preference.key(), value);
}

platform::ValueNotifier<MapEngineCapabilities>& mapEngineCapabilities() {
  static platform::ValueNotifier<MapEngineCapabilities> capabilities;
  return capabilities;
}

void resetMapPreferencesForTesting() {
  loaded() = false;
  for (MapPreference* preference : mapPreferences().all()) preference->setValue(preference->defaultValue());
  mapEngineCapabilities().setValue({});
}

}  // namespace orvane::map
