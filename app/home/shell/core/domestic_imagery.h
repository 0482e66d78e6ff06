#pragma once

#include <optional>
#include <string_view>

namespace orvane::home {

// The domestic satellite imagery sources that have no high-resolution tiles
// at the highest zooms.
enum class DomesticImagery { amap, tencent, baidu };

// The domestic imagery the home map shows, from its engine's member name
// ("amap", "raster", "google", ...), the raster style chosen for the AMap and
// raster engines and the Google engine's tile source (member names too):
// amapSatellite and amapHybrid are AMap, tencentSatellite Tencent,
// baiduSatellite Baidu; any other style or engine none.
std::optional<DomesticImagery> domesticImageryShown(std::string_view engine, std::string_view rasterStyle,
                                                    std::string_view googleTileSource);

// The zoom from which the source's imagery turns blurry: 20 for Baidu, 19
// for the others.
double blurryImageryZoom(DomesticImagery imagery);

}  // namespace orvane::home
