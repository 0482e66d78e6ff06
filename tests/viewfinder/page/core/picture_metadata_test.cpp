/*
 * Builds small EXIF blocks in memory and checks what is read from them: the capture time, the
 * lens, the position and the direction. pictureMetadataOf combines such a block with two panorama
 * hints passed beside it, where EXIF wins and the hints fill gaps. The name given to a picture's
 * copy is tested here too.
 */
#include "viewfinder/page/core/picture_metadata.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::viewfinder {
namespace {

using common::ExifValue;
using common::ExifValueType;

// EXIF text carries a closing NUL that belongs to its bytes, so it is added here as a camera would
// write it.
ExifValue ascii(const std::string& text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return ExifValue::fromBytes(ExifValueType::ascii, bytes);
}
ExifValue rationals(std::vector<double> items) { return ExifValue(ExifValueType::rational, std::move(items)); }

TEST(ParseExifDateTime, TheFirstColonDateWithItsTimeIsTheCamerasLocalTime) {
  // The date needs colons, then exactly one space or T, then a full time; dashes, two spaces or a
  // missing time give nothing. Text around the match is ignored and the first match wins.
  const struct {
    std::optional<std::string_view> text;
    std::optional<base::DateTime> expected;
  } cases[] = {
      {"2024:06:21 21:15:00", base::DateTime::local(2024, 6, 21, 21, 15, 0)},
      {"2024:06:21T05:04:03", base::DateTime::local(2024, 6, 21, 5, 4, 3)},
      {"taken 1999:12:31 23:59:59 and 2000:01:01 00:00:00", base::DateTime::local(1999, 12, 31, 23, 59, 59)},
      {"2024-06-21 21:15:00", std::nullopt},
      {"2024:06:21", std::nullopt},
      {"2024:06:21  21:15:00", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseExifDateTime(c.text), c.expected) << c.text.value_or("(none)");
}

TEST(PictureIdFor, TheCopyIsNamedByTimeWithThePickedFilesExtensionInLowerCase) {
  // Just the part after the last dot survives from the picked name. A name without a dot, or with
  // its single dot in front, gets jpg, while a closing dot leaves an empty extension.
  const struct {
    const char* picked;
    const char* expected;
  } cases[] = {
      {"IMG_0042.HEIC", "vr_1718997300000000.heic"},
      {"photo", "vr_1718997300000000.jpg"},
      {".hidden", "vr_1718997300000000.jpg"},
      {"pano.tar.JPeG", "vr_1718997300000000.jpeg"},
      {"ends.", "vr_1718997300000000."},
  };
  for (const auto& c : cases) EXPECT_EQ(pictureIdFor(c.picked, 1718997300000000), c.expected) << c.picked;
}

TEST(PictureMetadataOf, ExifGivesLensPlaceDirectionAndTimeAndPanoramaHintsFillTheGaps) {
  common::DecodedExif exif;
  exif.exif.add(0x920A, rationals({6.86}));                         // FocalLength
  exif.exif.add(0xA405, ExifValue(ExifValueType::shortInt, {24}));  // FocalLengthIn35mmFilm
  exif.exif.add(0x9003, ascii("2024:06:21 21:15:00"));              // DateTimeOriginal
  exif.gps.add(1, ascii("S"));
  // Degrees, minutes and seconds: 47 + 30/60 + 36/3600 = 47.51, made negative by the S reference
  // above.
  exif.gps.add(2, rationals({47, 30, 36}));
  exif.gps.add(3, ascii("E"));
  exif.gps.add(4, rationals({8, 15, 0}));
  // The image direction. It is handed on as -30 and not turned into 330.
  exif.gps.add(17, rationals({-30}));
  const PictureMetadata read = pictureMetadataOf(exif, false, 12.5);
  EXPECT_EQ(read.focalLength, 6.86);
  EXPECT_EQ(read.focalLength35mm, 24);
  ASSERT_TRUE(read.latitude && read.longitude);
  EXPECT_NEAR(*read.latitude, -47.51, 1e-12);
  EXPECT_NEAR(*read.longitude, 8.25, 1e-12);
  EXPECT_EQ(read.imageDirection, -30) << "the compass direction wins over the panorama heading";
  EXPECT_EQ(read.captureTime, base::DateTime::local(2024, 6, 21, 21, 15, 0));
  EXPECT_EQ(read.poseHeading, 12.5);

  // A latitude of two items is no position; without a direction the panorama's heading stands.
  common::DecodedExif partial;
  partial.gps.add(1, ascii("N"));
  partial.gps.add(2, rationals({47, 30}));
  partial.gps.add(3, ascii("W"));
  partial.gps.add(4, rationals({8, 15, 0}));
  // The longitude is complete here, but without a usable latitude it is dropped too, so a position
  // has both halves or neither.
  const PictureMetadata sphere = pictureMetadataOf(partial, true, -12.5);
  EXPECT_FALSE(sphere.latitude);
  EXPECT_FALSE(sphere.longitude);
  EXPECT_EQ(sphere.imageDirection, -12.5);
  EXPECT_TRUE(sphere.isEquirectangular);
  EXPECT_FALSE(sphere.captureTime);

  // No EXIF block: only the hints.
  const PictureMetadata bare = pictureMetadataOf(std::nullopt, false, std::nullopt);
  EXPECT_FALSE(bare.focalLength || bare.focalLength35mm || bare.imageDirection || bare.latitude || bare.captureTime);
  EXPECT_FALSE(bare.isEquirectangular);
}

}  // namespace
}  // namespace orvane::viewfinder
