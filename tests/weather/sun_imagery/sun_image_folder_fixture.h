#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <filesystem>

#include "support/local_http_server.h"
#include "support/test_isolation.h"
#include "weather/cards/image_bytes_cache.h"

namespace orvane::weather::testing {

inline QByteArray pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The Sun image folder lies in the system temporary folder; here it lies in
// the test's own, and is dropped after each test.
class SunImageFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedTemp_ = qEnvironmentVariable("TMPDIR");
    temp_ = orvane::testing::testHome() / "tmp";
    std::filesystem::create_directories(temp_);
    qputenv("TMPDIR", QByteArray::fromStdString(temp_.string()));
    clearSunImageCache();
  }
  void TearDown() override {
    clearSunImageCache();
    if (savedTemp_.isEmpty()) {
      qunsetenv("TMPDIR");
    } else {
      qputenv("TMPDIR", savedTemp_.toLocal8Bit());
    }
  }
  std::filesystem::path folder() const { return temp_ / "orvane_cards_sun_cache"; }

  QString savedTemp_;
  std::filesystem::path temp_;
  orvane::testing::LocalHttpServer server_;
};

}  // namespace orvane::weather::testing
