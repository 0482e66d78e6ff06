/*
 * Runs a table of requested styles through effectiveTileStyle and checks which style is drawn
 * instead when a flag, a key or the kind of map rules the request out. The answers about flags and
 * keys come from callbacks, so one access object serves every row.
 */
#include "map/engines/core/effective_tile_style.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace orvane::map {
namespace {

using S = HomeMapStyle;

TEST(EffectiveTileStyleTest, SubstitutesWhatCannotBeDrawn) {
  std::set<std::string> flagsOff;
  std::set<std::string> keys;
  TileProviderAccess access;
  // Both callbacks capture their sets by reference; assigning the sets in the loop is enough to
  // change the answers.
  access.flagOn = [&](std::string_view id) { return !flagsOff.contains(std::string(id)); };
  access.keyUsable = [&](std::string_view id) { return keys.contains(std::string(id)); };

  struct Case {
    S requested;
    bool raster;
    std::set<std::string> off;
    std::set<std::string> keys;
    S expected;
  };
  // The amap flag matters for raster maps alone: without raster the style stays. Google satellite
  // gives way when both of its flags are off, one is not enough.
  const Case cases[] = {
      {S::windyOutdoors, true, {}, {}, S::osm},
      {S::amapSatellite, true, {}, {}, S::amapHybrid},
      {S::tencentSatellite, true, {"tencent_tiles"}, {}, S::osm},
      {S::baiduStandard, false, {"baidu_tiles"}, {}, S::osm},
      {S::amapStandard, true, {"amap_tiles"}, {}, S::osm},
      {S::amapStandard, false, {"amap_tiles"}, {}, S::amapStandard},
      {S::maptilerTopo, true, {}, {}, S::amapStandard},
      {S::maptilerTopo, true, {}, {"maptiler"}, S::maptilerTopo},
      {S::googleSatellite, true, {"google_china_tiles"}, {}, S::googleSatellite},
      {S::googleSatellite, true, {"google_china_tiles", "google_official_tiles"}, {}, S::amapStandard},
      {S::esriWorldImagery, true, {"esri_world_imagery"}, {}, S::amapStandard},
      {S::ignSatellite, true, {"ign"}, {}, S::amapStandard},
      {S::mapboxTerrain, true, {}, {}, S::amapStandard},
      {S::osm, true, {}, {}, S::osm},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(styleId(c.requested)));
    flagsOff = c.off;
    keys = c.keys;
    EXPECT_EQ(effectiveTileStyle(c.requested, c.raster, access), c.expected);
  }
  // A style that is not offered is replaced even if it is otherwise the usual substitute.
  access.styleOffered = [](S style) { return style != S::osm; };
  EXPECT_EQ(effectiveTileStyle(S::osm, true, access), S::amapStandard);
}

}  // namespace
}  // namespace orvane::map
