/*
 * Decides, from the current choices and the probe result, whether a substitute style stands in for
 * Google's own map. Every call starts afresh from the shared notifiers, so it can be repeated
 * whenever one of them changes.
 */
#include "map/surface/china_layer_switch.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "map/surface/base_map_source_validation.h"
#include "map/surface/google_substitute.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/ports.h"

namespace orvane::map {

namespace {

HomeMapStyle googleStyleFor(HomeMapType type) {
  switch (type) {
    case HomeMapType::satellite:
    case HomeMapType::hybrid: return HomeMapStyle::googleSatellite;
    case HomeMapType::terrain: return HomeMapStyle::googleTerrain;
    case HomeMapType::standard: break;
  }
  // Reached for the standard type and for a value outside the enumerators.
  return HomeMapStyle::googleStandard;
}

std::optional<HomeMapStyle> standInFor(HomeMapType type) {
  const std::vector<HomeMapStyle> available = availableBaseMapSources();
  const HomeMapStyle google = googleStyleFor(type);
  if (std::find(available.begin(), available.end(), google) != available.end()) return google;
  return firstAvailableSource(chinaFallbackCandidates(type), available);
}

void removeBanner() {
  if (const auto& remove = googleSubstitutePort.get().removeChinaLayerStandInBanner) remove();
}

}  // namespace

void updateChinaLayerSwitch() {
  if (!googleNativeWanted() || !googleSubstituteApplies()) {
    removeBanner();
    return;
  }
  const std::optional<HomeMapStyle> current = googleEngineTileSource().value();
  const std::optional<bool> reachable = googleReachability().value().reachable;
  // An unknown result is an empty optional and compares unequal to true, so it is handled like an
  // unreachable host up to the banner test. This case precedes the test for other providers, so
  // any substitute is cleared here.
  if (reachable == true) {
    removeBanner();
    if (current) applyBaseMapSource(std::nullopt);
    return;
  }
  // A substitute of another provider is the user's own choice.
  if (current && !isGoogleStyle(*current)) return;
  const std::optional<HomeMapStyle> candidate = standInFor(homeMapTypeChoice().value());
  // A repeated call with unchanged inputs stops here instead of applying the same style again.
  if (!candidate || candidate == current) return;
  applyBaseMapSource(candidate);
  // `current` still holds the value from before the change. Going from no substitute to
  // googleStandard can post the banner; going from googleStandard to googleSatellite after a
  // change of map type does not.
  if (!current && reachable == false) {
    if (const auto& post = googleSubstitutePort.get().postChinaLayerStandInBanner) post();
  }
}

}  // namespace orvane::map
