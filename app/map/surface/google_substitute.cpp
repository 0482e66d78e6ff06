/*
 * Decides which raster style stands in on the Google engine and keeps the user's choices about it.
 * A map-type chip runs selectHomeMapType, which records the wish for Google's own map, asks the
 * port to re-evaluate and answers whether a banner should follow; a picked or fallback style goes
 * through applyBaseMapSource, which publishes and stores it. restoreGoogleSubstituteChoices has to
 * run before applyFirstRunGoogleTileSource, which relies on the restored style and explicit "none"
 * to know that it must do nothing. The wish and the explicit "none" live in one private state, the
 * other values in notifiers.
 */
#include "map/surface/google_substitute.h"

#include <algorithm>
#include <string>

#include "base/date_time.h"
#include "map/state/home_map_camera.h"
#include "map/surface/base_map_source_validation.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_region_context.h"
#include "map/surface/map_source_rules.h"
#include "map/surface/ports.h"
#include "map/surface/tile_source_host_probe.h"
#include "platform/core/async.h"
#include "platform/core/listener_handle.h"
#include "platform/core/preferences.h"

namespace orvane::map {

namespace {

constexpr std::int64_t kFreshForMs = 120'000;

struct SubstituteState {
  bool nativeWanted = false;
  bool following = false;
  // The user chose to have no substitute; kept until a source is applied.
  bool explicitNoneChosen = false;
  platform::ListenerHandle reachabilityListener;
  platform::ListenerHandle providerListener;
};

SubstituteState& state() {
  static SubstituteState substitute;
  return substitute;
}

// The type is passed by value because this coroutine may still be waiting for the probe after the
// chip's handler has returned.
QCoro::Task<> chipThenBanner(HomeMapType type) {
  if (!co_await selectHomeMapType(type)) co_return;
  if (const auto& post = googleSubstitutePort.get().postChinaLayerStandInBanner) post();
}

}  // namespace

platform::ValueNotifier<GoogleReachability>& googleReachability() {
  static platform::ValueNotifier<GoogleReachability> reachability{{}};
  return reachability;
}

bool googleReachabilityFresh(std::int64_t nowMs) {
  const GoogleReachability& result = googleReachability().value();
  // The limit itself is already stale: a result taken at 1'000 ms is fresh at 120'999 and no
  // longer at 121'000.
  return result.reachable.has_value() && result.resultAtMs && nowMs - *result.resultAtMs < kFreshForMs;
}

void watchChinaLayerSwitch() {
  SubstituteState& substitute = state();
  if (substitute.following) return;
  // Set before the listeners are added, so a second call cannot register them twice.
  substitute.following = true;
  // The port is looked up on every change, not captured, so a function put into it later is still
  // used.
  const auto refresh = [] {
    if (const auto& reevaluate = googleSubstitutePort.get().refreshGoogleSubstitute) reevaluate();
  };
  substitute.reachabilityListener = googleReachability().addListener(refresh);
  substitute.providerListener = homeMapProviderChoice().addListener(refresh);
}

bool googleNativeWanted() { return state().nativeWanted; }

void setGoogleNativeWanted(bool wanted) {
  // Comes before the unchanged check: a restored wish is already true without the watch running,
  // and returning first would leave it off.
  if (wanted) watchChinaLayerSwitch();
  if (wanted == state().nativeWanted) return;
  state().nativeWanted = wanted;
  platform::Preferences::instance().setBool(kPrefHomeGoogleNativeWanted, wanted);
}

platform::ValueNotifier<bool>& googleSatelliteGcj() {
  static platform::ValueNotifier<bool> aligned{false};
  return aligned;
}

void setGoogleSatelliteGcj(bool aligned) {
  if (aligned == googleSatelliteGcj().value()) return;
  // The imagery layer is laid again for the new alignment where the camera is.
  keepCameraForRebuiltMap();
  googleSatelliteGcj().setValue(aligned);
  platform::Preferences::instance().setBool(kPrefHomeGoogleSatelliteGcj, aligned);
}

void applyBaseMapSource(std::optional<HomeMapStyle> style, bool explicitChoice) {
  // Style and target are read before the new style is published; afterwards the old datum can no
  // longer be told and the camera may be that of a rebuilt map.
  const std::optional<HomeMapStyle> before = googleEngineTileSource().value();
  const std::optional<common::GeoPoint> target = homeMapCamera().currentCameraTarget();
  keepCameraForRebuiltMap();
  googleEngineTileSource().setValue(style);
  // The layers sheet shows how the chosen source's host answers.
  if (style) platform::runDetached(probeTileSource(*style));
  // No source counts as WGS-84, so going from none to a GCJ-02 style is a change of datum, while
  // going from one GCJ-02 style to another is not.
  const auto datum = [](std::optional<HomeMapStyle> source) {
    return source ? styleCoordinateSystem(*source) : common::HomeMapTileCoordinateSystem::wgs;
  };
  // The target is in WGS-84, so moving to it again has the map convert it for the new datum;
  // otherwise the same projected centre would show a shifted place.
  if (datum(before) != datum(style) && target) {
    homeMapCamera().moveCamera({.target = *target, .zoom = homeMapCamera().currentCameraZoom(), .animate = false});
  }
  // An automatic clearing (no style, not explicit) leaves the flag alone: after the user chose
  // none, it still stores "none" instead of removing the key.
  if (style) {
    state().explicitNoneChosen = false;
  } else if (explicitChoice) {
    state().explicitNoneChosen = true;
  }
  platform::Preferences& store = platform::Preferences::instance();
  if (style) {
    store.setString(kPrefHomeGoogleTileSource, std::string(styleId(*style)));
  } else if (state().explicitNoneChosen) {
    store.setString(kPrefHomeGoogleTileSource, "none");
  } else {
    store.remove(kPrefHomeGoogleTileSource);
  }
}

std::vector<HomeMapStyle> availableBaseMapSources() {
  std::vector<HomeMapStyle> styles = rasterStyleChoices(currentMapSourceAvailability(), mapPointInIgnRegion());
  if (!mapPointInChina()) std::erase_if(styles, [](HomeMapStyle style) { return isChinaProviderStyle(style); });
  return styles;
}

bool googleSubstituteApplies() {
  if (homeMapProviderChoice().value() != HomeMapProvider::google || !deviceInMainlandChina()) return false;
  const auto& official = googleSubstitutePort.get().googleTileHostModeOfficial;
  // A port without this function counts as not official, so the substitute still applies.
  return !(official && official());
}

QCoro::Task<bool> selectHomeMapType(HomeMapType type) {
  setHomeMapType(type);
  if (homeMapProviderChoice().value() != HomeMapProvider::google) co_return false;
  if (!googleSubstituteApplies()) {
    if (googleEngineTileSource().value()) applyBaseMapSource(std::nullopt, true);
    co_return false;
  }
  // The wish is recorded before the re-evaluation below, which can then take it into account.
  setGoogleNativeWanted(true);
  const GoogleSubstitutePort& port = googleSubstitutePort.get();
  if (port.refreshGoogleSubstitute) port.refreshGoogleSubstitute();
  // Stays empty when no fresh result is held and the port cannot probe; an empty value does not
  // equal false, so no banner is asked for.
  std::optional<bool> reachable;
  if (googleReachabilityFresh(base::DateTime::now().millisecondsSinceEpoch())) {
    reachable = googleReachability().value().reachable;
  } else if (port.probeGoogleReachability) {
    reachable = co_await port.probeGoogleReachability();
  }
  // Everything is checked again because the probe may have taken a while: the user may have tapped
  // another type, changed the engine or dropped the wish in the meantime.
  co_return reachable == false && googleNativeWanted() && homeMapTypeChoice().value() == type &&
      homeMapProviderChoice().value() == HomeMapProvider::google && googleEngineTileSource().value().has_value();
}

void onGoogleMapTypeChip(HomeMapType type) { platform::runDetached(chipThenBanner(type)); }

void restoreGoogleSubstituteChoices() {
  const platform::Preferences& store = platform::Preferences::instance();
  // Assigned directly rather than through the setter, so nothing is written back and the watch is
  // not started by reading.
  state().nativeWanted = store.getBool(kPrefHomeGoogleNativeWanted).value_or(false);
  googleSatelliteGcj().setValue(store.getBool(kPrefHomeGoogleSatelliteGcj).value_or(false));
  if (const std::optional<std::string> source = store.getString(kPrefHomeGoogleTileSource)) {
    state().explicitNoneChosen = *source == "none";
    const std::optional<HomeMapStyle> style = homeMapStyleFromId(*source);
    // A keyed style comes back only while its provider is on and its key usable.
    const std::optional<std::string> provider = style ? tileProviderKey(*style) : std::nullopt;
    const MapSourceAvailability availability = currentMapSourceAvailability();
    // A style without a provider key is usable at once. For a keyed one, a missing providerEnabled
    // check counts as on, but a missing providerKeyUsable check counts as no key.
    const bool usable =
        !provider || ((!availability.providerEnabled || availability.providerEnabled(*provider)) &&
                      availability.providerKeyUsable && availability.providerKeyUsable(*provider));
    // An unusable style is not published, but its stored id stays, so a later restore can bring it
    // back once the key works.
    if (style && usable) googleEngineTileSource().setValue(style);
  }
}

void applyFirstRunGoogleTileSource() {
  if (state().explicitNoneChosen || googleEngineTileSource().value()) return;
  // None unless the substitute applies.
  if (const std::optional<HomeMapStyle> style = chinaFallbackSource()) applyBaseMapSource(*style);
}

void resetGoogleSubstituteForTesting() {
  SubstituteState& substitute = state();
  substitute.nativeWanted = false;
  substitute.following = false;
  substitute.explicitNoneChosen = false;
  // The listeners go before the notifiers are set back, so the reset does not set off a
  // re-evaluation.
  substitute.reachabilityListener.remove();
  substitute.providerListener.remove();
  googleReachability().setValue({});
  googleSatelliteGcj().setValue(false);
}

}  // namespace orvane::map
