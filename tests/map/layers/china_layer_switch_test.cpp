#include "map/surface/china_layer_switch.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "layers_fixture.h"
#include "map/surface/ports.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using S = HomeMapStyle;

const std::set<std::string> kAllFlags{"google_china_tiles", "google_official_tiles", "amap_tiles", "tencent_tiles",
                                      "baidu_tiles"};

// The Google engine in mainland China with Google's own map wanted; the
// banner's posts and removals are counted.
class ChinaLayerSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { testing::resetMapLayerState(); }

  // Zeroes the counters along with the map state, so a case can expect absolute numbers. It leaves
  // `flags` and `hostOfficial` alone; a case that needs other values sets them after this call.
  void reset() {
    testing::resetMapLayerState();
    setDeviceRegionForTesting(std::optional<std::string>("Asia/Shanghai"), std::vector<std::string>{});
    homeMapProviderChoice().setValue(HomeMapProvider::google);
    setGoogleNativeWanted(true);
    posts = 0;
    removals = 0;
  }
  void unreachable() { googleReachability().setValue({false, base::DateTime::now().millisecondsSinceEpoch()}); }
  void reachable() { googleReachability().setValue({true, base::DateTime::now().millisecondsSinceEpoch()}); }

  int posts = 0;
  int removals = 0;
  bool hostOfficial = false;
  std::set<std::string> flags = kAllFlags;
  ::orvane::testing::ScopedPortFill<GoogleSubstitutePort> banner{googleSubstitutePort, [this](GoogleSubstitutePort& port) {
                                             // These lambdas reach the counters and flags through
                                             // `this`. The port fills are declared after those
                                             // members and so are destroyed before them.
                                             port.postChinaLayerStandInBanner = [this] { ++posts; };
                                             port.removeChinaLayerStandInBanner = [this] { ++removals; };
                                             port.googleTileHostModeOfficial = [this] { return hostOfficial; };
                                           }};
  ::orvane::testing::ScopedPortFill<MapSourceSettingsPort> availability{mapSourceSettingsPort, [this](MapSourceSettingsPort& port) {
                                                   port.providerEnabled = [this](std::string_view id) {
                                                     return flags.contains(std::string(id));
                                                   };
                                                 }};
};

// The offered sources are tried in the order Google, AMap, Baidu, Tencent, and the map type then
// picks the style within the provider. With all flags set, hybrid gives googleSatellite; with the
// Google flags gone it gives amapHybrid; with Baidu and Tencent left, satellite gives
// baiduSatellite.
TEST_F(ChinaLayerSwitchTest, TheStandInFollowsTheMapTypeAndTheOfferedSources) {
  struct Case {
    const char* name;
    HomeMapType type;
    std::set<std::string> flags;
    std::optional<S> standIn;
  };
  const std::set<std::string> noGoogle{"amap_tiles", "tencent_tiles", "baidu_tiles"};
  const std::set<std::string> baiduAndTencent{"tencent_tiles", "baidu_tiles"};
  const Case cases[] = {
      {"satellite", HomeMapType::satellite, kAllFlags, S::googleSatellite},
      {"hybrid", HomeMapType::hybrid, kAllFlags, S::googleSatellite},
      {"terrain", HomeMapType::terrain, kAllFlags, S::googleTerrain},
      {"standard", HomeMapType::standard, kAllFlags, S::googleStandard},
      {"no Google, satellite", HomeMapType::satellite, noGoogle, S::amapHybrid},
      {"no Google, hybrid", HomeMapType::hybrid, noGoogle, S::amapHybrid},
      {"no Google, terrain", HomeMapType::terrain, noGoogle, S::amapStandard},
      {"no Google, standard", HomeMapType::standard, noGoogle, S::amapStandard},
      {"Baidu before Tencent, satellite", HomeMapType::satellite, baiduAndTencent, S::baiduSatellite},
      {"Baidu before Tencent, standard", HomeMapType::standard, baiduAndTencent, S::baiduStandard},
      {"Tencent last of China's", HomeMapType::terrain, {"tencent_tiles"}, S::tencentStandard},
      {"nothing to stand in", HomeMapType::satellite, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    flags = c.flags;
    homeMapTypeChoice().setValue(c.type);
    unreachable();
    updateChinaLayerSwitch();
    EXPECT_EQ(googleEngineTileSource().value(), c.standIn);
    EXPECT_EQ(posts, c.standIn ? 1 : 0);
    EXPECT_EQ(removals, 0);
  }
}

TEST_F(ChinaLayerSwitchTest, TheBannerIsPostedOnceWhenGooglesOwnMapGaveWayToAnUnreachableHost) {
  homeMapTypeChoice().setValue(HomeMapType::satellite);
  unreachable();
  updateChinaLayerSwitch();
  updateChinaLayerSwitch();
  EXPECT_EQ(googleEngineTileSource().value(), S::googleSatellite);
  EXPECT_EQ(posts, 1) << "the stand-in in place: nothing changes the second time";

  // A stand-in already drawn is swapped for the new type without a banner.
  homeMapTypeChoice().setValue(HomeMapType::terrain);
  updateChinaLayerSwitch();
  EXPECT_EQ(googleEngineTileSource().value(), S::googleTerrain);
  EXPECT_EQ(posts, 1);

  // Not yet probed: the stand-in without the banner.
  reset();
  homeMapTypeChoice().setValue(HomeMapType::satellite);
  updateChinaLayerSwitch();
  EXPECT_EQ(googleEngineTileSource().value(), S::googleSatellite);
  EXPECT_EQ(posts, 0);
}

TEST_F(ChinaLayerSwitchTest, AReachableHostBringsGooglesOwnMapBack) {
  for (const std::optional<S> before : {std::optional<S>(S::amapHybrid), std::optional<S>()}) {
    SCOPED_TRACE(before ? "after a stand-in" : "without a stand-in");
    reset();
    if (before) applyBaseMapSource(*before);
    reachable();
    updateChinaLayerSwitch();
    EXPECT_FALSE(googleEngineTileSource().value());
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(posts, 0);
    EXPECT_FALSE(platform::Preferences::instance().getString(kPrefHomeGoogleTileSource))
        << "Google's own map is no explicit choice of no source";
  }
}

TEST_F(ChinaLayerSwitchTest, ASourceOfAnotherProviderIsTheUsersChoice) {
  applyBaseMapSource(S::osm);
  unreachable();
  updateChinaLayerSwitch();
  EXPECT_EQ(googleEngineTileSource().value(), S::osm);
  // Both counters can only go up, so a sum of zero means that neither a post nor a removal
  // happened.
  EXPECT_EQ(posts + removals, 0);
}

TEST_F(ChinaLayerSwitchTest, WhereTheSwitchDoesNotApplyTheBannerGoesAndTheMapStays) {
  struct Case {
    const char* name;
    bool wanted;
    HomeMapProvider engine;
    const char* zone;
    bool official;
  };
  const Case cases[] = {
      {"Google's own map not wanted", false, HomeMapProvider::google, "Asia/Shanghai", false},
      {"another engine", true, HomeMapProvider::raster, "Asia/Shanghai", false},
      {"Hong Kong is not mainland China", true, HomeMapProvider::google, "Asia/Hong_Kong", false},
      {"host pinned to the official one", true, HomeMapProvider::google, "Asia/Shanghai", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    setDeviceRegionForTesting(std::optional<std::string>(c.zone), std::vector<std::string>{});
    if (!c.wanted) setGoogleNativeWanted(false);
    homeMapProviderChoice().setValue(c.engine);
    hostOfficial = c.official;
    unreachable();
    updateChinaLayerSwitch();
    EXPECT_FALSE(googleEngineTileSource().value());
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(removals, 1);
  }
  hostOfficial = false;
}

TEST_F(ChinaLayerSwitchTest, TheWatchRunsTheSwitchOnReachabilityAndEngineChanges) {
  int runs = 0;
  // Replaces the refresh hook with a counter, so the test sees how often the watch fires and not
  // what the switch decides.
  const ::orvane::testing::ScopedPortFill watched(googleSubstitutePort, [&](GoogleSubstitutePort& port) {
    port.refreshGoogleSubstitute = [&] { ++runs; };
  });
  watchChinaLayerSwitch();
  // A second start must not add listeners: with two sets, the two changes below would give 4 runs
  // instead of 2.
  watchChinaLayerSwitch();
  unreachable();
  homeMapProviderChoice().setValue(HomeMapProvider::raster);
  EXPECT_EQ(runs, 2) << "one listener each, however often the watch is started";
}

}  // namespace
}  // namespace orvane::map
