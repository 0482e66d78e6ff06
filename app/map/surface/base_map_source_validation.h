#pragma once

#include <optional>
#include <vector>

#include "map/engines/core/home_map_style.h"

namespace orvane::map {

// The sources that stand in for Google's map in mainland China for a map
// type, most wanted first: for satellite and hybrid amapHybrid,
// baiduSatellite, tencentSatellite, googleSatellite; for standard
// amapStandard, baiduStandard, tencentStandard, googleStandard; for terrain
// the same with googleTerrain last.
std::vector<HomeMapStyle> chinaFallbackCandidates(HomeMapType type);

// The first of the candidates that is in `available`, or none.
std::optional<HomeMapStyle> firstAvailableSource(const std::vector<HomeMapStyle>& candidates,
                                                 const std::vector<HomeMapStyle>& available);

// None unless the China substitute applies (Google engine, mainland-China
// device zone, tile host not set to the official one); else the first
// candidate of the current map type among availableBaseMapSources().
std::optional<HomeMapStyle> chinaFallbackSource();

// A Google tile source that is no longer offered is replaced by
// chinaFallbackSource(); otherwise the Google engine's overlays are rebuilt
// when what they were built from changed, or when a source is set but none of
// its overlays is installed. Runs at start-up after the preferences are read
// and whenever the Google tile host or the labels setting changes.
void validateBaseMapSource();

}  // namespace orvane::map
