#include "common/photo/photo_exif_reader.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <string>

#include "common/photo/exif_decoder.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using orvane::testing::runTask;

QByteArray plainJpeg() {
  QImage image(32, 24, QImage::Format_RGB32);
  image.fill(QColor(200, 120, 40));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 90);
  return bytes;
}

// A JPEG whose EXIF data libexiv2 writes: a Canon at 1/250 s, f/2.8, ISO 800,
// near the Eiffel Tower.
QByteArray photoJpeg() {
  const QByteArray plain = plainJpeg();
  auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(plain.constData()),
                                         static_cast<long>(plain.size()));
  image->readMetadata();
  Exiv2::ExifData exif;
  exif["Exif.Image.Make"] = "Canon";
  exif["Exif.Image.Model"] = "EOS R5";
  exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
  exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
  exif["Exif.Photo.ISOSpeedRatings"] = std::uint16_t{800};
  exif["Exif.Photo.DateTimeOriginal"] = "2026:06:21 21:30:00";
  exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
  exif["Exif.GPSInfo.GPSLatitude"] = "48/1 51/1 296/10";
  exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
  exif["Exif.GPSInfo.GPSLongitude"] = "2/1 17/1 402/10";
  image->setExifData(exif);
  image->writeMetadata();
  Exiv2::BasicIo& io = image->io();
  io.seek(0, Exiv2::BasicIo::beg);
  const Exiv2::DataBuf data = io.read(static_cast<long>(io.size()));
  return QByteArray(reinterpret_cast<const char*>(data.pData_), static_cast<qsizetype>(data.size_));
}

TEST(PhotoExifReader, ReadsAJpegWrittenByLibexiv2) {
  const std::optional<PhotoExifSummary> summary = runTask(readPhotoExifInBackground(photoJpeg(), "photo.jpg"));
  ASSERT_TRUE(summary);
  EXPECT_DOUBLE_EQ(*summary->exposureTime, 0.004);
  EXPECT_DOUBLE_EQ(*summary->fNumber, 2.8);
  EXPECT_EQ(summary->iso, 800);
  EXPECT_NEAR(*summary->latitude, 48.858222, 1e-6);
  EXPECT_NEAR(*summary->longitude, 2.2945, 1e-6);
  EXPECT_EQ(summary->sections.at(ExifSection::camera),
            (std::vector<ExifField>{{"Make", "Canon"}, {"Model", "EOS R5"}}));
  EXPECT_EQ(summary->sections.at(ExifSection::dateTime).front(),
            (ExifField{"Date Time Original", "2026:06:21 21:30:00"}));
  EXPECT_EQ(summary->sections.at(ExifSection::location).front(),
            (ExifField{"Latitude, Longitude", "48.858222, 2.294500"}));
}

TEST(PhotoExifReader, EmbeddedBlockInAnUnknownContainer) {
  // The EXIF block of the JPEG, wrapped in bytes that no other source knows.
  const QByteArray jpeg = photoJpeg();
  const qsizetype start = jpeg.indexOf(QByteArray("Exif\0\0", 6));
  ASSERT_GT(start, 0);
  QByteArray wrapped = QByteArray("XYZW container ") + QByteArray("Exif\0\0MM\0\x2a", 10) + "broken" +
                       jpeg.mid(start);
  const auto summary = runTask(readPhotoExifInBackground(wrapped, "clip.bin"));
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->iso, 800);
}

TEST(PhotoExifReader, NoExifAndDamagedFiles) {
  EXPECT_FALSE(runTask(readPhotoExifInBackground(plainJpeg(), "plain.jpg")));
  EXPECT_FALSE(runTask(readPhotoExifInBackground(QByteArray(), "empty.jpg")));
  // A JPEG cut inside its EXIF segment: the error is logged with the file's name.
  const QByteArray cut = photoJpeg().left(40);
  orvane::testing::LogCapture log;
  EXPECT_FALSE(runTask(readPhotoExifInBackground(cut, "cut.jpg")));
  EXPECT_TRUE(log.contains("[exif] cut.jpg: JPEG: "));
}

TEST(ExifDecoder, RejectsBlocksLibexiv2CannotRead) {
  const std::uint8_t header[] = {'I', 'I', 42, 0, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_THROW(decodeTiffExif(header), PhotoExifError);
  const std::uint8_t notTiff[] = {'X', 'X', 0, 0};
  EXPECT_THROW(decodeTiffExif(notTiff), PhotoExifError);
}

}  // namespace
}  // namespace orvane::common
