#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/photo/core/exif_encoders.h"

namespace Exiv2 {
class ExifData;
}

namespace orvane::common::inline photo {

// The metadata written into an exported picture.
struct PhotoExifInfo {
  base::DateTime time{};              // the shot, its fields read as the display zone's wall clock
  std::optional<double> latitude{};       // degrees, WGS-84
  std::optional<double> longitude{};      // degrees, WGS-84
  std::optional<double> altitude{};       // metres above sea level
  std::optional<double> focalLength35{};  // 35 mm equivalent focal length, mm
  double direction = 0;                   // view azimuth, degrees from true north
  std::string description{};              // empty for none
  std::string software = "OrvaneViviz";
};

// Sets the picture's EXIF tags from the record: the date-time three times
// (IFD0 DateTime, Exif DateTimeOriginal and DateTimeDigitized), Software, the
// description when not empty, FocalLengthIn35mmFilm when known and above 0,
// and — only when latitude and longitude are known and not both 0 — the GPS
// position, the altitude when known and not 0, and the direction when finite.
void writePhotoExif(Exiv2::ExifData& exif, const PhotoExifInfo& info);

// The JPEG file `jpeg` with the record's EXIF tags written into it. Throws
// std::runtime_error when the bytes are not a picture the writer can change.
std::string withPhotoExif(const std::string& jpeg, const PhotoExifInfo& info);

}  // namespace orvane::common::photo
