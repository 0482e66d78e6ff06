/*
 * Replaces a requested style that cannot be used with a fallback, through checks that run in
 * order, the first failing one deciding. The provider flags that lead to osm come before the key,
 * flag and offer checks that lead to amapStandard.
 */
#include "map/engines/core/effective_tile_style.h"

namespace orvane::map {

HomeMapStyle effectiveTileStyle(HomeMapStyle requested, bool rasterEngine, const TileProviderAccess& access) {
  using S = HomeMapStyle;
  const auto flag = [&](std::string_view id) { return !access.flagOn || access.flagOn(id); };
  HomeMapStyle style = requested;
  if (style == S::windyOutdoors) return S::osm;
  // Replaced rather than returned, so the checks below see amapHybrid, including the `amap_tiles`
  // flag and the offer.
  if (style == S::amapSatellite) style = S::amapHybrid;
  if (isTencentStyle(style) && !flag("tencent_tiles")) return S::osm;
  if (isBaiduStyle(style) && !flag("baidu_tiles")) return S::osm;
  if (rasterEngine && (style == S::amapStandard || style == S::amapHybrid) && !flag("amap_tiles")) return S::osm;

  if (const auto key = tileProviderKey(style)) {
    if (!access.keyUsable || !access.keyUsable(*key)) return S::amapStandard;
  }
  if (isGoogleStyle(style) && !flag("google_china_tiles") && !flag("google_official_tiles")) return S::amapStandard;
  if (style == S::esriWorldImagery && !flag("esri_world_imagery")) return S::amapStandard;
  if (style == S::ignSatellite && !flag("ign")) return S::amapStandard;
  if (access.styleOffered && !access.styleOffered(style)) return S::amapStandard;
  if (isMapboxStyle(style)) return S::amapStandard;
  return style;
}

}  // namespace orvane::map
