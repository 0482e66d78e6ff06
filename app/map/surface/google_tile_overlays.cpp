/*
 * Lays the Google engine's substitute style over the home map as tile overlays and remembers what
 * they were built from. A refresh takes away the recorded overlays, adds those of the current
 * style and records their ids and signature; a change of credentials works out a new signature and
 * rebuilds when it differs. The record is shared by the whole process, and an overlay added
 * without being recorded there would never be removed by a later refresh.
 */
#include "map/surface/google_tile_overlays.h"

#include <algorithm>

#include "map/engines/core/tile_urls.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/state/home_map_items.h"
#include "map/state/map_preferences.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_source_rules.h"
#include "platform/core/preferences.h"

namespace orvane::map {
namespace {

constexpr const char* kImageryOverlayId = "google_satellite_imagery";
constexpr const char* kLabelsOverlayId = "google_labels";
constexpr const char* kPrefHomeGoogleTileSource = "PREF_HOME_GOOGLE_TILE_SOURCE";

TileOverlay overlayOf(std::string id, const TileSourceDefinition& source, int zIndex) {
  std::string url = source.urlTemplate;
  if (!source.subdomains.empty()) {
    // The first subdomain serves for all tiles: "{s}/tiles" with subdomains a, b and c becomes
    // "a/tiles". The search resumes at the replaced spot, so it ends only if the subdomain does
    // not itself contain "{s}".
    for (std::size_t at = url.find("{s}"); at != std::string::npos; at = url.find("{s}", at)) {
      url.replace(at, 3, source.subdomains.front());
    }
  }
  return TileOverlay{.id = std::move(id),
                     .provider = {},
                     .urlTemplate = std::move(url),
                     .maxNativeZoom = source.maxZoom,
                     .tileSize = source.tileSize,
                     .opacity = 1,
                     .zIndex = zIndex};
}

}  // namespace

GoogleTileOverlayState& googleTileOverlayState() {
  static GoogleTileOverlayState state;
  return state;
}

std::string googleOverlaySignatureFor(std::optional<HomeMapStyle> style, const TileCatalogueInputs& inputs) {
  if (!style) return {};
  if (isGoogleStyle(*style)) {
    // The host kind is part of the text, so switching between official and mirror changes the
    // signature even if both hosts were equal.
    const bool official = inputs.googleTileHost == GoogleTileHost::official;
    return std::string(official ? "official|" : "china|") + (official ? inputs.hosts.googleOfficial
                                                                      : inputs.googleChinaTileHost) +
           "|" + inputs.language;
  }
  if (const std::optional<std::string> provider = tileProviderKey(*style)) {
    // The credential itself is the signature, so replacing one key by another rebuilds the
    // overlays although the style stays the same.
    return inputs.credentialFor ? inputs.credentialFor(*provider) : std::string();
  }
  return {};
}

void refreshGoogleTileOverlays(HomeMapItems& items, const TileCatalogueInputs& inputs) {
  GoogleTileOverlayState& state = googleTileOverlayState();
  // Removal goes by the recorded ids, which leaves overlays of other owners in place.
  for (const std::string& id : state.ids) items.removeTileOverlay(id);
  state.ids.clear();
  state.signature.clear();
  const std::optional<HomeMapStyle> style = googleEngineTileSource().value();
  // The record is already empty here, so leaving early means that no overlays are shown and none
  // are remembered.
  if (!style || homeMapProviderChoice().value() != HomeMapProvider::google || isChinaProviderStyle(*style)) return;
  if (*style == HomeMapStyle::googleSatellite || *style == HomeMapStyle::googleOfficialSatellite) {
    items.addTileOverlay(overlayOf(kImageryOverlayId, googleImageryTileSource(inputs), -10));
    state.ids.push_back(kImageryOverlayId);
    // The labels lie above the imagery (-8 over -10) and below overlays with a z-index of zero or
    // more.
    if (mapPreferences().satelliteRoads.value()) {
      items.addTileOverlay(overlayOf(kLabelsOverlayId, googleLabelsTileSource(inputs), -8));
      state.ids.push_back(kLabelsOverlayId);
    }
  } else if (const std::optional<TileSourceDefinition> source = tileSourceFor(*style, inputs)) {
    std::string id = "url_source_" + std::string(styleId(*style));
    items.addTileOverlay(overlayOf(id, *source, -10));
    state.ids.push_back(std::move(id));
  }
  // Recorded even if the catalogue had no source for the style; the ids are then empty, which
  // makes the next credentials change try again.
  state.signature = googleOverlaySignatureFor(style, inputs);
}

void refreshGoogleTileOverlays() {
  refreshGoogleTileOverlays(homeMapItems(), currentTileCatalogueInputs());
}

bool isGoogleSubstituteOverlay(const std::string& id) {
  const auto& ids = googleTileOverlayState().ids;
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void onProviderCredentialsChanged() {
  const MapSourceAvailability availability = currentMapSourceAvailability();
  const HomeMapStyle current = rasterStyleChoice().value();
  if (effectiveTileStyle(current, homeMapProviderChoice().value(), availability) != current) selectMapStyle(current);
  const std::optional<HomeMapStyle> substitute = googleEngineTileSource().value();
  if (substitute) {
    const std::optional<std::string> provider = tileProviderKey(*substitute);
    // Without a key check in the availability the key counts as unusable, and a keyed substitute
    // is cleared.
    const bool keyUsable = availability.providerKeyUsable && provider && availability.providerKeyUsable(*provider);
    if (provider && !keyUsable) {
      // The substitute cannot be drawn without its key: the Google engine
      // shows its own map again.
      googleEngineTileSource().setValue(std::nullopt);
      // The key is removed rather than set to "none": the user did not refuse a substitute, so a
      // fallback may still be applied later.
      platform::Preferences::instance().remove(kPrefHomeGoogleTileSource);
      refreshGoogleTileOverlays();
      return;
    }
  }
  const TileCatalogueInputs inputs = currentTileCatalogueInputs();
  const GoogleTileOverlayState& state = googleTileOverlayState();
  // The second condition covers a substitute whose overlays could not be built before, where the
  // signature alone may show no difference.
  if (googleOverlaySignatureFor(substitute, inputs) != state.signature || (substitute && state.ids.empty())) {
    refreshGoogleTileOverlays(homeMapItems(), inputs);
  }
}

}  // namespace orvane::map
