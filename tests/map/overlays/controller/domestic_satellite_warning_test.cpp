/*
 * Checks which Chinese satellite imagery is on show for an engine and its styles, and that the
 * warner records a source once the camera reaches the zoom where that imagery turns blurry. The
 * warner reads process-wide choices and the shared camera, so the fixture resets both around a
 * test. A check runs either on an explicit call or when the map's revision is bumped.
 */
#include "map/overlays/controller/ui/domestic_satellite_warning.h"

#include "map/regions/map_view_fixture.h"
#include "map/state/home_map_controller.h"
#include "map/surface/home_map_choices.h"

namespace orvane::map {
namespace {

using S = HomeMapStyle;
using P = HomeMapProvider;
using C = ChinaSatelliteSource;

TEST(ChinaSatelliteSourceTest, TheEngineDecidesWhichStyleCounts) {
  struct Case {
    P engine;
    S style;
    // Counts only under the google engine: the kakao case passes one and still has no source,
    // while google ignores its plain style and takes this one.
    std::optional<S> googleBase;
    std::optional<C> source;
  };
  for (const Case& c : {Case{P::amap, S::amapHybrid, std::nullopt, C::amap},
                        Case{P::raster, S::amapSatellite, std::nullopt, C::amap},
                        Case{P::raster, S::tencentSatellite, std::nullopt, C::tencent},
                        Case{P::raster, S::baiduSatellite, std::nullopt, C::baidu},
                        Case{P::raster, S::amapStandard, std::nullopt, std::nullopt},
                        Case{P::google, S::amapHybrid, std::nullopt, std::nullopt},
                        Case{P::google, S::osm, S::baiduSatellite, C::baidu},
                        Case{P::kakao, S::amapHybrid, S::amapHybrid, std::nullopt}}) {
    EXPECT_EQ(chinaSatelliteSource(c.engine, c.style, c.googleBase), c.source);
  }
  // The two thresholds that the warner test below crosses.
  EXPECT_EQ(blurryZoomFrom(C::baidu), 20);
  EXPECT_EQ(blurryZoomFrom(C::amap), 19);
}

class DomesticSatelliteWarnerTest : public testing::MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    resetHomeMapChoicesForTesting();
    HomeMapController::instance().resetForTesting();
  }
  void TearDown() override {
    // The shared state is reset while the base fixture is still up, the reverse of SetUp.
    resetHomeMapChoicesForTesting();
    HomeMapController::instance().resetForTesting();
    MapViewTest::TearDown();
  }
};

TEST_F(DomesticSatelliteWarnerTest, WarnsOncePerSourceFromItsZoom) {
  DomesticSatelliteWarner warner(home);
  homeMapProviderChoice().setValue(P::amap);
  rasterStyleChoice().setValue(S::amapHybrid);
  // Just under the threshold of 19, so the explicit check must record nothing.
  homeMapCamera().setCameraZoom(18.9);
  warner.check();
  EXPECT_TRUE(warner.warned().empty());
  homeMapCamera().setCameraZoom(19);
  // No call to check() here: the bump alone has to trigger it.
  homeMapCamera().bumpHomeMapRevision();
  EXPECT_EQ(warner.warned(), (std::set<C>{C::amap})) << "the settle of the map checks";
  pump();
  EXPECT_TRUE(window->grab().save(snapshotPath("domestic_satellite_warning")));

  // Baidu from 20 only.
  rasterStyleChoice().setValue(S::baiduSatellite);
  // The camera is still at 19, below Baidu's 20, so the set holds just the first source.
  EXPECT_EQ(warner.warned().size(), 1u);
  homeMapCamera().setCameraZoom(20);
  warner.check();
  // The set accumulates: the earlier source stays in it after the style has changed.
  EXPECT_EQ(warner.warned(), (std::set<C>{C::amap, C::baidu}));
}

}  // namespace
}  // namespace orvane::map
