// The tile addresses start-up gives the satellite imagery sources, over the
// map's tile hosts and the user's keys.
#include "map/map_services_registration.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "geodata/imagery/terrain_imagery_sources.h"
#include "map/engines/ports.h"
#include "map/engines/tile_catalogue_settings.h"
#include "support/scoped_port_fill.h"

namespace orvane::root {
namespace {

using geodata::ViewfinderSatelliteSource;
using geodata::terrainImageryFor;

class GeodataImageryInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = map::tileHostSettings();
    auto& hosts = map::tileHostSettings();
    hosts.googleOfficial = "https://mt{s}.google.test";
    hosts.googleDefaultMirror = "mirror.google.test";
    hosts.amapSatellite = "https://webst{s}.amap.test";
    hosts.tencentSatellite = "https://p{s}.tencent.test";
    hosts.tianditu = "https://t{s}.tianditu.test";
    hosts.geovis = "https://tiles.geovis.test";
    map::registerImageryTileAddresses();
  }
  void TearDown() override { map::tileHostSettings() = saved_; }

  std::map<std::string, std::string> keys_;
  testing::ScopedPortFill<map::MapEnginesCredentialsPort> credentials_{
      map::mapEnginesCredentialsPort, [this](map::MapEnginesCredentialsPort& port) {
        port.credentialFor = [this](std::string_view id) {
          const auto found = keys_.find(std::string(id));
          return found == keys_.end() ? std::string() : found->second;
        };
      }};
  map::TileHostSettings saved_;
};

TEST_F(GeodataImageryInstallTest, EachSourceBuildsItsTileAddress) {
  keys_ = {{"tianditu", "tk-1"}, {"geovisearth", "gv-1"}};
  struct Case {
    ViewfinderSatelliteSource source;
    int x, y, z;
    const char* url;
  };
  const Case cases[] = {
      {ViewfinderSatelliteSource::googleOfficial, 1, 2, 3,
       "https://mt3.google.test/vt/lyrs=s&hl=en&gl=CN&x=1&y=2&z=3&s=Galile&scale=2"},
      {ViewfinderSatelliteSource::googleChina, 1, 2, 3,
       "https://mirror.google.test/maps/vt?lyrs=s&hl=en&gl=CN&src=app&x=1&y=2&z=3&s=Galile&scale=2"},
      {ViewfinderSatelliteSource::amapSatellite, 1, 1, 3, "https://webst03.amap.test/appmaptile?style=6&x=1&y=1&z=3"},
      // Rows count from the south: r = 2^3 - 1 - 1 = 6.
      {ViewfinderSatelliteSource::tencentSatellite, 33, 1, 3,
       "https://p2.tencent.test/sateTiles/3/2/0/33_6.jpg?version=270"},
      // Host (5 + 6) mod 8 = 3.
      {ViewfinderSatelliteSource::tiandituSatellite, 5, 6, 4,
       "https://t3.tianditu.test/img_w/wmts?SERVICE=WMTS&REQUEST=GetTile&VERSION=1.0.0&LAYER=img&STYLE=default"
       "&TILEMATRIXSET=w&FORMAT=tiles&TILEMATRIX=4&TILECOL=5&TILEROW=6&tk=tk-1"},
      {ViewfinderSatelliteSource::geovisSatellite, 5, 6, 4,
       "https://tiles.geovis.test/base/v1/img/4/5/6?format=webp&tmsIds=w&token=gv-1"},
  };
  for (const Case& item : cases) {
    const geodata::TerrainImagery imagery = terrainImageryFor(item.source);
    EXPECT_EQ(imagery.urlBuilder(item.x, item.y, item.z), item.url) << imagery.name;
  }
}

TEST_F(GeodataImageryInstallTest, KeysAreReadWhenTheAddressIsMade) {
  const geodata::TerrainImagery imagery = terrainImageryFor(ViewfinderSatelliteSource::tiandituSatellite);
  // Without a key the source cannot be asked.
  EXPECT_EQ(imagery.urlBuilder(5, 6, 4), "");
  keys_["tianditu"] = "entered-later";
  EXPECT_NE(imagery.urlBuilder(5, 6, 4).find("&tk=entered-later"), std::string::npos);
  // A source whose host setting is empty cannot be asked either.
  map::tileHostSettings().amapSatellite.clear();
  EXPECT_EQ(terrainImageryFor(ViewfinderSatelliteSource::amapSatellite).urlBuilder(1, 1, 3), "");
}

}  // namespace
}  // namespace orvane::root
