#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/photo/core/decoded_exif.h"

namespace orvane::common::inline photo {

// The display sections of a photo's EXIF fields, in display order.
enum class ExifSection { camera, lens, exposure, dateTime, location, image, other };

// The label shown for a tag name: "ISOSpeed" is "ISO"; otherwise without a
// leading "GPS", with spaces between words ("ExposureTime" -> "Exposure Time",
// "YCbCrPositioning" -> "Y Cb Cr Positioning") and "F Number" as "F-Number".
// A "Tag 0x...." name is kept as it is.
std::string exifFieldLabel(std::string_view name);

// The section of a tag of the main, EXIF or interoperability directory.
ExifSection exifSectionOf(std::string_view name);

// The displayed text of a tag's value, or nothing when the tag is hidden (a
// value that cannot be shown meaningfully). Throws PhotoExifError when a
// number it shows is infinite or not a number.
std::optional<std::string> formatExifValue(std::string_view name, const ExifValue& value);

// A real as shown: an integer without decimals, else 1 decimal from 10 up and
// 2 below, without trailing zeros (2.8, 23.5, 0.1, 0 for 0.001, 20 for 19.96).
// Throws PhotoExifError (invalidNumber) for an infinite or not-a-number value.
std::string formatExifNumber(double x);

// The value's bytes as ASCII text (a version such as 48 50 51 48 is "0230"),
// or nothing for no bytes, more than 64, a byte that is neither 0 nor
// printable, or a text that is empty once trimmed.
std::optional<std::string> exifBytesAsText(const ExifValue& value);

// The name of `code` in `table`, or the code in decimal.
std::string exifCodeName(std::int64_t code, const std::map<std::int64_t, std::string_view>& table);

// Degrees (north and east positive) from a degrees-minutes-seconds value and
// its reference ("N", "S", "E", "W"; nothing counts as empty), or nothing for
// a missing value or one with fewer than 3 items.
std::optional<double> gpsDegrees(const ExifValue* value, const std::optional<std::string>& reference);

// 2 raised to `x`: APEX values to seconds (of minus Tv) and f-numbers (of Av / 2).
double apexPowerOfTwo(double x);

}  // namespace orvane::common::photo
