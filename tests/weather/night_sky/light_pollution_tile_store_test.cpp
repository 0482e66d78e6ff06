/*
 * Runs the light pollution tile store against a local HTTP server and the real disk folder. Up to
 * zoom 8 a tile is read from disk or downloaded; deeper tiles are cut from their zoom 8 ancestor
 * and scaled up to 256 pixels. The test image encodes each pixel's position in its colour, so the
 * corners of a result reveal which part of the ancestor was used. Request counts on the server
 * show whether a tile came from the service or from something kept earlier.
 */
#include "weather/night_sky/light_pollution_tile_store.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <filesystem>
#include <functional>
#include <utility>

#include "weather/night_sky/core/night_sky_tiles.h"
#include "weather/night_sky/night_sky_overlays.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::weather {
namespace {

using testing::LocalHttpServer;
using testing::runTask;

// Each test uses layers of its own: the memory cache lives for the process.
class LightPollutionTileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Preferences::instance().setString(kLightPollutionHostKey, server.baseUrl()); }

  // The path is spelled out here instead of being taken from lightPollutionTilePath, so a change
  // in that function shows up as an unanswered request.
  static std::string tilePath(const std::string& layer, int x, int y, int z) {
    return "/tiles/tms/1.0.0/PostGIS:" + layer + "@EPSG:900913@png/" + std::to_string(z) + "/" + std::to_string(x) +
           "/" + std::to_string(y) + ".png";
  }
  void serve(const std::string& layer, int x, int y, int z, const QByteArray& png) {
    server.route("GET", tilePath(layer, x, y, z), {.headers = {{"Content-Type", "image/png"}}, .body = png.toStdString()});
  }

  // Each test has its own server, so its counts start afresh, although tiles in memory and on disk
  // may outlast it.
  LocalHttpServer server;
};

// PNG is lossless, so both the bytes and the colours can be compared exactly.
QByteArray encodePng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A 256-px tile whose every pixel tells where it lies: red = x, green = y.
QByteArray coordinatePng() {
  // The positions 0 to 255 just fit a colour channel, and RGB32 has no alpha that could alter
  // them.
  QImage image(256, 256, QImage::Format_RGB32);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) image.setPixelColor(x, y, QColor(x, y, 0));
  }
  return encodePng(image);
}

// The source pixels a scaled-up tile was cut from, read at its corners.
std::pair<QColor, QColor> corners(const std::optional<QByteArray>& png) {
  // A missing tile turns into empty bytes and so into a null image; its size fails the next check,
  // and the invalid colours returned match none of the expected ones.
  const QImage image = QImage::fromData(png.value_or(QByteArray{}), "PNG");
  if (image.size() != QSize(256, 256)) return {};
  return {image.pixelColor(0, 0), image.pixelColor(255, 255)};
}

TEST_F(LightPollutionTileStoreTest, NativeTilesAreDownloadedOnceAndKeptOnDisk) {
  const QByteArray png = coordinatePng();
  serve("SB_native", 100, 90, 8, png);
  EXPECT_EQ(runTask(lightPollutionTile("SB_native", 100, 90, 8)), png);
  // This overload takes no root folder; the store supplies its own, under user_data.
  const std::filesystem::path file = lightPollutionTileFile("SB_native", 100, 90, 8);
  EXPECT_EQ(file.parent_path().filename(), "8");
  EXPECT_EQ(file.filename(), "100_90.png");
  EXPECT_NE(file.string().find("user_data/offline/lightpollution/SB_native"), std::string::npos);
  ASSERT_TRUE(std::filesystem::exists(file));
  // An equal size shows that the download was written out whole.
  EXPECT_EQ(std::filesystem::file_size(file), static_cast<std::uintmax_t>(png.size()));
  // The count below stays at one, so this second answer comes from what the first call kept.
  EXPECT_EQ(runTask(lightPollutionTile("SB_native", 100, 90, 8)), png);
  EXPECT_EQ(server.requestCount(tilePath("SB_native", 100, 90, 8)), 1u);
}

TEST_F(LightPollutionTileStoreTest, DeeperTilesAreCutFromTheirZoomEightAncestor) {
  struct Case {
    int x, y, z;
    QColor topLeft, bottomRight;  // the ancestor pixels the corners were cut from
  };
  // The ancestor's numbers are the tile's shifted right by the zooms beyond 8, and the remainder
  // selects the square. For zoom 10, 517 = 4 * 129 + 1 and 350 = 4 * 87 + 2, which with 64-pixel
  // squares puts the corner at (64, 128).
  const Case cases[] = {
      // Zoom 10: the 64-px square at (64, 128) of ancestor (129, 87).
      {517, 350, 10, QColor(64, 128, 0), QColor(127, 191, 0)},
      // Zoom 9: the south-east quarter.
      {259, 175, 9, QColor(128, 128, 0), QColor(255, 255, 0)},
      // Zoom 16: a single pixel, (255, 255) of the ancestor.
      {129 * 256 + 255, 87 * 256 + 255, 16, QColor(255, 255, 0), QColor(255, 255, 0)},
  };
  // Only the ancestor has a route, so the deep tiles cannot have been downloaded themselves.
  serve("SB_deep", 129, 87, 8, coordinatePng());
  for (const Case& c : cases) {
    const auto [topLeft, bottomRight] = corners(runTask(lightPollutionTile("SB_deep", c.x, c.y, c.z)));
    EXPECT_EQ(topLeft, c.topLeft) << "zoom " << c.z;
    EXPECT_EQ(bottomRight, c.bottomRight) << "zoom " << c.z;
  }
  EXPECT_EQ(server.requestCount(tilePath("SB_deep", 129, 87, 8)), 1u) << "the ancestor comes from the cache";
  // From zoom 17 a cut-out would be under a pixel.
  EXPECT_FALSE(runTask(lightPollutionTile("SB_deep", 129 * 512, 87 * 512, 17)));
}

TEST_F(LightPollutionTileStoreTest, AnEmptyTileFileIsFetchedAgain) {
  const std::filesystem::path file = lightPollutionTileFile("SB_empty", 3, 4, 5);
  std::filesystem::create_directories(file.parent_path());
  // Opening for writing creates the file, and the temporary closes it at the end of the statement
  // with nothing written.
  QFile(QString::fromStdString(file.string())).open(QIODevice::WriteOnly);
  ASSERT_EQ(std::filesystem::file_size(file), 0u);
  const QByteArray png = coordinatePng();
  serve("SB_empty", 3, 4, 5, png);
  // An empty file counts as no tile; the download must then overwrite it, as the size check below
  // confirms.
  EXPECT_EQ(runTask(fetchLightPollutionTile("SB_empty", 3, 4, 5)), png);
  EXPECT_EQ(std::filesystem::file_size(file), static_cast<std::uintmax_t>(png.size()));
}

TEST_F(LightPollutionTileStoreTest, AMissingTileIsAskedForAgainAndNeverWritten) {
  EXPECT_FALSE(runTask(lightPollutionTile("SB_missing", 7, 7, 8)));
  EXPECT_FALSE(runTask(lightPollutionTile("SB_missing", 7, 7, 8)));
  // A failure is not remembered: each call asks the service again, so a tile that appears later
  // can still be found.
  EXPECT_EQ(server.requestCount(tilePath("SB_missing", 7, 7, 8)), 2u);
  EXPECT_FALSE(std::filesystem::exists(lightPollutionTileFile("SB_missing", 7, 7, 8)));
  // At zoom 10, 28 / 4 = 7 leads to the same missing ancestor. This call comes after the count
  // because it may send a request of its own.
  EXPECT_FALSE(runTask(lightPollutionTile("SB_missing", 28, 28, 10))) << "nor its descendants";
}

TEST_F(LightPollutionTileStoreTest, SimultaneousRequestsForOneDeepTileShareOneCut) {
  const QByteArray png = coordinatePng();
  // The delay keeps the first download under way while the second request arrives; with an instant
  // answer the second might simply find the finished tile.
  server.route("GET", tilePath("SB_shared", 10, 20, 8),
               {.headers = {{"Content-Type", "image/png"}}, .body = png.toStdString(), .delay = std::chrono::milliseconds(50)});
  auto both = []() -> QCoro::Task<std::pair<std::optional<QByteArray>, std::optional<QByteArray>>> {
    // QCoro tasks start running when they are called, so both requests are under way before the
    // first co_await. Awaiting the first before creating the second would put them one after the
    // other.
    QCoro::Task<std::optional<QByteArray>> first = lightPollutionTile("SB_shared", 10 * 16 + 3, 20 * 16 + 5, 12);
    QCoro::Task<std::optional<QByteArray>> second = lightPollutionTile("SB_shared", 10 * 16 + 3, 20 * 16 + 5, 12);
    std::optional<QByteArray> a = co_await std::move(first);
    std::optional<QByteArray> b = co_await std::move(second);
    co_return std::pair{std::move(a), std::move(b)};
  };
  const auto [a, b] = runTask(both());
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  // Zoom 12 cuts 16-pixel squares, so offsets 3 and 5 start at pixel (48, 80).
  EXPECT_EQ(corners(a).first, QColor(48, 80, 0));
  EXPECT_EQ(server.requestCount(tilePath("SB_shared", 10, 20, 8)), 1u);
}

TEST_F(LightPollutionTileStoreTest, TilesLargerThanTheLimitAreRefusedFromDiskAndFromTheService) {
  // A 256-px PNG stays under 300 KB; the limit is 2 MiB.
  constexpr std::size_t kLimit = 2u << 20;
  // Ties the constant to a literal, so that the sizes below test 2'097'152 bytes and not whatever
  // the constant happens to be.
  ASSERT_EQ(kMaxLightPollutionTileBytes, kLimit);
  struct Case {
    const char* layer;
    bool onDisk;  // else only the service has it
    std::size_t size;
    bool accepted;
  };
  const Case cases[] = {
      {"SB_limit_disk_at", true, kLimit, true},
      {"SB_limit_disk_over", true, kLimit + 1, false},
      {"SB_limit_service_at", false, kLimit, true},
      {"SB_limit_service_over", false, kLimit + 1, false},
  };
  const QByteArray png = coordinatePng();
  for (const Case& c : cases) {
    // The filler is not an image; fetchLightPollutionTile hands the bytes on as they are, so the
    // length alone separates the cases.
    const QByteArray bytes(static_cast<qsizetype>(c.size), 'x');
    const std::filesystem::path file = lightPollutionTileFile(c.layer, 1, 2, 8);
    if (c.onDisk) {
      std::filesystem::create_directories(file.parent_path());
      QFile output(QString::fromStdString(file.string()));
      ASSERT_TRUE(output.open(QIODevice::WriteOnly));
      ASSERT_EQ(output.write(bytes), bytes.size());
      // The file must be closed before the store looks at it, since buffered bytes would otherwise
      // be missing from its size.
      output.close();
      // The service holds other bytes than the disk, so the result tells which of the two was
      // used.
      serve(c.layer, 1, 2, 8, png);
    } else {
      serve(c.layer, 1, 2, 8, bytes);
    }
    const std::optional<QByteArray> tile = runTask(fetchLightPollutionTile(c.layer, 1, 2, 8));
    if (c.accepted) {
      EXPECT_EQ(tile, bytes) << c.layer;
    } else if (c.onDisk) {
      // The file is no tile: the service's tile replaces it.
      EXPECT_EQ(tile, png) << c.layer;
      EXPECT_EQ(std::filesystem::file_size(file), static_cast<std::uintmax_t>(png.size())) << c.layer;
    } else {
      EXPECT_FALSE(tile) << c.layer;
      // A refused download must not reach the disk, where a later call would come across it.
      EXPECT_FALSE(std::filesystem::exists(file)) << c.layer;
    }
    // A file accepted from disk needs no request. The other three cases make exactly one,
    // including the refused file, which sends the store on to the service.
    EXPECT_EQ(server.requestCount(tilePath(c.layer, 1, 2, 8)), c.onDisk && c.accepted ? 0u : 1u) << c.layer;
  }
}

TEST_F(LightPollutionTileStoreTest, NoServiceAddressFetchesNothing) {
  platform::Preferences::instance().setString(kLightPollutionHostKey, "");
  EXPECT_FALSE(runTask(lightPollutionTile("SB_unset", 1, 2, 3)));
  // With the fixture's address replaced, the server must see no request at all, not even one that
  // fails.
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace orvane::weather
