/*
 * Loads the whole photo into memory and examines the same bytes twice, as text for the panorama
 * hints and as binary for the EXIF block, then joins both into one record.
 */
#include "viewfinder/page/picture_metadata_reader.h"

#include <QFile>
#include <span>
#include <string_view>

#include "common/photo/exif_decoder.h"
#include "platform/core/log.h"
#include "user_data/offline_markers/core/photo_sphere.h"

namespace orvane::viewfinder {

namespace {

// The photo's EXIF block: its JPEG segment, else the first one marked anywhere in the file.
std::optional<common::DecodedExif> exifOf(common::PhotoBytes bytes, const QString& file) {
  // A PhotoExifError from the segment read skips the scan too, since both share this try; the
  // caller then still has the panorama hints.
  try {
    if (std::optional<common::DecodedExif> exif = common::readJpegExif(bytes, &common::decodeTiffExif)) return exif;
    return common::scanForExifHeader(bytes, &common::decodeTiffExif);
  } catch (const common::PhotoExifError& error) {
    platform::logLine("[viewfinder] no EXIF read from " + file.toStdString() + ": " + error.what());
    return std::nullopt;
  }
}

}  // namespace

PictureMetadata readPictureMetadata(const QString& file) {
  QFile input(file);
  if (!input.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = input.readAll();
  // The view gets an explicit length, so zero bytes inside the binary file don't end the text
  // early.
  const user_data::PhotoSphereInfo sphere =
      user_data::detectPhotoSphere(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  const common::PhotoBytes view(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size()));
  return pictureMetadataOf(exifOf(view, file), sphere.isEquirectangular, sphere.poseHeadingDegrees);
}

}  // namespace orvane::viewfinder
