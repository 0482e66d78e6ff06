#include "common/geo/map_datum.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/geo/china_outline.h"

namespace orvane::common {
namespace {

TEST(ChinaOutline, RingsAreClosedWithTheirStatedSpans) {
  struct Case {
    std::span<const OutlineVertex> ring;
    std::size_t vertices;
    double south, north, west, east;
  };
  const Case cases[] = {
      {kMainlandChinaOutline, 333, 17.95260646769184, 53.54361, 73.62005, 134.7608},
      {kHongKongOutline, 52, 22.133772057053257, 22.565206463021347, 113.82209377441288, 114.50443993961295},
      {kTaiwanOutline, 12, 21.53995662308542, 25.45319497952487, 119.3389892578125, 122.200927734375},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.ring.size(), c.vertices);
    EXPECT_EQ(c.ring.front().latitude, c.ring.back().latitude);
    EXPECT_EQ(c.ring.front().longitude, c.ring.back().longitude);
    double south = 90, north = -90, west = 180, east = -180;
    for (const auto& v : c.ring) {
      south = std::min(south, v.latitude);
      north = std::max(north, v.latitude);
      west = std::min(west, v.longitude);
      east = std::max(east, v.longitude);
    }
    EXPECT_EQ(south, c.south);
    EXPECT_EQ(north, c.north);
    EXPECT_EQ(west, c.west);
    EXPECT_EQ(east, c.east);
  }
  EXPECT_EQ(kMainlandChinaOutline[3].latitude, 28.1168);
  EXPECT_EQ(kHongKongOutline[2].longitude, 114.45971254142663);
}

TEST(IsInChina, PlacesInsideAndOutsideTheMainland) {
  struct Case {
    const char* name;
    GeoPoint point;
    bool inChina;
  };
  const Case cases[] = {
      {"Beijing", {39.9042, 116.4074}, true},
      {"Urumqi", {43.8, 87.6}, true},
      {"Kashgar", {39.47, 75.99}, true},
      {"Lhasa", {29.65, 91.1}, true},
      {"Mohe", {52.97, 122.54}, true},
      {"Haikou", {20.04, 110.34}, true},
      {"Sanya", {18.25, 109.5}, true},
      {"Shenzhen, by the Hong Kong border", {22.54, 114.06}, true},
      {"Macau", {22.19, 113.54}, true},
      {"Hong Kong", {22.30, 114.17}, false},
      {"Lantau", {22.26, 113.95}, false},
      {"Taipei", {25.03, 121.56}, false},
      {"Kaohsiung", {22.63, 120.3}, false},
      {"Hanoi", {21.03, 105.85}, false},
      {"Seoul", {37.57, 126.98}, false},
      {"Pyongyang", {39.03, 125.75}, false},
      {"Ulaanbaatar", {47.9, 106.9}, false},
      {"Vladivostok", {43.12, 131.9}, false},
      {"Kathmandu", {27.7, 85.3}, false},
      {"Thimphu", {27.47, 89.64}, false},
      {"Tokyo, outside the box", {35.68, 139.7}, false},
      {"Paris", {48.85, 2.35}, false},
      // Within 5 km of the outline but south of the box.
      {"off Hainan", {18.0, 109.5}, false},
      // Outside the mainland ring 3 km and 8 km north of an edge on the Mongolian border.
      {"3 km outside the outline", {42.622011, 101.065516}, true},
      {"8 km outside the outline", {42.666352, 101.075670}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isInChina(c.point), c.inChina) << c.name;
  EXPECT_FALSE(isInChina({std::numeric_limits<double>::quiet_NaN(), 116}));
}

TEST(MapDatum, BeijingThroughGcj02AndBd09AndBack) {
  const GeoPoint wgs{39.9042, 116.4074};
  const GeoPoint gcj = wgs84ToGcj02(wgs);
  EXPECT_NEAR(gcj.latitude, 39.905603, 5e-7);
  EXPECT_NEAR(gcj.longitude, 116.413642, 5e-7);
  const GeoPoint back = gcj02ToWgs84(gcj);
  EXPECT_NEAR(back.latitude, wgs.latitude, 1e-9);
  EXPECT_NEAR(back.longitude, wgs.longitude, 1e-9);

  const GeoPoint bd = wgs84ToBd09(wgs);
  EXPECT_NEAR(bd.latitude, 39.911865, 5e-7);
  EXPECT_NEAR(bd.longitude, 116.420046, 5e-7);
  // The BD-09 inverse is itself approximate, to about a decimetre.
  const GeoPoint fromBd = bd09ToWgs84(bd);
  EXPECT_NEAR(fromBd.latitude, wgs.latitude, 2e-6);
  EXPECT_NEAR(fromBd.longitude, wgs.longitude, 2e-6);

  EXPECT_EQ(wgs84ToDatum(HomeMapTileCoordinateSystem::gcj, wgs), gcj);
  EXPECT_EQ(wgs84ToDatum(HomeMapTileCoordinateSystem::bd09, wgs), bd);
  EXPECT_EQ(datumToWgs84(HomeMapTileCoordinateSystem::gcj, gcj), back);
  EXPECT_EQ(toDisplayDatum(wgs), gcj);
}

TEST(MapDatum, PointsOutsideMainlandChinaPassThroughEveryConversion) {
  const GeoPoint outside[] = {{22.30, 114.17}, {25.03, 121.56}, {48.85, 2.35}, {18.0, 109.5}};
  for (const GeoPoint& p : outside) {
    EXPECT_EQ(wgs84ToGcj02(p), p);
    EXPECT_EQ(gcj02ToWgs84(p), p);
    EXPECT_EQ(wgs84ToBd09(p), p);
    EXPECT_EQ(bd09ToWgs84(p), p);
    EXPECT_EQ(toDisplayDatum(p), p);
    for (auto system : {HomeMapTileCoordinateSystem::wgs, HomeMapTileCoordinateSystem::gcj,
                        HomeMapTileCoordinateSystem::bd09}) {
      EXPECT_EQ(datumToWgs84(system, p), p);
      EXPECT_EQ(wgs84ToDatum(system, p), p);
    }
  }
}

TEST(MapDatum, WgsDatumIsTheIdentityEvenInChina) {
  const GeoPoint beijing{39.9042, 116.4074};
  EXPECT_EQ(datumToWgs84(HomeMapTileCoordinateSystem::wgs, beijing), beijing);
  EXPECT_EQ(wgs84ToDatum(HomeMapTileCoordinateSystem::wgs, beijing), beijing);
}

TEST(MapDatum, MapPickedPointsAreConvertedOnlyForGcjStyles) {
  const GeoPoint picked{39.905603, 116.413642};
  EXPECT_EQ(mapPointToWgs84(picked, std::nullopt), picked);
  EXPECT_EQ(mapPointToWgs84(picked, HomeMapTileCoordinateSystem::wgs), picked);
  EXPECT_EQ(mapPointToWgs84(picked, HomeMapTileCoordinateSystem::bd09), picked);
  EXPECT_EQ(mapPointToWgs84(picked, HomeMapTileCoordinateSystem::gcj), gcj02ToWgs84(picked));
  EXPECT_NEAR(mapPointToWgs84(picked, HomeMapTileCoordinateSystem::gcj).longitude, 116.4074, 1e-6);
}

}  // namespace
}  // namespace orvane::common
