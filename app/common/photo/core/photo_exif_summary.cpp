#include "common/photo/core/photo_exif_summary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace orvane::common::inline photo {

namespace {

// Directory pointers and embedded blocks (maker note, thumbnail, XMP, IPTC,
// ICC profile): not fields of their own.
constexpr std::array<std::uint16_t, 9> kSkippedTags = {34665, 34853, 40965, 37500, 513, 514, 700, 33723, 34675};

constexpr std::uint16_t kExposureTime = 33434;
constexpr std::uint16_t kFNumber = 33437;
constexpr std::uint16_t kIsoSpeed = 34855;
constexpr std::uint16_t kShutterSpeedValue = 37377;
constexpr std::uint16_t kApertureValue = 37378;
constexpr std::uint16_t kGpsLatitudeRef = 1;
constexpr std::uint16_t kGpsLatitude = 2;
constexpr std::uint16_t kGpsLongitudeRef = 3;
constexpr std::uint16_t kGpsLongitude = 4;

std::string tagName(ExifTagTable table, std::uint16_t tag) {
  if (const auto name = standardExifTagName(table, tag)) return std::string(*name);
  char hex[8];
  const auto result = std::to_chars(hex, hex + sizeof hex, tag, 16);
  std::string digits(hex, result.ptr);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return "Tag 0x" + digits;
}

void requireNumber(double x, const char* what) {
  if (std::isnan(x)) throw PhotoExifError(PhotoExifErrorKind::invalidNumber, std::string(what) + " is not a number");
}

// A positive finite real, or nothing.
std::optional<double> positive(double x) {
  if (!std::isfinite(x) || !(x > 0)) return std::nullopt;
  return x;
}

std::optional<double> firstReal(const ExifValue* value) {
  if (value == nullptr || value->count() == 0) return std::nullopt;
  return value->toReal(0);
}

std::optional<std::string> referenceText(const ExifValue* value) {
  if (value == nullptr) return std::nullopt;
  return value->text();
}

std::string sixDecimals(double x) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr);
}

}  // namespace

void readExifDirectory(const ExifDirectory& directory, ExifTagTable table, ExifSections& sections,
                       bool allToLocation) {
  for (const auto& [tag, value] : directory.tags()) {
    if (std::find(kSkippedTags.begin(), kSkippedTags.end(), tag) != kSkippedTags.end()) continue;
    const std::string name = tagName(table, tag);
    const std::optional<std::string> text = formatExifValue(name, value);
    if (!text || text->empty()) continue;
    const ExifSection section = allToLocation ? ExifSection::location : exifSectionOf(name);
    sections[section].push_back({exifFieldLabel(name), *text});
  }
}

PhotoExifSummary buildPhotoExifSummary(const DecodedExif& exif) {
  ExifSections sections;
  readExifDirectory(exif.ifd0, ExifTagTable::mainAndExif, sections);
  readExifDirectory(exif.exif, ExifTagTable::mainAndExif, sections);
  readExifDirectory(exif.gps, ExifTagTable::gps, sections, true);
  readExifDirectory(exif.interop, ExifTagTable::interop, sections);

  PhotoExifSummary summary;
  const std::optional<double> exposureTime = firstReal(exif.exif.find(kExposureTime));
  if (exposureTime) requireNumber(*exposureTime, "the exposure time");
  summary.exposureTime = exposureTime ? positive(*exposureTime) : std::nullopt;
  if (!summary.exposureTime) {
    if (const auto tv = firstReal(exif.exif.find(kShutterSpeedValue))) summary.exposureTime = positive(apexPowerOfTwo(-*tv));
  }
  const std::optional<double> fNumber = firstReal(exif.exif.find(kFNumber));
  summary.fNumber = fNumber ? positive(*fNumber) : std::nullopt;
  if (!summary.fNumber) {
    if (const auto av = firstReal(exif.exif.find(kApertureValue))) summary.fNumber = positive(apexPowerOfTwo(*av / 2));
  }
  if (const ExifValue* iso = exif.exif.find(kIsoSpeed); iso != nullptr && iso->count() > 0) {
    const std::int64_t value = iso->toInteger(0);
    if (value >= 1) summary.iso = value;
  }

  const std::optional<double> latitude =
      gpsDegrees(exif.gps.find(kGpsLatitude), referenceText(exif.gps.find(kGpsLatitudeRef)));
  const std::optional<double> longitude =
      gpsDegrees(exif.gps.find(kGpsLongitude), referenceText(exif.gps.find(kGpsLongitudeRef)));
  if (latitude && longitude && !std::isnan(*latitude) && !std::isnan(*longitude) && std::fabs(*latitude) <= 90 &&
      std::fabs(*longitude) <= 180 && !(*latitude == 0 && *longitude == 0)) {
    auto& location = sections[ExifSection::location];
    location.insert(location.begin(), {"Latitude, Longitude", sixDecimals(*latitude) + ", " + sixDecimals(*longitude)});
    summary.latitude = latitude;
    summary.longitude = longitude;
  }

  for (auto& [section, fields] : sections) {
    if (!fields.empty()) summary.sections.emplace(section, std::move(fields));
  }
  return summary;
}

}  // namespace orvane::common::photo
