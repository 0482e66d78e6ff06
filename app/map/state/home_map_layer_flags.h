#pragma once

#include <optional>
#include <string_view>

#include "map/overlays/core/home_map_plans_choice.h"
#include "map/state/map_preferences.h"
#include "platform/core/preferences.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// How the sky-body direction lines are labelled on the map.
enum class HomeMapRiseSetIndicator { textAndLines, linesOnly };

std::string_view riseSetIndicatorName(HomeMapRiseSetIndicator indicator);
std::optional<HomeMapRiseSetIndicator> riseSetIndicatorFromName(std::string_view name);
std::string_view plansScopeName(HomeMapPlansScope scope);
std::optional<HomeMapPlansScope> plansScopeFromName(std::string_view name);
std::string_view plansRangeName(HomeMapPlansRange range);
std::optional<HomeMapPlansRange> plansRangeFromName(std::string_view name);

inline constexpr const char* kPrefHomeMapRiseSetIndicator = "PREF_HOME_MAP_RISE_SET_INDICATOR";
inline constexpr const char* kPrefHomeMapPlansScope = "PREF_HOME_MAP_PLANS_SCOPE";
inline constexpr const char* kPrefHomeMapPlansRange = "PREF_HOME_MAP_PLANS_RANGE";
inline constexpr const char* kPrefHomeMapEphemerisOverlay = "PREF_HOME_MAP_EPHEMERIS_OVERLAY";
inline constexpr const char* kPrefHomeMapCameraCloudBand = "PREF_HOME_MAP_CAMERA_CLOUD_BAND";
inline constexpr const char* kPrefHomeMapCameraCloudOn = "PREF_HOME_MAP_CAMERA_CLOUD_ON";
inline constexpr const char* kPrefHomeMapLightPollutionYear = "PREF_HOME_MAP_LIGHT_POLLUTION_YEAR";

// The on/off switches of the home map's layers that other features draw,
// each kept under its preference key. The user's own markers have their
// switch with the markers (common/markers). UI thread; for the process.
struct HomeMapLayerFlags {
  MapPreference sightLine{"PREF_HOME_MAP_SIGHT_LINE_OVERLAY", false};
  MapPreference cameraFan{"PREF_HOME_MAP_CAMERA_FAN_OVERLAY", true};
  MapPreference dofCircles{"PREF_HOME_MAP_DOF_CIRCLES_OVERLAY", false};
  MapPreference serverMarkers{"PREF_HOME_MAP_SERVER_MARKERS", true};
  MapPreference publishedMarkerOriginals{"PREF_HOME_MAP_PUBLISHED_MARKER_ORIGINALS", false};
  MapPreference osmPois{"PREF_HOME_MAP_OSM_POIS", false};
  MapPreference sun{"PREF_HOME_MAP_SUN_OVERLAY", true};
  MapPreference moon{"PREF_HOME_MAP_MOON_OVERLAY", true};
  MapPreference dayNight{"PREF_HOME_MAP_DAY_NIGHT_OVERLAY", false};
  MapPreference sunMoonPaths{"PREF_HOME_MAP_SUN_MOON_PATH_OVERLAY", false};
  MapPreference elevationCircles{"PREF_HOME_MAP_ELEVATION_CIRCLES_OVERLAY", true};
  MapPreference sunSweep{"PREF_HOME_MAP_SUN_SWEEP_OVERLAY", false};
  MapPreference moonSweep{"PREF_HOME_MAP_MOON_SWEEP_OVERLAY", false};
  MapPreference milkyWay{"PREF_HOME_MAP_MILKY_WAY_OVERLAY", true};
  MapPreference rainbow{"PREF_HOME_MAP_RAINBOW_OVERLAY", false};
  MapPreference moonbow{"PREF_HOME_MAP_MOONBOW_OVERLAY", false};
  MapPreference cameraClouds{kPrefHomeMapCameraCloudOn, false};
  MapPreference aurora{"PREF_HOME_MAP_AURORA", false};
  MapPreference liveSatellites{"PREF_HOME_MAP_LIVE_SATELLITES", false};
  MapPreference liveRockets{"PREF_HOME_MAP_LIVE_ROCKETS", false};
  MapPreference liveAirplanes{"PREF_HOME_MAP_LIVE_AIRPLANES", false};
  MapPreference plans{"PREF_HOME_MAP_PLANS", false};
  MapPreference lightPollution{"PREF_HOME_MAP_LIGHT_POLLUTION", false};
  MapPreference visibleInfrared{"PREF_HOME_MAP_VISIBLE_INFRARED", false};
  platform::ValueNotifier<HomeMapRiseSetIndicator> riseSetIndicator{HomeMapRiseSetIndicator::textAndLines};
  platform::ValueNotifier<HomeMapPlansScope> plansScope{HomeMapPlansScope::currentFolder};
  platform::ValueNotifier<HomeMapPlansRange> plansRange{HomeMapPlansRange::all};
  // The light-pollution data year the user chose; none follows the planning year.
  platform::ValueNotifier<std::optional<int>> lightPollutionYear{std::nullopt};
  // The map legend is folded into its button. Not among all(): the layers
  // sheet does not show it.
  MapPreference legendCollapsed{"PREF_HOME_MAP_LEGEND_COLLAPSED", false};
  // Not stored: a page that shows its own sky-body directions turns the
  // map's off while it is open.
  platform::ValueNotifier<bool> homeSkyOverlaysSwitch{true};

  // The stored switches, in the order above.
  std::vector<MapPreference*> all();
};
HomeMapLayerFlags& homeMapLayerFlags();

// Reads every switch from the preference store: a missing key gives its
// default; the Sun and Moon default to the older shared ephemeris switch;
// the visible clouds without their own key are on when the stored band list
// names a band; a visible-infrared layer restored on turns the light
// pollution off; a stored light-pollution year is kept only when it is one
// of the offered years. The switches that registered layers bring of their
// own (map_layer_registry.h) are restored with them, and the marker layers'
// switches by their holder (marker_layer_flags.h).
void restoreHomeMapLayerFlags();

// The camera-cloud layer switch as stored: "PREF_HOME_MAP_CAMERA_CLOUD_ON"
// when present, else whether "PREF_HOME_MAP_CAMERA_CLOUD_BAND" (band names
// joined by commas) names one of low, mid and high.
bool cameraCloudLayerEnabled(const platform::Preferences& store = platform::Preferences::instance());

// Whether a sky-body direction line is drawn at all.
bool skyBodyDirectionsShown();

// Publishes the switch at once, then stores it. The switches that do more
// have their own actions (map/surface/overlay_switch_actions.h).
void setLayerFlag(MapPreference& flag, bool value);
// Publishes and stores the indicator by member name.
void setRiseSetIndicator(HomeMapRiseSetIndicator indicator);

// Back to the defaults (tests).
void resetHomeMapLayerFlagsForTesting();

}  // namespace orvane::map
