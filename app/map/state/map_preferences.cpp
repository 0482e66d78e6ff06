/*
 * Holds the map's switches, standard appearance and engine capabilities as process-wide notifiers
 * and ties the first two to the preference store. Loading copies stored values into the notifiers
 * once; after that the setters change the notifier first and write to the store second. Code that
 * sets a notifier directly changes the running state but stores nothing. The option watch lets a
 * listener follow six of the switches through a single handle.
 */
#include "map/state/map_preferences.h"

#include <memory>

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

namespace {

// Listens to each watched switch on behalf of every listener.
class MapOptionsWatch : public platform::Listenable {
 public:
  platform::ListenerHandle addListener(std::function<void()> listener) override {
    MapPreferences& preferences = mapPreferences();
    auto handles = std::make_shared<std::vector<platform::ListenerHandle>>();
    for (MapPreference* preference : {&preferences.scaleBar, &preferences.indoor, &preferences.buildings,
                                      &preferences.satelliteRoads, &preferences.rotateGesture,
                                      &preferences.tiltGesture}) {
      handles->push_back(preference->addListener(listener));
    }
    // The removal callback shares ownership of the vector, so the six handles live as long as it
    // does.
    return platform::ListenerHandle([handles] {
      for (platform::ListenerHandle& handle : *handles) handle.remove();
    });
  }
};

}  // namespace

platform::Listenable& mapOptionsChanged() {
  static MapOptionsWatch watch;
  return watch;
}

std::vector<std::pair<std::string, MapPreference*>> mapDisplayPreferenceKeys() {
  std::vector<std::pair<std::string, MapPreference*>> keys;
  for (MapPreference* preference : mapPreferences().all()) keys.emplace_back(preference->key(), preference);
  return keys;
}

std::string_view homeMapAppearanceName(HomeMapAppearance appearance) {
  switch (appearance) {
    case HomeMapAppearance::automatic:
      return "auto";
    case HomeMapAppearance::dark:
      return "dark";
    // Light shares the final return, which also gives a value outside the enum a name.
    case HomeMapAppearance::light:
      break;
  }
  return "light";
}

std::optional<HomeMapAppearance> homeMapAppearanceFromName(std::string_view name) {
  // A new appearance must be added to this list too, or its stored name would not be recognised.
  for (HomeMapAppearance appearance : {HomeMapAppearance::automatic, HomeMapAppearance::light, HomeMapAppearance::dark}) {
    if (homeMapAppearanceName(appearance) == name) return appearance;
  }
  return std::nullopt;
}

platform::ValueNotifier<HomeMapAppearance>& mapStandardAppearance() {
  static platform::ValueNotifier<HomeMapAppearance> appearance{HomeMapAppearance::light};
  return appearance;
}

void setMapAppearance(HomeMapAppearance appearance) {
  if (appearance == mapStandardAppearance().value()) return;
  mapStandardAppearance().setValue(appearance);
  platform::Preferences::instance().setString(kPrefMapStandardAppearance, std::string(homeMapAppearanceName(appearance)));
}

void loadMapPreferences() {
  if (loaded()) return;
  // Set before the values are published, so a listener that calls back into this function returns
  // at once instead of starting a second load.
  loaded() = true;
  const platform::Preferences& store = platform::Preferences::instance();
  for (MapPreference* preference : mapPreferences().all()) {
    // A stored false is kept: the default applies only when the store has no value, which gives
    // false for scaleBar and true for buildings.
    preference->setValue(store.getBool(preference->key()).value_or(preference->defaultValue()));
  }
  mapStandardAppearance().setValue(
      homeMapAppearanceFromName(store.getString(kPrefMapStandardAppearance).value_or("")).value_or(HomeMapAppearance::light));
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

// Leaves the preference store as it is, so a later loadMapPreferences reads the stored values in
// again.
void resetMapPreferencesForTesting() {
  loaded() = false;
  for (MapPreference* preference : mapPreferences().all()) preference->setValue(preference->defaultValue());
  mapEngineCapabilities().setValue({});
  mapStandardAppearance().setValue(HomeMapAppearance::light);
}

}  // namespace orvane::map
