/*
 * Builds small GIFs byte by byte and decodes them through decodeDeepSkyPhoto, checking the
 * picture's size, its colour and the kind of error a failed call gives. The fixture swaps
 * operations of the process-wide photo store: asset reads answer with assetBytes, downloads go to
 * a local HTTP server, and no cache folder exists. A test sets assetBytes or a server route first
 * and then runs the decode task to its end. TearDown puts the store's operations back, since later
 * tests in the process share them.
 */
#include "planning/deep_sky/deep_sky_photo_decode.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <array>
#include <cstdint>
#include <stdexcept>

#include "planning/deep_sky/deep_sky_photo_store.h"
#include "platform/core/http_error.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

// A GIF89a of one colour per frame, written from the format's description: a
// four-entry global colour table and, per frame, a graphic control extension
// and an image whose LZW data sends a clear code before every pixel, so that
// the codes stay 3 bits wide.
std::string gifOfFrames(int width, int height, const std::vector<int>& colourIndexes) {
  std::string out = "GIF89a";
  // GIF numbers are little-endian, so the low byte goes first: a width of 8 becomes 08 00.
  auto u16 = [&](int v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
  };
  u16(width);
  u16(height);
  out += '\x91';  // global table, 2-bit colour resolution, 4 entries
  // The explicit length keeps the two zero bytes; a string built from the bare literal would stop
  // at the first one and be empty.
  out += std::string("\0\0", 2);
  const std::array<std::array<std::uint8_t, 3>, 4> palette = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}}};
  for (const auto& rgb : palette) {
    for (const std::uint8_t c : rgb) out += static_cast<char>(c);
  }
  for (const int index : colourIndexes) {
    out += std::string("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8);  // 0.1 s, no transparency
    out += '\x2c';
    u16(0);
    u16(0);
    u16(width);
    u16(height);
    // A zero flags byte means no local colour table and no interlacing, so the frame's indexes
    // refer to the global palette above.
    out += '\0';
    out += '\x02';  // minimum code size: clear 4, end 5
    std::string codes;
    std::uint32_t bits = 0;
    int count = 0;
    auto put = [&](std::uint32_t code) {
      // Codes are packed from the lowest bit up, each above the bits still waiting. For index 1
      // the codes 4, 1, 4 give 4 + 8 + 256 = 268 (0x10C) in 9 bits: byte 0x0C goes out and one bit
      // stays for the next round.
      bits |= code << count;
      count += 3;
      while (count >= 8) {
        codes += static_cast<char>(bits & 0xff);
        bits >>= 8;
        count -= 8;
      }
    };
    for (int i = 0; i < width * height; ++i) {
      put(4);
      put(static_cast<std::uint32_t>(index));
    }
    put(5);
    // The last bits rarely fill a byte. An 8 by 4 frame has 32 × 6 + 3 = 195 bits, so 24 full
    // bytes and 3 bits left over, which need a 25th.
    if (count > 0) codes += static_cast<char>(bits & 0xff);
    // Image data travels in blocks headed by a one-byte length, hence at most 255 bytes each; the
    // zero length after the loop ends the frame's data.
    for (std::size_t at = 0; at < codes.size(); at += 255) {
      const std::string block = codes.substr(at, 255);
      out += static_cast<char>(block.size());
      out += block;
    }
    out += '\0';
  }
  out += '\x3b';
  return out;
}

int frameCount(const std::string& bytes) {
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader(&buffer).imageCount();
}

DeepSkyImageRecord record(std::string id, std::string file) {
  DeepSkyImageRecord r;
  r.id = std::move(id);
  r.imageFile = std::move(file);
  return r;
}

// Runs the process's photo store against a local server and asset reader,
// and puts its operations back afterwards.
class DeepSkyPhotoDecodeTest : public ::testing::Test {
 protected:
  // The store is copied before anything is replaced, so that TearDown has the earlier operations
  // to restore.
  void SetUp() override {
    saved_ = deepSkyPhotoStore();
    deepSkyPhotoServerSettings() = {.baseUrl = server.baseUrl()};
    deepSkyPhotoStore().photoCacheFolder = []() -> QCoro::Task<std::optional<std::filesystem::path>> {
      co_return std::nullopt;
    };
    // The lambda reads assetBytes when a photo is loaded, not now, so a test may set the bytes
    // after SetUp.
    deepSkyPhotoStore().readPhotoAsset = [this](std::string) -> QCoro::Task<std::string> { co_return assetBytes; };
  }
  void TearDown() override {
    deepSkyPhotoStore().downloadPhoto = saved_.downloadPhoto;
    deepSkyPhotoStore().photoCacheFolder = saved_.photoCacheFolder;
    deepSkyPhotoStore().readPhotoAsset = saved_.readPhotoAsset;
    deepSkyPhotoServerSettings() = {};
  }

  LocalHttpServer server;
  std::string assetBytes;

 private:
  DeepSkyPhotoStore saved_;
};

TEST_F(DeepSkyPhotoDecodeTest, APictureOfSeveralFramesGivesItsFirstAtTheAskedWidth) {
  struct Case {
    std::vector<int> frames;
    int width;
    QSize size;
    QColor colour;
  };
  const Case cases[] = {
      {{0, 1, 2}, 8, QSize(8, 4), Qt::red},
      {{2, 0}, 4, QSize(4, 2), Qt::blue},
      {{1}, 20, QSize(8, 4), Qt::green},  // never enlarged
  };
  for (const Case& c : cases) {
    assetBytes = gifOfFrames(8, 4, c.frames);
    // Guards the test's own input: if Qt saw a single frame here, the checks below would say
    // nothing about choosing the first of several.
    ASSERT_EQ(frameCount(assetBytes), static_cast<int>(c.frames.size()));
    const QImage image = runTask(decodeDeepSkyPhoto(record("NGC1976", "M42.png"), c.width));
    EXPECT_EQ(image.size(), c.size) << c.frames.size();
    EXPECT_EQ(QColor(image.pixel(1, 1)), c.colour) << c.frames.size();
  }
}

TEST_F(DeepSkyPhotoDecodeTest, MissingOrUndecodableBytesFailTheCall) {
  // Thirty bytes hold the 13-byte header, the 12-byte palette and 5 bytes of the first frame's
  // control extension, so the signature is right but there is no image.
  assetBytes = gifOfFrames(8, 4, {0}).substr(0, 30);
  const auto undecodable =
      orvane::testing::failureOf<DeepSkyPhotoDecodeError>(decodeDeepSkyPhoto(record("NGC1976", "M42.png"), 8));
  ASSERT_TRUE(undecodable);
  EXPECT_TRUE(std::string(undecodable->what()).starts_with("deep-sky photo M42.png: ")) << undecodable->what();

  // A file that is not an asset goes to the server. Its 404 must reach the caller as the HttpError
  // itself, not wrapped as a decode error, and leave no load in flight.
  server.route("GET", "/assets/deep_sky/v1/IC0012.webp", {.status = 404});
  const auto missing =
      orvane::testing::failureOf<platform::HttpError>(decodeDeepSkyPhoto(record("IC0012", "IC0012.webp"), 8));
  EXPECT_TRUE(missing);
  EXPECT_EQ(deepSkyPhotoStore().inFlightLoadCount(), 0u);
}

}  // namespace
}  // namespace orvane::planning
