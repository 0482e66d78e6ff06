#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "map/engines/core/home_map_style.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

inline constexpr const char* kPrefHomeGoogleTileSource = "PREF_HOME_GOOGLE_TILE_SOURCE";
inline constexpr const char* kPrefHomeGoogleNativeWanted = "PREF_HOME_GOOGLE_NATIVE_WANTED";
inline constexpr const char* kPrefHomeGoogleSatelliteGcj = "PREF_HOME_GOOGLE_SATELLITE_GCJ";

// Where Google cannot be reached (mainland China chiefly) the Google engine
// draws a raster style of another source instead: the substitute style
// (googleEngineTileSource()). The user may prefer Google's own map (the
// native map wish) or pick a substitute. UI thread.

// The last result of the Google reachability probe: unknown until the first
// one, with the time of its result.
struct GoogleReachability {
  std::optional<bool> reachable{};
  std::optional<std::int64_t> resultAtMs{};
  friend bool operator==(const GoogleReachability&, const GoogleReachability&) = default;
};
platform::ValueNotifier<GoogleReachability>& googleReachability();
// A result is held and younger than 120 s at `nowMs`.
bool googleReachabilityFresh(std::int64_t nowMs);

// The native map wish, in memory; stored under
// "PREF_HOME_GOOGLE_NATIVE_WANTED" only when it changes. Wishing for it
// also starts the watch below.
bool googleNativeWanted();
void setGoogleNativeWanted(bool wanted);

// Once per run: from now on the substitute is re-evaluated
// (GoogleSubstitutePort::refreshGoogleSubstitute) whenever the reachability
// or the engine changes.
void watchChinaLayerSwitch();

// Whether the satellite imagery lines up with the roads drawn in GCJ-02
// (false: they are offset, the usual case).
platform::ValueNotifier<bool>& googleSatelliteGcj();
// Nothing when unchanged; else the base tile layer is laid again, the value
// published and stored.
void setGoogleSatelliteGcj(bool aligned);

// Publishes the substitute style (or none) keeping the camera where it is,
// and stores its id under "PREF_HOME_GOOGLE_TILE_SOURCE", "none" once no
// substitute was chosen explicitly (until a style is applied again), or
// removes the key.
void applyBaseMapSource(std::optional<HomeMapStyle> style, bool explicitChoice = false);

// The substitute styles offered for the Google engine: the raster styles of
// the layers sheet, the AMap, Tencent and Baidu pairs only in China.
std::vector<HomeMapStyle> availableBaseMapSources();

// The Google engine is the map's, the device zone is mainland China's and
// the user did not set the Google tile host to the official one.
bool googleSubstituteApplies();

// A map-type chip: stores the type; on the Google engine where the
// substitute applies, wishes for Google's own map and answers whether the
// stand-in banner should follow (Google unreachable while a substitute is
// still drawn for this type); elsewhere clears a substitute as an explicit
// choice. False on any other engine.
QCoro::Task<bool> selectHomeMapType(HomeMapType type);
// The tap of a Google map-type chip: selectHomeMapType, then the stand-in
// banner when it answers true.
void onGoogleMapTypeChip(HomeMapType type);

// Reads the wish, the alignment flag and the substitute style back; a
// stored style of a keyed provider only while that provider is on and its
// key usable, and "none" as the user's explicit choice of no substitute.
void restoreGoogleSubstituteChoices();

// The first run's China base map: where the substitute applies, the user
// did not choose none explicitly and none is set, applies the first offered
// of the map type's AMap, Baidu, Tencent and Google styles
// (chinaFallbackSource).
void applyFirstRunGoogleTileSource();

// Back to the first values (tests).
void resetGoogleSubstituteForTesting();

}  // namespace orvane::map
