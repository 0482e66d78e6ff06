#include "geodata/offline_packs/core/mbtiles_pack.h"

#include <gtest/gtest.h>

namespace orvane::geodata {
namespace {

TEST(MbtilesPackTest, TilesGoToThePackOfTheirBandsLowestZoom) {
  struct Case {
    common::TileKey tile;
    std::optional<common::TileKey> pack;
    OfflineMapQuality quality;
  };
  const Case cases[] = {
      {{200, 100, 12}, common::TileKey{6, 3, 7}, OfflineMapQuality::overview},
      {{400, 200, 13}, common::TileKey{6, 3, 7}, OfflineMapQuality::overview},
      {{800, 400, 14}, common::TileKey{200, 100, 12}, OfflineMapQuality::detail},
      {{3200, 1600, 16}, common::TileKey{200, 100, 12}, OfflineMapQuality::detail},
      {{1 << 18, 5, 18}, common::TileKey{1 << 12, 0, 12}, OfflineMapQuality::detail},
      {{40000, 16, 19}, common::TileKey{2500, 1, 15}, OfflineMapQuality::hiRes},
      {{5, 0, 3}, std::nullopt, OfflineMapQuality::overview},
      {{0, 0, 6}, std::nullopt, OfflineMapQuality::overview},
      {{0, 0, 22}, std::nullopt, OfflineMapQuality::overview},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tile.zoom << "/" << c.tile.x << "/" << c.tile.y);
    const auto ref = mbtilesPackFor(c.tile);
    ASSERT_EQ(ref.has_value(), c.pack.has_value());
    if (!ref) continue;
    EXPECT_EQ(ref->packTile, *c.pack);
    EXPECT_EQ(ref->quality, c.quality);
    EXPECT_EQ(ref->name.size(), 10u);
  }
}

TEST(MbtilesPackTest, NamesReadBackAndCarryAClippedTopZoom) {
  EXPECT_EQ(mbtilesPackName({106, 49, 7}, 13), "07006A0031");
  EXPECT_EQ(mbtilesPackName({106, 49, 12}, 14), "12006A003114");
  EXPECT_EQ(parseMbtilesPackName("07006A0031"), (common::TileKey{106, 49, 7}));
  EXPECT_EQ(parseMbtilesPackName("12006A003114"), (common::TileKey{106, 49, 12}));
  EXPECT_EQ(parseMbtilesPackName("07006A003"), std::nullopt);
  EXPECT_EQ(parseMbtilesPackName("0x006A0031"), std::nullopt);
  EXPECT_EQ(parseMbtilesPackName("07006G0031"), std::nullopt);
}

TEST(MbtilesPackTest, RowsCountFromTheSouthAndBoundsKeepWholeNumbersDecimal) {
  EXPECT_EQ(mbtilesTileRow({0, 0, 7}), 127);
  EXPECT_EQ(mbtilesTileRow({3, 1, 2}), 2);
  const auto bounds = mbtilesPackBounds({0, 0, 1});
  EXPECT_DOUBLE_EQ(bounds.west, -180);
  EXPECT_DOUBLE_EQ(bounds.east, 0);
  EXPECT_DOUBLE_EQ(bounds.south, 0);
  EXPECT_NEAR(bounds.north, 85.0511287798, 1e-9);
  EXPECT_EQ(mbtilesBoundsText({-180, 0, 0, 45.5}), "-180.0,0.0,0.0,45.5");
}

TEST(MbtilesPackTest, StoreKeysAreSafeFolderNames) {
  EXPECT_EQ(sanitizeTileStoreKey("googleLabels_zh-Hans"), "googleLabels_zh-Hans");
  EXPECT_EQ(sanitizeTileStoreKey("../esri world"), "___esri_world");
  EXPECT_EQ(sanitizeTileStoreKey(""), "googleSatelliteImagery");
}

}  // namespace
}  // namespace orvane::geodata
