#include "common/photo/photo_exif.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/photo/viewfinder_photo_exif.h"

namespace orvane::common {
namespace {

using base::DateTime;

std::string smallJpeg() {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(QColor(30, 60, 90));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 90);
  return bytes.toStdString();
}

Exiv2::ExifData readExif(const std::string& jpeg) {
  auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(jpeg.data()),
                                         static_cast<long>(jpeg.size()));
  image->readMetadata();
  return image->exifData();
}

// The tag's value as Exiv2 writes it ("47/1 30/1 0/1000"), none when absent.
std::optional<std::string> tag(const Exiv2::ExifData& exif, const char* key) {
  const auto found = exif.findKey(Exiv2::ExifKey(key));
  if (found == exif.end()) return std::nullopt;
  return found->value().toString();
}

TEST(PhotoExif, WritesTheRecordIntoAJpeg) {
  PhotoExifInfo info;
  info.time = DateTime::utc(2024, 6, 21, 4, 5, 6);
  info.latitude = 47.5;
  info.longitude = -8.25;
  info.altitude = -12.345;
  info.focalLength35 = 23.6;
  info.direction = -10;
  info.description = "Orvane capture | aim 1.0/2.0";

  const Exiv2::ExifData exif = readExif(withPhotoExif(smallJpeg(), info));

  EXPECT_EQ(tag(exif, "Exif.Image.DateTime"), "2024:06:21 04:05:06");
  EXPECT_EQ(tag(exif, "Exif.Photo.DateTimeOriginal"), "2024:06:21 04:05:06");
  EXPECT_EQ(tag(exif, "Exif.Photo.DateTimeDigitized"), "2024:06:21 04:05:06");
  EXPECT_EQ(tag(exif, "Exif.Image.Software"), "OrvaneViviz");
  EXPECT_EQ(tag(exif, "Exif.Image.ImageDescription"), "Orvane capture | aim 1.0/2.0");
  EXPECT_EQ(tag(exif, "Exif.Photo.FocalLengthIn35mmFilm"), "24");
  EXPECT_EQ(tag(exif, "Exif.GPSInfo.GPSLatitudeRef"), "N");
  EXPECT_EQ(tag(exif, "Exif.GPSInfo.GPSLatitude"), "47/1 30/1 0/1000");
  EXPECT_EQ(tag(exif, "Exif.GPSInfo.GPSLongitudeRef"), "W");
  EXPECT_EQ(tag(exif, "Exif.GPSInfo.GPSLongitude"), "8/1 15/1 0/1000");
  EXPECT_EQ(tag(exif, "Exif.GPSInfo.GPSAltitudeRef"), "1");
  EXPECT_EQ(tag(exif, "Exif.GPSInfo.GPSAltitude"), "1235/100");
  EXPECT_EQ(tag(exif, "Exif.GPSInfo.GPSImgDirectionRef"), "T");
  EXPECT_EQ(tag(exif, "Exif.GPSInfo.GPSImgDirection"), "35000/100");
}

TEST(PhotoExif, LeavesOutWhatIsUnknownOrZero) {
  struct Case {
    std::string name;
    PhotoExifInfo info;
    std::vector<std::pair<const char*, std::optional<std::string>>> expected;
  };
  PhotoExifInfo origin;
  origin.latitude = 0;
  origin.longitude = 0;
  origin.altitude = 300;
  origin.direction = 90;
  PhotoExifInfo sparse;
  sparse.latitude = -33.9;
  sparse.longitude = 151.2;
  sparse.altitude = 0;
  sparse.focalLength35 = 0;
  sparse.direction = 359.996;
  PhotoExifInfo noDirection = sparse;
  noDirection.direction = std::nan("");
  const std::vector<Case> cases = {
      {"at 0/0 no GPS at all",
       origin,
       {{"Exif.GPSInfo.GPSLatitude", std::nullopt},
        {"Exif.GPSInfo.GPSAltitude", std::nullopt},
        {"Exif.GPSInfo.GPSImgDirection", std::nullopt},
        {"Exif.Image.ImageDescription", std::nullopt},
        {"Exif.Photo.FocalLengthIn35mmFilm", std::nullopt}}},
      {"altitude 0, focal 0",
       sparse,
       {{"Exif.GPSInfo.GPSLatitudeRef", "S"},
        {"Exif.GPSInfo.GPSLongitudeRef", "E"},
        {"Exif.GPSInfo.GPSAltitudeRef", std::nullopt},
        {"Exif.GPSInfo.GPSAltitude", std::nullopt},
        {"Exif.Photo.FocalLengthIn35mmFilm", std::nullopt},
        {"Exif.GPSInfo.GPSImgDirection", "36000/100"}}},
      {"direction not a number",
       noDirection,
       {{"Exif.GPSInfo.GPSImgDirectionRef", std::nullopt}, {"Exif.GPSInfo.GPSImgDirection", std::nullopt}}},
  };
  const std::string jpeg = smallJpeg();
  for (const auto& c : cases) {
    const Exiv2::ExifData exif = readExif(withPhotoExif(jpeg, c.info));
    for (const auto& [key, value] : c.expected) EXPECT_EQ(tag(exif, key), value) << c.name << ": " << key;
  }
}

// The position reads back from the file as written: magnitudes as
// degree-minute-second rationals, the hemispheres in their reference tags.
TEST(PhotoExif, PositionReadsBackWithItsHemispheres) {
  struct Case {
    double latitude;
    double longitude;
    const char* latRef;
    const char* lat;
    const char* lngRef;
    const char* lng;
  };
  const Case cases[] = {
      {-33.8568, 151.2153, "S", "33/1 51/1 24480/1000", "E", "151/1 12/1 55080/1000"},
      {40.6892, -74.0445, "N", "40/1 41/1 21120/1000", "W", "74/1 2/1 40200/1000"},
      {-0.5, -0.25, "S", "0/1 30/1 0/1000", "W", "0/1 15/1 0/1000"},
      {0, 12.5, "N", "0/1 0/1 0/1000", "E", "12/1 30/1 0/1000"},
  };
  const std::string jpeg = smallJpeg();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lat);
    PhotoExifInfo info;
    info.time = DateTime::utc(2026, 3, 7);
    info.latitude = c.latitude;
    info.longitude = c.longitude;
    const Exiv2::ExifData exif = readExif(withPhotoExif(jpeg, info));
    EXPECT_EQ(tag(exif, "Exif.GPSInfo.GPSLatitudeRef"), c.latRef);
    EXPECT_EQ(tag(exif, "Exif.GPSInfo.GPSLatitude"), c.lat);
    EXPECT_EQ(tag(exif, "Exif.GPSInfo.GPSLongitudeRef"), c.lngRef);
    EXPECT_EQ(tag(exif, "Exif.GPSInfo.GPSLongitude"), c.lng);
    EXPECT_EQ(tag(exif, "Exif.Photo.DateTimeOriginal"), "2026:03:07 00:00:00");
  }
}

TEST(PhotoExif, BytesThatAreNoPictureAreRefused) {
  EXPECT_THROW(withPhotoExif("not a jpeg", PhotoExifInfo{}), std::runtime_error);
}

TEST(ViewfinderPhotoExif, DescribesTheAimTheSkyAndTheLens) {
  const double toRadians = std::numbers::pi / 180.0;
  CapturePose pose{.azimuthRadians = -90 * toRadians,
                   .pitchRadians = 12.34 * toRadians,
                   .rectilinear = true,
                   .horizontalFovRadians = 2 * std::atan(36.0 / (2 * 24.0))};
  CaptureSkyPositions sky{.time = DateTime::utc(2024, 6, 21, 18, 0),
                          .sun = {5.26, 301.04},
                          .moon = {-3.0, 120.5},
                          .milkyWayCore = {20.0, 150.0}};
  const auto plusTwoHours = [](const DateTime& t) { return t + base::Duration::hours(2); };

  const PhotoExifInfo info =
      viewfinderPhotoExifInfo(pose, sky, "Made with Orvane", 512.0, CapturePoint{46.5, 7.9}, 36.0, plusTwoHours);

  EXPECT_EQ(info.description,
            "Made with Orvane | aim 12.3/270.0 | Sun 5.3/301.0 | Moon -3.0/120.5 | MWC 20.0/150.0 | 24mm "
            "(alt/az degrees, true north)");
  EXPECT_EQ(info.time, DateTime::utc(2024, 6, 21, 20, 0));
  EXPECT_NEAR(info.direction, 270.0, 1e-9);
  ASSERT_TRUE(info.focalLength35.has_value());
  EXPECT_NEAR(*info.focalLength35, 24.0, 1e-9);
  EXPECT_EQ(info.latitude, 46.5);
  EXPECT_EQ(info.longitude, 7.9);
  EXPECT_EQ(info.altitude, 512.0);
  EXPECT_EQ(info.software, "OrvaneViviz");

  pose.rectilinear = false;
  const PhotoExifInfo fisheye = viewfinderPhotoExifInfo(pose, sky, "c", std::nullopt, std::nullopt, 36.0, plusTwoHours);
  EXPECT_EQ(fisheye.focalLength35, std::nullopt);
  EXPECT_EQ(fisheye.description.find("mm"), std::string::npos);
  EXPECT_EQ(fisheye.latitude, std::nullopt);
}

}  // namespace
}  // namespace orvane::common
