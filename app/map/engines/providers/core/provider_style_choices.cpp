/*
 * Decides which tile styles a provider offers, how they are labelled and whether the user's stored
 * choice keeps them. Styles are grouped into families, each governed by one provider id; stored
 * choices are lists of style names, compared through styleId().
 */
#include "map/engines/providers/core/provider_style_choices.h"

#include <algorithm>

namespace orvane::map {

using S = HomeMapStyle;

// MapTiler and Thunderforest give an empty list here although they have families below.
std::vector<HomeMapStyle> providerStyleChoices(std::string_view providerId) {
  if (providerId == "amap_tiles") return {S::amapStandard, S::amapHybrid};
  if (providerId == "tencent_tiles") return {S::tencentStandard, S::tencentSatellite};
  if (providerId == "baidu_tiles") return {S::baiduStandard, S::baiduSatellite};
  if (providerId == "google_china_tiles") return {S::googleStandard, S::googleSatellite, S::googleTerrain};
  return {};
}

// AMap's hybrid style shares the satellite label.
std::string chinaStyleLabel(const StyleLabelMessages& messages, HomeMapStyle style) {
  switch (style) {
    case S::amapStandard:
    case S::tencentStandard:
    case S::baiduStandard: return messages("hmprefs_style_standard");
    case S::amapHybrid:
    case S::tencentSatellite:
    case S::baiduSatellite: return messages("text_satellite");
    default: return std::string(styleId(style));
  }
}

std::string googleStyleLabel(const StyleLabelMessages& messages, HomeMapStyle style) {
  switch (style) {
    case S::googleStandard: return "Google " + messages("hmprefs_style_standard");
    case S::googleSatellite: return "Google " + messages("text_satellite");
    case S::googleTerrain: return "Google " + messages("text_terrain");
    default: return std::string(styleId(style));
  }
}

// No stored value and an empty list differ: the first chooses every style, the second none.
bool isStyleChosen(const std::optional<std::vector<std::string>>& storedLayers, HomeMapStyle style) {
  if (!storedLayers) return true;
  return std::find(storedLayers->begin(), storedLayers->end(), styleId(style)) != storedLayers->end();
}

const std::vector<TileStyleFamily>& tileStyleFamilies() {
  // Four families reuse providerStyleChoices(), so a style added there is governed here as well.
  static const std::vector<TileStyleFamily> families{
      {"amap_tiles", providerStyleChoices("amap_tiles")},
      {"tencent_tiles", providerStyleChoices("tencent_tiles")},
      {"baidu_tiles", providerStyleChoices("baidu_tiles")},
      {"maptiler",
       {S::maptilerStreets, S::maptilerBright, S::maptilerOpenStreetMap, S::maptilerTopo, S::maptilerOutdoor,
        S::maptilerWinter, S::maptilerLandscape, S::maptilerBackdrop, S::maptilerDataviz, S::maptilerOcean,
        S::maptilerBasic, S::maptilerSatellite, S::maptilerSatelliteLowres, S::maptilerHillshade}},
      {"thunderforest",
       {S::thunderforestCycle, S::thunderforestTransport, S::thunderforestLandscape, S::thunderforestOutdoors,
        S::thunderforestTransportDark, S::thunderforestSpinalMap, S::thunderforestPioneer,
        S::thunderforestMobileAtlas, S::thunderforestNeighbourhood, S::thunderforestAtlas}},
      {"google_china_tiles", providerStyleChoices("google_china_tiles")},
  };
  return families;
}

// The first family containing the style decides, and only that family's stored layers are read.
bool isStyleOffered(HomeMapStyle style, const StoredProviderLayers& storedLayers) {
  for (const TileStyleFamily& family : tileStyleFamilies()) {
    const std::vector<HomeMapStyle>& styles = family.styles;
    if (std::find(styles.begin(), styles.end(), style) == styles.end()) continue;
    std::optional<std::vector<std::string>> layers = storedLayers(family.providerId);
    // A Google choice naming none of its styles would leave the Google
    // layers empty: it counts as no choice.
    if (layers && family.providerId == "google_china_tiles" &&
        std::none_of(styles.begin(), styles.end(), [&](HomeMapStyle each) { return isStyleChosen(layers, each); })) {
      // Dropping the value makes isStyleChosen() accept every style. A stored empty list thus
      // keeps all three Google styles, while the same list for "amap_tiles" switches both AMap
      // styles off.
      layers.reset();
    }
    return isStyleChosen(layers, style);
  }
  // Reached when no family holds the style, so no stored choice can switch it off.
  return true;
}

}  // namespace orvane::map
