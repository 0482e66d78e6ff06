#include "common/photo/photo_metadata_reader.h"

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
// near the Eiffel Tower, facing 123.45 degrees.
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
  exif["Exif.GPSInfo.GPSImgDirectionRef"] = "T";
  exif["Exif.GPSInfo.GPSImgDirection"] = Exiv2::URational(12345, 100);
  image->setExifData(exif);
  image->writeMetadata();
  Exiv2::BasicIo& io = image->io();
  io.seek(0, Exiv2::BasicIo::beg);
  const Exiv2::DataBuf data = io.read(static_cast<long>(io.size()));
  return QByteArray(reinterpret_cast<const char*>(data.pData_), static_cast<qsizetype>(data.size_));
}

TEST(PhotoMetadataReader, ReadsAJpegWrittenByLibexiv2) {
  const std::optional<PhotoMetadata> summary = runTask(readPhotoMetadataInBackground(photoJpeg(), "photo.jpg"));
  ASSERT_TRUE(summary);
  EXPECT_DOUBLE_EQ(*summary->shutterSeconds, 0.004);
  EXPECT_DOUBLE_EQ(*summary->aperture, 2.8);
  EXPECT_EQ(summary->iso, 800);
  EXPECT_NEAR(*summary->latitude, 48.858222, 1e-6);
  EXPECT_NEAR(*summary->longitude, 2.2945, 1e-6);
  EXPECT_DOUBLE_EQ(*summary->imageDirection, 123.45);
  EXPECT_EQ(summary->sections.at(ExifSection::camera),
            (std::vector<ExifEntry>{{"Make", "Canon"}, {"Model", "EOS R5"}}));
  EXPECT_EQ(summary->sections.at(ExifSection::dateTime).front(),
            (ExifEntry{"Date Time Original", "2026:06:21 21:30:00"}));
  EXPECT_EQ(summary->sections.at(ExifSection::location).front(),
            (ExifEntry{"Latitude, Longitude", "48.858222, 2.294500"}));
}

TEST(PhotoMetadataReader, EmbeddedBlockInAnUnknownContainer) {
  // The EXIF block of the JPEG, wrapped in bytes that no other source knows.
  const QByteArray jpeg = photoJpeg();
  const qsizetype start = jpeg.indexOf(QByteArray("Exif\0\0", 6));
  ASSERT_GT(start, 0);
  QByteArray wrapped = QByteArray("XYZW container ") + QByteArray("Exif\0\0MM\0\x2a", 10) + "broken" +
                       jpeg.mid(start);
  const auto summary = runTask(readPhotoMetadataInBackground(wrapped, "clip.bin"));
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->iso, 800);
}

// The EXIF data of a night shot: a Sony at 25 s, f/2.8, ISO 3200, south of
// the equator and west of Greenwich.
Exiv2::ExifData nightShotExif() {
  Exiv2::ExifData exif;
  exif["Exif.Image.Make"] = "SONY";
  exif["Exif.Image.Model"] = "ILCE-7M4";
  exif["Exif.Photo.ExposureTime"] = Exiv2::URational(25, 1);
  exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
  exif["Exif.Photo.ISOSpeedRatings"] = std::uint16_t{3200};
  exif["Exif.Photo.LensModel"] = "FE 20mm F1.8 G";
  exif["Exif.GPSInfo.GPSLatitudeRef"] = "S";
  exif["Exif.GPSInfo.GPSLatitude"] = "23/1 30/1 0/1";
  exif["Exif.GPSInfo.GPSLongitudeRef"] = "W";
  exif["Exif.GPSInfo.GPSLongitude"] = "70/1 15/1 0/1";
  return exif;
}

// The TIFF structure libexiv2 writes for the EXIF data.
QByteArray tiffOf(const Exiv2::ExifData& exif, Exiv2::ByteOrder order) {
  Exiv2::Blob blob;
  Exiv2::ExifParser::encode(blob, order, exif);
  return QByteArray(reinterpret_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.size()));
}

QByteArray bigEndian32(std::uint32_t x) {
  const char bytes[] = {static_cast<char>(x >> 24), static_cast<char>(x >> 16), static_cast<char>(x >> 8),
                        static_cast<char>(x)};
  return QByteArray(bytes, 4);
}

QByteArray box(const char* type, const QByteArray& payload) {
  return bigEndian32(static_cast<std::uint32_t>(8 + payload.size())) + QByteArray(type, 4) + payload;
}

// A CR3-like file: the file-type box with the "crx " brand, then a movie box
// holding Canon's metadata box, whose CMT boxes carry TIFF structures.
QByteArray cr3Of(const Exiv2::ExifData& exif, bool withExposureBox = true) {
  Exiv2::ExifData main, exposure, gps;
  for (const Exiv2::Exifdatum& datum : exif) {
    const std::string group = datum.groupName();
    Exiv2::ExifData& into = group == "Photo" ? exposure : group == "GPSInfo" ? gps : main;
    into.add(Exiv2::ExifKey(datum.key()), &datum.value());
  }
  const auto firstDirectory = [](const Exiv2::ExifData& data) {
    // libexiv2 writes EXIF and GPS tags to their own directories; as the
    // first directory of a CMT box they are written by number in IFD0.
    Exiv2::ExifData asMain;
    for (const Exiv2::Exifdatum& datum : data) {
      asMain.add(Exiv2::ExifKey(datum.tag(), "Image"), &datum.value());
    }
    return tiffOf(asMain, Exiv2::bigEndian);
  };
  QByteArray canonMetadata = QByteArray(16, '\x85') + box("CMT1", tiffOf(main, Exiv2::bigEndian));
  if (withExposureBox) canonMetadata += box("CMT2", firstDirectory(exposure));
  canonMetadata += box("CMT4", firstDirectory(gps));
  const QByteArray fileType = box("ftyp", QByteArray("crx ") + bigEndian32(1) + "crx isom");
  return fileType + box("moov", box("uuid", canonMetadata)) + box("mdat", QByteArray(4096, '\x11'));
}

void expectNightShot(const std::optional<PhotoMetadata>& metadata, bool withExposure = true) {
  ASSERT_TRUE(metadata);
  EXPECT_EQ(metadata->sections.at(ExifSection::camera),
            (std::vector<ExifEntry>{{"Make", "SONY"}, {"Model", "ILCE-7M4"}}));
  EXPECT_DOUBLE_EQ(*metadata->latitude, -23.5);
  EXPECT_DOUBLE_EQ(*metadata->longitude, -70.25);
  if (!withExposure) {
    EXPECT_FALSE(metadata->shutterSeconds);
    EXPECT_FALSE(metadata->aperture);
    EXPECT_FALSE(metadata->iso);
    return;
  }
  EXPECT_DOUBLE_EQ(*metadata->shutterSeconds, 25);
  EXPECT_DOUBLE_EQ(*metadata->aperture, 2.8);
  EXPECT_EQ(metadata->iso, 3200);
  EXPECT_EQ(metadata->sections.at(ExifSection::lens), (std::vector<ExifEntry>{{"Lens Model", "FE 20mm F1.8 G"}}));
}

TEST(PhotoMetadataReader, TiffBasedRawFilesWithTheirHeaderVariants) {
  const QByteArray pixels(20000, '\x42');  // stands for the raw image data after the directories
  const struct {
    Exiv2::ByteOrder order;
    QByteArray magic;  // bytes 2 and 3
    const char* what;
  } cases[] = {
      {Exiv2::littleEndian, QByteArray("\x2a\x00", 2), "TIFF, little-endian (DNG, NEF, ARW)"},
      {Exiv2::bigEndian, QByteArray("\x00\x2a", 2), "TIFF, big-endian (PEF)"},
      {Exiv2::littleEndian, QByteArray("RO"), "Olympus ORF"},
      {Exiv2::littleEndian, QByteArray("RS"), "Olympus ORF, second variant"},
      {Exiv2::bigEndian, QByteArray("OR"), "Olympus ORF, big-endian"},
      {Exiv2::littleEndian, QByteArray("U\x00", 2), "Panasonic RW2"},
  };
  for (const auto& [order, magic, what] : cases) {
    QByteArray file = tiffOf(nightShotExif(), order) + pixels;
    file.replace(2, 2, magic);
    SCOPED_TRACE(what);
    expectNightShot(runTask(readPhotoMetadataInBackground(file, "raw")));
  }
  // Other letters after "II" are no raw variant; the file has no EXIF marker either.
  QByteArray unknown = tiffOf(nightShotExif(), Exiv2::littleEndian) + pixels;
  unknown.replace(2, 2, "AB");
  EXPECT_FALSE(runTask(readPhotoMetadataInBackground(unknown, "unknown.raw")));
}

TEST(PhotoMetadataReader, Cr3MetadataBoxes) {
  expectNightShot(runTask(readPhotoMetadataInBackground(cr3Of(nightShotExif()), "IMG_0001.CR3")));
  expectNightShot(runTask(readPhotoMetadataInBackground(cr3Of(nightShotExif(), false), "IMG_0002.CR3")), false);

  QByteArray video = cr3Of(nightShotExif());
  video.replace(8, 4, "isom");
  EXPECT_FALSE(runTask(readPhotoMetadataInBackground(video, "clip.mp4"))) << "no CR3 and no EXIF marker";
}

TEST(PhotoMetadataReader, JpegSegmentWinsOverTiffBytesFurtherOn) {
  QByteArray jpeg = photoJpeg();
  // A night-shot EXIF block behind the image: the APP1 segment is read first.
  jpeg += QByteArray("Exif\0\0", 6) + tiffOf(nightShotExif(), Exiv2::littleEndian);
  const auto metadata = runTask(readPhotoMetadataInBackground(jpeg, "photo.jpg"));
  ASSERT_TRUE(metadata);
  EXPECT_EQ(metadata->iso, 800);
}

TEST(PhotoMetadataReader, NoExifAndDamagedFiles) {
  EXPECT_FALSE(runTask(readPhotoMetadataInBackground(plainJpeg(), "plain.jpg")));
  EXPECT_FALSE(runTask(readPhotoMetadataInBackground(QByteArray(), "empty.jpg")));
  // A JPEG cut inside its EXIF segment: the error is logged with the file's name.
  const QByteArray cut = photoJpeg().left(40);
  orvane::testing::LogCapture log;
  EXPECT_FALSE(runTask(readPhotoMetadataInBackground(cut, "cut.jpg")));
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
