#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/date_time.h"

namespace orvane::common::inline photo {

struct ExifRational {
  std::uint32_t numerator = 0;
  std::uint32_t denominator = 1;
  friend bool operator==(const ExifRational&, const ExifRational&) = default;
};

// "YYYY:MM:DD HH:MM:SS" from the date-time's own fields, the year unpadded.
std::string exifDateTimeText(const base::DateTime& time);

// Degrees, minutes and seconds of |angle| (degrees): whole degrees / 1, whole
// minutes / 1, the seconds rounded to thousandths / 1000. A rounding up to 60
// seconds is written as it is, not carried into the minutes; the hemisphere
// goes into a reference tag of its own.
std::array<ExifRational, 3> exifDmsRationals(double angle);

}  // namespace orvane::common::photo
