#include "common/photo/photo_exif.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>


namespace orvane::common::inline photo {
namespace {

void setRationals(Exiv2::ExifData& exif, const char* key, std::initializer_list<ExifRational> rationals) {
  Exiv2::URationalValue value;
  for (const auto& r : rationals) value.value_.emplace_back(r.numerator, r.denominator);
  exif[key].setValue(&value);
}

void setByte(Exiv2::ExifData& exif, const char* key, Exiv2::byte byte) {
  Exiv2::DataValue value(Exiv2::unsignedByte);
  value.read(&byte, 1);
  exif[key].setValue(&value);
}

// A value rounded to hundredths as a rational over 100 (halves away from zero).
ExifRational hundredths(double value) { return {static_cast<std::uint32_t>(std::llround(value * 100.0)), 100}; }

}  // namespace

void writePhotoExif(Exiv2::ExifData& exif, const PhotoExifInfo& info) {
  const std::string stamp = exifDateTimeText(info.time);
  exif["Exif.Image.DateTime"] = stamp;
  exif["Exif.Photo.DateTimeOriginal"] = stamp;
  exif["Exif.Photo.DateTimeDigitized"] = stamp;
  exif["Exif.Image.Software"] = info.software;
  if (!info.description.empty()) exif["Exif.Image.ImageDescription"] = info.description;
  if (info.focalLength35 && *info.focalLength35 > 0) {
    const long rounded = std::lround(std::min(*info.focalLength35, 65535.0));
    exif["Exif.Photo.FocalLengthIn35mmFilm"] = static_cast<std::uint16_t>(rounded);
  }

  if (!info.latitude || !info.longitude || (*info.latitude == 0 && *info.longitude == 0)) return;
  const double latitude = *info.latitude;
  const double longitude = *info.longitude;
  exif["Exif.GPSInfo.GPSLatitudeRef"] = std::string(latitude >= 0 ? "N" : "S");
  const auto lat = exifDmsRationals(latitude);
  setRationals(exif, "Exif.GPSInfo.GPSLatitude", {lat[0], lat[1], lat[2]});
  exif["Exif.GPSInfo.GPSLongitudeRef"] = std::string(longitude >= 0 ? "E" : "W");
  const auto lng = exifDmsRationals(longitude);
  setRationals(exif, "Exif.GPSInfo.GPSLongitude", {lng[0], lng[1], lng[2]});
  if (info.altitude && *info.altitude != 0) {
    setByte(exif, "Exif.GPSInfo.GPSAltitudeRef", *info.altitude >= 0 ? 0 : 1);
    setRationals(exif, "Exif.GPSInfo.GPSAltitude", {hundredths(std::fabs(*info.altitude))});
  }
  if (std::isfinite(info.direction)) {
    exif["Exif.GPSInfo.GPSImgDirectionRef"] = std::string("T");
    const double direction = std::fmod(std::fmod(info.direction, 360.0) + 360.0, 360.0);
    setRationals(exif, "Exif.GPSInfo.GPSImgDirection", {hundredths(direction)});
  }
}

std::string withPhotoExif(const std::string& jpeg, const PhotoExifInfo& info) {
  try {
    auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(jpeg.data()),
                                           static_cast<long>(jpeg.size()));
    image->readMetadata();
    Exiv2::ExifData exif = image->exifData();
    writePhotoExif(exif, info);
    image->setExifData(exif);
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    io.seek(0, Exiv2::BasicIo::beg);
    const Exiv2::DataBuf written = io.read(static_cast<long>(io.size()));
    return std::string(reinterpret_cast<const char*>(written.pData_), static_cast<std::size_t>(written.size_));
  } catch (const Exiv2::AnyError& error) {
    throw std::runtime_error(std::string("cannot write the picture's metadata: ") + error.what());
  }
}

}  // namespace orvane::common::photo
