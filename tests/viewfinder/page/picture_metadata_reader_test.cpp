// Reading a photo put behind the viewfinder: its EXIF lens, place, direction
// and time, and its panorama hints, from files the tests write byte by byte.
#include "viewfinder/page/picture_metadata_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::viewfinder {
namespace {

// One TIFF directory entry: tag, type code, item count and the value's bytes.
struct Entry {
  std::uint16_t tag;
  std::uint16_t type;
  std::uint32_t count;
  // `directory` pads data of up to four bytes into the entry and moves longer data behind the
  // directory, so `count` counts items, not bytes: three rationals are 24 bytes.
  std::string data;
};

void put16(std::string& out, std::uint32_t value) {
  out += char(value & 0xff);
  out += char((value >> 8) & 0xff);
}
void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xffff);
  put16(out, value >> 16);
}
// Each pair becomes eight bytes, numerator first, so {686, 100} stands for 6.86.
std::string rationals(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> values) {
  std::string out;
  for (const auto& [numerator, denominator] : values) {
    put32(out, numerator);
    put32(out, denominator);
  }
  return out;
}
std::string longValue(std::uint32_t value) {
  std::string out;
  put32(out, value);
  return out;
}

// A little-endian directory at `offset`, its values longer than four bytes after it.
std::string directory(const std::vector<Entry>& entries, std::uint32_t offset) {
  std::string head, tail;
  put16(head, entries.size());
  // First byte after the directory: two for the count, twelve per entry, four for the closing
  // link. With two entries at offset 8 that is 8 + 2 + 24 + 4 = 38.
  std::uint32_t dataAt = offset + 2 + 12 * entries.size() + 4;
  for (const Entry& entry : entries) {
    put16(head, entry.tag);
    put16(head, entry.type);
    put32(head, entry.count);
    if (entry.data.size() <= 4) {
      // Short values stand first in the four-byte field with zeros after them, which is where a
      // little-endian reader looks for a 16-bit number.
      head += entry.data + std::string(4 - entry.data.size(), '\0');
    } else {
      // The offset is taken before the data is appended, so it points at the first byte of this
      // entry's value.
      put32(head, dataAt + tail.size());
      tail += entry.data;
    }
  }
  put32(head, 0);
  return head + tail;
}

constexpr std::uint16_t kAscii = 2, kShort = 3, kLong = 4, kRational = 5;

// The EXIF block of a phone photo taken in the southern hemisphere.
std::string tiffBlock() {
  const std::vector<Entry> exif{{0x920A, kRational, 1, rationals({{686, 100}})},
                                {0xA405, kShort, 1, std::string("\x18\0", 2)},
                                {0x9003, kAscii, 20, std::string("2024:06:21 21:15:00\0", 20)}};
  const std::vector<Entry> gps{{1, kAscii, 2, std::string("S\0", 2)},
                               {2, kRational, 3, rationals({{47, 1}, {30, 1}, {36, 1}})},
                               {3, kAscii, 2, std::string("E\0", 2)},
                               {4, kRational, 3, rationals({{8, 1}, {15, 1}, {0, 1}})},
                               {17, kRational, 1, rationals({{330, 1}})}};
  // The main directory holds just two four-byte offsets and so has no data after it. That lets the
  // EXIF offset, 38, be known before the directory is built.
  const std::uint32_t exifAt = 8 + 2 + 2 * 12 + 4;
  const std::string exifDirectory = directory(exif, exifAt);
  // The EXIF directory's size includes the values behind it: 42 + 8 + 20 = 70 bytes, so the GPS
  // directory starts at 108. Both must be built for the offset at which they are placed.
  const std::uint32_t gpsAt = exifAt + exifDirectory.size();
  const std::string main = directory({{0x8769, kLong, 1, longValue(exifAt)}, {0x8825, kLong, 1, longValue(gpsAt)}}, 8);
  return std::string("II*\0\x08\0\0\0", 8) + main + exifDirectory + directory(gps, gpsAt);
}

std::string segment(char marker, const std::string& payload) {
  std::string out{char(0xff), marker};
  // The length counts its own two bytes but not the marker, and is written high byte first, unlike
  // the numbers inside the TIFF block.
  const std::size_t length = payload.size() + 2;
  out += char(length >> 8);
  out += char(length & 0xff);
  return out + payload;
}

// Written unevenly on purpose of the test: spaces around the equals sign, single quotes, mixed
// case, and the heading as an element with a leading space instead of an attribute.
const std::string kXmp = "http://ns.adobe.com/xap/1.0/" + std::string(1, '\0') +
                         "<x:xmpmeta><rdf:Description GPano:ProjectionType = 'EquiRectangular'>"
                         "<GPano:PoseHeadingDegrees> -12.5</GPano:PoseHeadingDegrees></rdf:Description></x:xmpmeta>";

std::string jpeg(const std::vector<std::string>& segments) {
  std::string out{char(0xff), char(0xd8)};
  for (const std::string& part : segments) out += part;
  return out + std::string{char(0xff), char(0xd9)};
}

class PictureMetadataReaderTest : public ::testing::Test {
 protected:
  QString write(const std::string& bytes) {
    // The counter gives each file of a test its own name, so a second write does not replace the
    // first photo.
    const QString path = folder.filePath(QStringLiteral("photo%1.jpg").arg(++files));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
    return path;
  }
  QTemporaryDir folder;
  int files = 0;
};

TEST_F(PictureMetadataReaderTest, AFlatPhotoGivesItsLensPlaceDirectionAndTime) {
  const PictureMetadata read =
      readPictureMetadata(write(jpeg({segment(char(0xe1), "Exif" + std::string(2, '\0') + tiffBlock())})));
  EXPECT_NEAR(read.focalLength.value_or(0), 6.86, 1e-12);
  EXPECT_EQ(read.focalLength35mm, 24);
  EXPECT_NEAR(read.latitude.value_or(0), -47.51, 1e-12);
  EXPECT_NEAR(read.longitude.value_or(0), 8.25, 1e-12);
  EXPECT_EQ(read.imageDirection, 330);
  // The EXIF text carries no zone, so it is read as local time.
  EXPECT_EQ(read.captureTime, base::DateTime::local(2024, 6, 21, 21, 15, 0));
  EXPECT_FALSE(read.isEquirectangular);
  // The compass direction of 330 does not fill the panorama heading.
  EXPECT_FALSE(read.poseHeading);
}

TEST_F(PictureMetadataReaderTest, PanoramaHintsReadInAnyLetterCaseWithOrWithoutEXIF) {
  const std::string exif = segment(char(0xe1), "Exif" + std::string(2, '\0') + tiffBlock());
  const std::string xmp = segment(char(0xe1), kXmp);
  const PictureMetadata both = readPictureMetadata(write(jpeg({exif, xmp})));
  EXPECT_TRUE(both.isEquirectangular);
  EXPECT_EQ(both.poseHeading, -12.5);
  EXPECT_EQ(both.imageDirection, 330) << "the compass direction stays";

  const PictureMetadata hintsOnly = readPictureMetadata(write(jpeg({xmp})));
  EXPECT_TRUE(hintsOnly.isEquirectangular);
  EXPECT_EQ(hintsOnly.poseHeading, -12.5);
  // With no EXIF direction to keep, the panorama heading serves as the image direction too.
  EXPECT_EQ(hintsOnly.imageDirection, -12.5);
  EXPECT_FALSE(hintsOnly.latitude || hintsOnly.focalLength || hintsOnly.captureTime);
}

TEST_F(PictureMetadataReaderTest, UnreadableFilesAndBlocksGiveWhatCanStillBeRead) {
  // A file that cannot be opened gives empty metadata, not an error.
  const PictureMetadata missing = readPictureMetadata(folder.filePath(QStringLiteral("gone.jpg")));
  EXPECT_FALSE(missing.isEquirectangular || missing.poseHeading || missing.latitude || missing.focalLength);

  // An EXIF segment that claims more bytes than the file has: the hints still read.
  std::string cut = segment(char(0xe1), "Exif" + std::string(2, '\0') + tiffBlock());
  // Replaces the high byte of the big-endian length: 0x00EE, which is 238, becomes 0x7FEE, or
  // 32750, far past the end of the file.
  cut[2] = char(0x7f);
  // The panorama hints stand before the damaged segment, so they can be read before the reader
  // meets the false length.
  const PictureMetadata damaged = readPictureMetadata(write(jpeg({segment(char(0xe1), kXmp), cut})));
  EXPECT_TRUE(damaged.isEquirectangular);
  EXPECT_FALSE(damaged.latitude);
}

}  // namespace
}  // namespace orvane::viewfinder
