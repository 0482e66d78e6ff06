/*
 * Reads tiles through OfflineGoogleImagery from packs written for the test, and checks what
 * happens when the exact tile is absent. The reader gets packs by name from an opener function and
 * returns a stored tile unchanged. Failing that, it takes a tile from a lower zoom, cuts out the
 * matching square and enlarges it to full size, as PNG for labels and JPEG for satellite. Misses
 * are remembered, so the order of writing and reading matters.
 */
#include "home/offline_imagery/offline_google_imagery.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <map>

#include "geodata/offline_packs/mbtiles_store.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"

namespace orvane::home {
namespace {

using testing::runTask;

// A 256-unit tile of 4 x 4 blocks, each its own colour, so a cut shows which
// block it came from.
QByteArray blockTile(const char* format) {
  // Red encodes the column and green the row: block (1, 3) is (60, 180, 200).
  QImage image(256, 256, QImage::Format_RGB32);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      for (int y = row * 64; y < row * 64 + 64; ++y)
        for (int x = column * 64; x < column * 64 + 64; ++x) image.setPixel(x, y, qRgb(column * 60, row * 60, 200));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

class OfflineGoogleImageryTest : public ::testing::Test {
 protected:
  // Creates a pack on first use and returns the same store afterwards, so the test writes to the
  // store the reader sees.
  geodata::MbtilesStore& pack(const std::string& name) {
    auto& slot = packs_[name];
    if (!slot)
      slot = std::make_unique<geodata::MbtilesStore>(geodata::MbtilesStoreKind::imagery, name,
                                                     testing::testHome() / "mbtiles" / name);
    return *slot;
  }

  // The opener refers to this fixture, so the reader must not outlive it. A name outside present
  // gives nullptr even if its pack was created. The second function's language becomes part of the
  // labels pack name.
  OfflineGoogleImagery imagery(std::vector<std::string> present) {
    return OfflineGoogleImagery(
        [this, present](std::string name) -> QCoro::Task<geodata::MbtilesStore*> {
          // Recorded before the lookup, so requests for absent packs count as well.
          opened_.push_back(name);
          if (std::find(present.begin(), present.end(), name) == present.end()) co_return nullptr;
          co_return &pack(name);
        },
        [] { return std::string("de-DE"); });
  }

  std::map<std::string, std::unique_ptr<geodata::MbtilesStore>> packs_;
  std::vector<std::string> opened_;
};

TEST_F(OfflineGoogleImageryTest, AMissingLabelsTileIsCutFromTwoLevelsUpAsPng) {
  const QByteArray parent = blockTile("PNG");
  // Zoom-14 tile (4a+1, 4b+3) lies in block (1, 3) of zoom-12 tile (a, b).
  const int a = 2000;
  const int b = 1500;
  // The length is passed explicitly because PNG data contains zero bytes, which would end a C
  // string early.
  pack("googleLabels_de-DE").writeTile({a, b, 12}, std::string_view(parent.constData(), parent.size()));
  auto reader = imagery({"googleLabels_de-DE"});
  // The tile is (8001, 6003): dividing by 4 gives the parent (2000, 1500), with remainders 1 and 3
  // as the block.
  const auto tile = runTask(reader.readOfflineGoogleLabelsTile(4 * a + 1, 4 * b + 3, 14));
  ASSERT_TRUE(tile.has_value());
  EXPECT_TRUE(tile->startsWith("\x89PNG"));
  QImage child;
  ASSERT_TRUE(child.loadFromData(*tile));
  EXPECT_EQ(child.size(), QSize(256, 256));
  // The centre lies away from the edges, and PNG loses nothing, so the colour can be compared
  // exactly.
  EXPECT_EQ(child.pixel(128, 128), qRgb(60, 180, 200));
  EXPECT_EQ(opened_, std::vector<std::string>{"googleLabels_de-DE"});
}

TEST_F(OfflineGoogleImageryTest, SatelliteTilesComeFromTheFirstPackThatHasThemAsJpegWhenCut) {
  const QByteArray parent = blockTile("JPEG");
  // These bytes are no image, so getting them back shows that an exact hit is not decoded.
  pack("googleOfficialHybrid").writeTile({100, 100, 10}, "direct");
  pack("googleChinaHybrid").writeTile({50, 50, 9}, std::string_view(parent.constData(), parent.size()));
  auto reader = imagery({"googleChinaHybrid", "googleOfficialHybrid"});
  EXPECT_EQ(runTask(reader.readOfflineGoogleSatelliteTile(100, 100, 10)), QByteArray("direct"));
  // No pack holds (101, 101, 10); halving leads to (50, 50, 9) in the other pack.
  const auto cut = runTask(reader.readOfflineGoogleSatelliteTile(101, 101, 10));
  ASSERT_TRUE(cut.has_value());
  EXPECT_TRUE(cut->startsWith("\xFF\xD8"));
  EXPECT_EQ(opened_.size(), 3u);
}

TEST_F(OfflineGoogleImageryTest, ATileSevenLevelsUpIsAMissRememberedWithoutReadingThePacksAgain) {
  const QByteArray parent = blockTile("PNG");
  pack("googleSatelliteImagery").writeTile({1, 1, 8}, std::string_view(parent.constData(), parent.size()));
  auto reader = imagery({"googleSatelliteImagery"});
  // 128 / 2^7 is 1, so the stored tile (1, 1, 8) does cover this one, but seven levels is too far
  // up.
  EXPECT_EQ(runTask(reader.readOfflineGoogleSatelliteTile(128, 128, 15)), std::nullopt);
  // The tile now exists six levels up, but the remembered miss answers first.
  pack("googleSatelliteImagery").writeTile({2, 2, 9}, std::string_view(parent.constData(), parent.size()));
  EXPECT_EQ(runTask(reader.readOfflineGoogleSatelliteTile(128, 128, 15)), std::nullopt);
}

TEST_F(OfflineGoogleImageryTest, WithoutAnyPackEveryTileIsNone) {
  auto reader = imagery({});
  // The opener returns nullptr for whatever name it is asked, which must count as no pack, not as
  // an error.
  EXPECT_EQ(runTask(reader.readOfflineGoogleSatelliteTile(1, 1, 10)), std::nullopt);
  EXPECT_EQ(runTask(reader.readOfflineGoogleLabelsTile(1, 1, 10)), std::nullopt);
  EXPECT_EQ(runTask(reader.readOfflineTileWithFallback(std::vector<geodata::MbtilesStore*>{}, 1, 1, 10, "satellite", false)), std::nullopt);
}

TEST_F(OfflineGoogleImageryTest, AParentThatDoesNotDecodeGivesNoTile) {
  // Undecodable bytes yield nullopt rather than a blank tile.
  EXPECT_EQ(cutChildTile("not an image", 1, 1, 1, true), std::nullopt);
}

}  // namespace
}  // namespace orvane::home
