#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "map/surface/map_source_rules.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// The preference keys of the base-map choice; values are member names.
inline constexpr const char* kPrefHomeMapProvider = "PREF_HOME_MAP_PROVIDER";
inline constexpr const char* kPrefHomeAmapTileSource = "PREF_HOME_AMAP_TILE_SOURCE";
inline constexpr const char* kPrefHomeMapStyle = "PREF_HOME_MAP_STYLE";
inline constexpr const char* kPrefHomeMapProviderUnsafe = "PREF_HOME_MAP_PROVIDER_UNSAFE";
inline constexpr const char* kPrefHomeMapProviderBeforeEscape = "PREF_HOME_MAP_PROVIDER_BEFORE_ESCAPE";
// Keys of the retired engine-failure ledger, removed at start.
inline constexpr const char* kPrefHomeMapProviderLedgerVersion = "PREF_HOME_MAP_PROVIDER_LEDGER_VERSION";
inline constexpr const char* kPrefHomeMapProviderStrike = "PREF_HOME_MAP_PROVIDER_STRIKE";
inline constexpr const char* kPrefHomeMapProviderPending = "PREF_HOME_MAP_PROVIDER_PENDING";

// The four choices that describe the home map, shared by the whole map for
// the life of the process. UI thread.
// The engine drawing the map (google until restored).
platform::ValueNotifier<HomeMapProvider>& homeMapProviderChoice();
// The raster style of the raster engine (amapStandard until restored).
platform::ValueNotifier<HomeMapStyle>& rasterStyleChoice();
// The raster style the Google engine draws instead of its own map, or none.
platform::ValueNotifier<std::optional<HomeMapStyle>>& googleEngineTileSource();
// The map type of the engines that have map types (satellite until restored).
platform::ValueNotifier<HomeMapType>& homeMapTypeChoice();

// The engines that failed in an earlier run and are avoided (stored under
// "PREF_HOME_MAP_PROVIDER_UNSAFE").
platform::ValueNotifier<std::set<HomeMapProvider>>& homeMapUnsafeEngines();
// The engines of the stored member names; unknown names are dropped.
std::set<HomeMapProvider> parseUnsafeEngines(const std::vector<std::string>& names);
// Set once the user picked an engine (the China first-run check then stays quiet).
bool engineChosenByUser();
// Called with the new engine when a pick changed it (the home page registers
// one); empty to remove it.
void setHomeMapEngineChangedCallback(std::function<void(HomeMapProvider)> callback);

// Fire-and-forget writers of the two stored choices.
void storeTileStyle(HomeMapStyle style);
void storeMapEngine(HomeMapProvider engine);

// Removes the keys of the retired engine-failure ledger: the unsafe list
// when it names a known engine, the strike and pending marks always, and
// brings the ledger version to 3.
void removeRetiredEngineKeys();

// The raster style of a map type when none is stored: googleSatellite for
// satellite and hybrid, googleTerrain for terrain, else googleStandard.
HomeMapStyle defaultTileStyleFor(HomeMapType type);

// Reads the stored choices: the map type (an unknown name gives standard),
// the engine (raster when none or an unknown one is stored), the style (an
// unknown id gives amapStandard, none stored the map type's default style).
// Every engine counts as safe again.
void restoreHomeMapChoices();

// Makes the engine and the raster style usable: publishes and stores the
// effective engine when it differs, and, when the style is not effective,
// publishes the effective style, applies its map type and stores it.
void reconcileMapChoice(const MapSourceAvailability& availability);
void reconcileMapChoice();

// Hands the camera to the next map view: a map rebuilt for another type,
// style or datum opens where this one was (at zoom 17 when none is known).
void keepCameraForRebuiltMap();

// Keeps the camera for a map rebuilt for the new type, publishes the type and
// stores its member name.
void setHomeMapType(HomeMapType type);

// A map-type row of the layers sheet: the weather map gives way to Google
// (the engine with map types), then the type is set.
void applyMapType(HomeMapType type);

// The user's pick of an engine: it leaves the unsafe set (stored anew), the
// effective engine is published, the Google tile overlays follow, the engine
// is stored, and a change reaches the engine-changed callback.
void selectBaseMapSource(HomeMapProvider requested);
// The user's pick of a raster style: the effective one is published with its
// map type and stored; a change of datum moves the camera to the same place
// at once so the engine projects it anew.
void selectMapStyle(HomeMapStyle requested);

// Back to the first values (tests).
void resetHomeMapChoicesForTesting();

}  // namespace orvane::map
