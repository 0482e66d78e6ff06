
/*
 * Tests how a base map source is chosen and stored. A map type yields an ordered list of
 * candidates for China, and the first one among the offered styles wins. Applying a source writes
 * a preference, in which an explicit "none" differs from an absent key.
 */
#include <gtest/gtest.h>

#include "map/surface/base_map_source_validation.h"
#include "map/surface/google_substitute.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_region_context.h"
#include "platform/core/preferences.h"

namespace orvane::map {
namespace {

using Style = HomeMapStyle;

TEST(BaseMapSourceValidation, ChinaFallbackPrefersAmapThenBaiduThenTencent) {
  struct Case {
    const char* name;
    HomeMapType type;
    std::vector<Style> available;
    std::optional<Style> expected;
  };
  // The order of the offered styles does not count: in the first case Baidu stands before AMap,
  // yet AMap wins because the candidates are walked in their own order.
  const Case cases[] = {
      {"satellite, AMap and Baidu", HomeMapType::satellite, {Style::osm, Style::baiduSatellite, Style::amapHybrid},
       Style::amapHybrid},
      {"satellite without AMap", HomeMapType::hybrid, {Style::tencentSatellite, Style::baiduSatellite},
       Style::baiduSatellite},
      {"standard falls back to Google", HomeMapType::standard, {Style::osm, Style::googleStandard},
       Style::googleStandard},
      {"terrain", HomeMapType::terrain, {Style::googleTerrain, Style::tencentStandard}, Style::tencentStandard},
      {"nothing offered", HomeMapType::satellite, {Style::osm}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firstAvailableSource(chinaFallbackCandidates(c.type), c.available), c.expected) << c.name;
  }
}

TEST(BaseMapSourceValidation, NoFallbackOutsideMainlandChina) {
  setDeviceRegionForTesting(std::optional<std::string>("Europe/Paris"), std::vector<std::string>{"fr-FR"});
  EXPECT_FALSE(chinaFallbackSource());
  // Lifts the region override, which would otherwise carry over into later tests.
  setDeviceRegionForTesting(std::nullopt, std::nullopt);
}

TEST(BaseMapSourceValidation, AnExplicitNoneIsStoredUntilASourceIsApplied) {
  platform::Preferences& store = platform::Preferences::instance();
  resetGoogleSubstituteForTesting();
  // The second argument makes the missing source an explicit choice. The plain call after it must
  // not erase the stored "none".
  applyBaseMapSource(std::nullopt, true);
  EXPECT_EQ(store.getString(kPrefHomeGoogleTileSource), "none");
  applyBaseMapSource(std::nullopt);
  EXPECT_EQ(store.getString(kPrefHomeGoogleTileSource), "none");
  applyBaseMapSource(Style::osm);
  EXPECT_EQ(store.getString(kPrefHomeGoogleTileSource), "osm");
  // Now a real source is stored, so the same plain call removes the key.
  applyBaseMapSource(std::nullopt);
  EXPECT_FALSE(store.getString(kPrefHomeGoogleTileSource));
  resetGoogleSubstituteForTesting();
  googleEngineTileSource().setValue(std::nullopt);
}

}  // namespace
}  // namespace orvane::map
