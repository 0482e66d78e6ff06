/*
 * Checks how the photo store fetches raw bytes and how those bytes are decoded. A load goes either
 * to the asset reader or to the local HTTP server, depending on the record, and simultaneous loads
 * of one photo share a single request. Request counts, the in-flight count and the recorded asset
 * paths show which way a load went. The decoding test needs none of this and works directly on a
 * PNG drawn in memory.
 */
#include "planning/deep_sky/deep_sky_photo_store.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "planning/deep_sky/deep_sky_photo_decode.h"
#include "platform/core/http_error.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

// Bytes that begin like a WebP picture, as the photo server answers.
std::string webp(const std::string& payload) { return std::string("RIFF\0\0\0\0WEBP", 12) + payload; }

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

DeepSkyImageRecord record(std::string id, std::string file) {
  DeepSkyImageRecord r;
  r.id = std::move(id);
  r.imageFile = std::move(file);
  return r;
}

// A PNG of a red disc on blue, drawn here.
std::string drawnPng(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  QPainter painter(&image);
  painter.setBrush(Qt::red);
  // The disc touches all four edges, so the centre is red whatever size the picture is scaled to.
  painter.drawEllipse(QRect(0, 0, width, height));
  // Painting ends before the image is encoded, so the PNG holds the finished drawing.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Each test has a store of its own, so in-flight loads cannot carry over between tests. The server
// settings are shared by the process and are therefore reset afterwards.
class DeepSkyPhotoStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    deepSkyPhotoServerSettings() = {.baseUrl = server.baseUrl()};
    // Without a cache folder a download cannot be answered from disk, which makes the server's
    // request counts exact.
    store.photoCacheFolder = []() -> QCoro::Task<std::optional<std::filesystem::path>> { co_return std::nullopt; };
    store.readPhotoAsset = [this](std::string path) -> QCoro::Task<std::string> {
      assetsRead.push_back(path);
      co_return "asset bytes";
    };
  }
  void TearDown() override { deepSkyPhotoServerSettings() = {}; }

  LocalHttpServer server;
  DeepSkyPhotoStore store;
  std::vector<std::string> assetsRead;
};

TEST_F(DeepSkyPhotoStoreTest, AnAssetPhotoIsReadFromTheAssetsWithoutTheServer) {
  // The answer is not a picture, yet the load succeeds: load hands bytes on without decoding them.
  EXPECT_EQ(runTask(store.load(record("NGC1976", "M42.png"))), "asset bytes");
  EXPECT_EQ(assetsRead, std::vector<std::string>{"packages/orvane_cards/assets/deep_sky/images/M42.png"});
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(DeepSkyPhotoStoreTest, TwoViewsAskingAtOnceShareOneDownload) {
  // The delay holds the answer back, so the second load meets the first one still running.
  server.route("GET", "/assets/deep_sky/v1/IC0010.webp", {.body = webp("downloaded"), .delay = std::chrono::milliseconds(100)});
  auto first = store.load(record("IC0010", "IC0010.webp"));
  auto second = store.load(record("IC0010", "IC0010.webp"));
  // Both loads have started before runTask waits for either, and they count as one.
  EXPECT_EQ(store.inFlightLoadCount(), 1u);
  EXPECT_EQ(runTask(std::move(first)), webp("downloaded"));
  EXPECT_EQ(runTask(std::move(second)), webp("downloaded"));
  EXPECT_EQ(server.requestCount("/assets/deep_sky/v1/IC0010.webp"), 1u);
  EXPECT_EQ(store.inFlightLoadCount(), 0u);
  // Nothing stays in memory: without a disk cache the next load downloads again.
  EXPECT_EQ(runTask(store.load(record("IC0010", "IC0010.webp"))), webp("downloaded"));
  EXPECT_EQ(server.requestCount("/assets/deep_sky/v1/IC0010.webp"), 2u);
}

TEST_F(DeepSkyPhotoStoreTest, AFailedFetchFailsEveryCallerAndTheNextCallTriesAgain) {
  server.route("GET", "/assets/deep_sky/v1/IC0011.webp", {.status = 503, .delay = std::chrono::milliseconds(50)});
  auto first = store.load(record("IC0011", "IC0011.webp"));
  auto second = store.load(record("IC0011", "IC0011.webp"));
  // Each caller gets the error from the one shared request. The failed load must then leave the
  // in-flight set, or the next call would join it instead of asking the server again.
  EXPECT_TRUE(orvane::testing::failureOf<platform::HttpError>(std::move(first)));
  EXPECT_TRUE(orvane::testing::failureOf<platform::HttpError>(std::move(second)));
  EXPECT_EQ(store.inFlightLoadCount(), 0u);
  server.route("GET", "/assets/deep_sky/v1/IC0011.webp", {.body = webp("back")});
  EXPECT_EQ(runTask(store.load(record("IC0011", "IC0011.webp"))), webp("back"));
}

TEST(DeepSkyPhotoDecode, DecodesScaledDownNeverUpAndNamesThePhotoOfBadBytes) {
  const std::string png = drawnPng(400, 200);
  // 400 by 200 at width 100 keeps its proportions and becomes 100 by 50, with (50, 25) at the
  // disc's centre. Width 1000 exceeds the original, so the size stays.
  const QImage half = decodeDeepSkyPhotoBytes(png, 100, "M42.png");
  EXPECT_EQ(half.size(), QSize(100, 50));
  EXPECT_EQ(QColor(half.pixel(50, 25)), QColor(Qt::red));
  EXPECT_EQ(decodeDeepSkyPhotoBytes(png, 1000, "M42.png").size(), QSize(400, 200));
  // Three kinds of bad input: no bytes, bytes of no picture format, and a PNG cut off after its
  // 33-byte signature and header, which is recognised but cannot be completed.
  for (const std::string& bad : {std::string(), std::string("not a picture"), png.substr(0, 60)}) {
    try {
      decodeDeepSkyPhotoBytes(bad, 64, "IC0010.webp");
      // ADD_FAILURE records the failure without leaving the loop, so the remaining inputs are
      // still tried.
      ADD_FAILURE() << "decoded " << bad.size() << " bad bytes";
    } catch (const DeepSkyPhotoDecodeError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("deep-sky photo IC0010.webp: ")) << error.what();
    }
  }
}

}  // namespace
}  // namespace orvane::planning
