#pragma once

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/local_http_server.h"
#include "weather/cards/image_bytes_cache.h"

namespace orvane::testing {

// A real PNG that Qt decodes.
inline std::string pngPicture(QColor colour = Qt::red) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Bytes that begin like a PNG but do not decode: a cut-off download.
inline std::string brokenPng() { return std::string("\x89PNG\r\n\x1a\n", 8) + "cut off here, no chunks"; }

inline std::string htmlErrorPage() { return "<!DOCTYPE html><html><body>502 Bad Gateway</body></html>"; }

inline std::string toString(const QByteArray& bytes) { return bytes.toStdString(); }

// The picture cache of the test process lives in a temporary folder of its
// own, not in the shared system one where other test processes and earlier
// runs leave files. The folder is fixed at its first use, so every test that
// loads pictures asks for it first; each test starts with it empty.
class ImageCacheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static QTemporaryDir processTemporaryFolder;
    ASSERT_TRUE(processTemporaryFolder.isValid());
    qputenv("TMPDIR", processTemporaryFolder.path().toLocal8Bit());
  }
  void SetUp() override {
    ASSERT_TRUE(weather::cardImageFolder().has_value());
    for (const auto& entry : std::filesystem::directory_iterator(*weather::cardImageFolder())) {
      std::filesystem::remove_all(entry.path());
    }
  }

  std::filesystem::path fileOf(const std::string& path) const { return *weather::cachedImageFile(server.url(path)); }

  // Puts bytes into the cache file of the server's `path`, `age` old.
  void storeFile(const std::string& path, const std::string& bytes,
                 std::chrono::seconds age = std::chrono::seconds(0)) const {
    const auto file = fileOf(path);
    std::ofstream(file, std::ios::binary) << bytes;
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
  }

  // The cache file's bytes; empty when there is none.
  std::string storedFile(const std::string& path) const {
    std::ifstream in(fileOf(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool hasFile(const std::string& path) const { return std::filesystem::exists(fileOf(path)); }

  LocalHttpServer server;
};

}  // namespace orvane::testing
