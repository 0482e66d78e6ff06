/*
 * Tells which domestic satellite source the map shows and from which zoom it blurs, by comparing
 * names exactly. The AMap and raster engines look only at the raster style and Google only at its
 * tile source, so a style chosen for an engine not in use has no effect.
 */
#include "home/shell/core/domestic_imagery.h"

namespace orvane::home {
namespace {

std::optional<DomesticImagery> imageryOfStyle(std::string_view style) {
  if (style == "amapSatellite" || style == "amapHybrid") return DomesticImagery::amap;
  if (style == "tencentSatellite") return DomesticImagery::tencent;
  if (style == "baiduSatellite") return DomesticImagery::baidu;
  return std::nullopt;
}

}  // namespace

std::optional<DomesticImagery> domesticImageryShown(std::string_view engine, std::string_view rasterStyle,
                                                    std::string_view googleTileSource) {
  if (engine == "amap" || engine == "raster") return imageryOfStyle(rasterStyle);
  if (engine == "google") return imageryOfStyle(googleTileSource);
  return std::nullopt;
}

double blurryImageryZoom(DomesticImagery imagery) { return imagery == DomesticImagery::baidu ? 20.0 : 19.0; }

}  // namespace orvane::home
