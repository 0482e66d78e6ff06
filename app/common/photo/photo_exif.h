#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"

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

struct ExifRational {
  std::uint32_t numerator = 0;
  std::uint32_t denominator = 1;
  friend bool operator==(const ExifRational&, const ExifRational&) = default;
};

// "YYYY:MM:DD HH:MM:SS" from the date-time's own fields, the year unpadded.
std::string exifDateTimeText(const base::DateTime& time);

// Degrees, minutes and seconds of |angle| (degrees): whole degrees / 1, whole
// minutes / 1, the seconds rounded to thousandths / 1000 (no carry to 60).
std::array<ExifRational, 3> exifDegreesRationals(double angle);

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
