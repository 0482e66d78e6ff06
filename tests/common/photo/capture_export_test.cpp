#include "common/photo/capture_export.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <atomic>
#include <memory>
#include <string>

#include "support/task_runner.h"

namespace orvane::common {
namespace {

// A footer that fills its band with the background and records how it was asked.
class RecordingFooter : public CaptureFooter {
 public:
  explicit RecordingFooter(bool empty = false) : empty_(empty) {}
  bool isEmpty() const override { return empty_; }
  void paint(QPainter& painter, const QColor& background, double scale, const QSizeF& size) const override {
    painter.fillRect(QRectF(QPointF(0, 0), size), background);
    scale_ = scale;
    width_ = size.width();
    height_ = size.height();
  }
  mutable std::atomic<double> scale_{0}, width_{0}, height_{0};

 private:
  bool empty_;
};

// A 400 × 300 picture, grey, with a red block in its top-left corner.
std::string markedPicture() {
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(QColor(128, 128, 128));
  QPainter(&image).fillRect(0, 0, 60, 60, Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

QImage decode(const std::string& bytes) {
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

bool near(QColor actual, QColor expected) {
  return std::abs(actual.red() - expected.red()) < 24 && std::abs(actual.green() - expected.green()) < 24 &&
         std::abs(actual.blue() - expected.blue()) < 24;
}

TEST(CaptureExport, NothingToDoGivesTheInputBack) {
  const std::string bytes = "not even a picture";
  EXPECT_EQ(testing::runTask(encodeCaptureJpeg(bytes, nullptr, std::nullopt, 0)), bytes);
  EXPECT_EQ(testing::runTask(encodeCaptureJpeg(bytes, std::make_shared<RecordingFooter>(true), std::nullopt, 8)), bytes);
}

TEST(CaptureExport, TurnsCounterClockwiseAndAddsTheFooterBand) {
  const auto footer = std::make_shared<RecordingFooter>();
  const std::string jpeg = testing::runTask(encodeCaptureJpeg(markedPicture(), footer, std::nullopt, 1));

  const QImage out = decode(jpeg);
  ASSERT_FALSE(out.isNull());
  EXPECT_EQ(out.size(), QSize(300, 472)) << "footer round(300 × 96 / 400) = 72";
  EXPECT_EQ(footer->scale_, 300);
  EXPECT_EQ(footer->width_, 300);
  EXPECT_EQ(footer->height_, 72);
  EXPECT_TRUE(near(out.pixelColor(20, 380), Qt::red)) << "the top-left corner turns to the bottom-left";
  EXPECT_TRUE(near(out.pixelColor(280, 20), QColor(128, 128, 128)));
  EXPECT_TRUE(near(out.pixelColor(150, 440), QColor(13, 17, 22))) << "the band's background";
}

TEST(CaptureExport, NegativeTurnsCountModuloFourAndTheMetadataIsWritten) {
  PhotoExifInfo info;
  info.time = base::DateTime::utc(2024, 6, 21, 20, 0);
  info.description = "capture";
  const std::string jpeg = testing::runTask(encodeCaptureJpeg(markedPicture(), nullptr, info, -1));

  const QImage out = decode(jpeg);
  EXPECT_EQ(out.size(), QSize(300, 400));
  EXPECT_TRUE(near(out.pixelColor(280, 20), Qt::red)) << "three turns counter-clockwise: top-left to top-right";

  auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(jpeg.data()),
                                         static_cast<long>(jpeg.size()));
  image->readMetadata();
  const auto software = image->exifData().findKey(Exiv2::ExifKey("Exif.Image.Software"));
  ASSERT_NE(software, image->exifData().end());
  EXPECT_EQ(software->value().toString(), "OrvaneViviz");
}

TEST(CaptureExport, AnUndecodablePictureFails) {
  EXPECT_THROW(testing::runTask(encodeCaptureJpeg("garbage", nullptr, std::nullopt, 1)), std::runtime_error);
}

}  // namespace
}  // namespace orvane::common
