#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/value_notifier.h"

namespace orvane::map {

// One of the home map's switches, persisted as a boolean preference under its key.
class MapPreference : public platform::ValueNotifier<bool> {
 public:
  MapPreference(std::string key, bool defaultValue)
      : platform::ValueNotifier<bool>(defaultValue), key_(std::move(key)), default_(defaultValue) {}

  const std::string& key() const { return key_; }
  bool defaultValue() const { return default_; }

 private:
  std::string key_;
  bool default_;
};

// The home map's eleven switches, each with its default.
struct MapPreferences {
  MapPreference myLocation{"PREF_MAP_MY_LOCATION", true};
  MapPreference indoor{"PREF_MAP_INDOOR", false};
  MapPreference buildings{"PREF_MAP_BUILDINGS", true};
  MapPreference models{"PREF_MAP_MODELS", true};
  MapPreference modelShadows{"PREF_MAP_MODEL_SHADOWS", true};
  MapPreference satelliteRoads{"PREF_MAP_SATELLITE_ROADS", true};
  MapPreference quickZoomButtons{"PREF_MAP_QUICK_ZOOM_BUTTONS", true};
  MapPreference scaleBar{"PREF_MAP_SCALE_BAR", false};
  MapPreference rotateGesture{"PREF_MAP_ROTATE_GESTURE", true};
  MapPreference tiltGesture{"PREF_MAP_TILT_GESTURE", true};
  MapPreference longPressDragMarker{"PREF_MAP_LONG_PRESS_DRAG_MARKER", true};

  // All eleven, in the order above.
  std::vector<MapPreference*> all();
};

// The process's map switches. UI thread only.
MapPreferences& mapPreferences();

// Each switch's key with its switch, in the order of MapPreferences.
std::vector<std::pair<std::string, MapPreference*>> mapDisplayPreferenceKeys();

// The look of the standard map style, stored by member name under
// "PREF_MAP_STANDARD_APPEARANCE"; a missing or unknown name reads as light.
enum class HomeMapAppearance { automatic, light, dark };
inline constexpr const char* kPrefMapStandardAppearance = "PREF_MAP_STANDARD_APPEARANCE";
// "auto", "light" or "dark".
std::string_view homeMapAppearanceName(HomeMapAppearance appearance);
std::optional<HomeMapAppearance> homeMapAppearanceFromName(std::string_view name);
platform::ValueNotifier<HomeMapAppearance>& mapStandardAppearance();
// Publishes and stores the appearance; nothing when it is the current one.
void setMapAppearance(HomeMapAppearance appearance);

// Tells its listeners whenever one of the switches that make the raster map
// rebuild changes: the scale bar, indoor maps, buildings, road labels over
// imagery and the rotate and tilt gestures.
platform::Listenable& mapOptionsChanged();

// Loads the switches and the appearance from the preference store, once per
// run; a later call does nothing. A key the store does not hold keeps its
// default.
void loadMapPreferences();

// Sets the switch and stores the value under its key; nothing when the value
// is unchanged.
void setMapPreference(MapPreference& preference, bool value);

// What the current map engine can do. Every flag is false until an engine
// reports its capabilities.
struct MapEngineCapabilities {
  bool supportsRotation = false;
  bool supportsTilt = false;
  friend bool operator==(const MapEngineCapabilities&, const MapEngineCapabilities&) = default;
};

platform::ValueNotifier<MapEngineCapabilities>& mapEngineCapabilities();

// Back to the defaults and not loaded, for tests.
void resetMapPreferencesForTesting();

}  // namespace orvane::map
