#include "common/photo/core/exif_encoders.h"

#include <cmath>

#include "base/number_text.h"

namespace orvane::common::inline photo {
namespace {

std::string twoDigits(int value) { return base::zeroPadded(value, 2); }

}  // namespace

std::string exifDateTimeText(const base::DateTime& time) {
  return std::to_string(time.year()) + ":" + twoDigits(time.month()) + ":" + twoDigits(time.day()) + " " +
         twoDigits(time.hour()) + ":" + twoDigits(time.minute()) + ":" + twoDigits(time.second());
}

std::array<ExifRational, 3> exifDmsRationals(double angle) {
  const double absolute = std::fabs(angle);
  const double degrees = std::floor(absolute);
  const double minutesTotal = (absolute - degrees) * 60.0;
  const double minutes = std::floor(minutesTotal);
  const double seconds = (minutesTotal - minutes) * 60.0;
  return {ExifRational{static_cast<std::uint32_t>(degrees), 1}, ExifRational{static_cast<std::uint32_t>(minutes), 1},
          ExifRational{static_cast<std::uint32_t>(std::llround(seconds * 1000.0)), 1000}};
}

}  // namespace orvane::common::photo
