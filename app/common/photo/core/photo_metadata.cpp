#include "common/photo/core/photo_metadata.h"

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
constexpr std::uint16_t kFocalLength = 37386;
constexpr std::uint16_t kFocalLength35 = 41989;
constexpr std::uint16_t kGpsLatitudeRef = 1;
constexpr std::uint16_t kGpsLatitude = 2;
constexpr std::uint16_t kGpsLongitudeRef = 3;
constexpr std::uint16_t kGpsLongitude = 4;
constexpr std::uint16_t kGpsImgDirection = 17;

std::string tagName(ExifTagTable table, std::uint16_t tag) {
  if (const auto name = standardExifTagName(table, tag)) return std::string(*name);
  char hex[8];
  const auto result = std::to_chars(hex, hex + sizeof hex, tag, 16);
  std::string digits(hex, result.ptr);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return "Tag 0x" + digits;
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

void addExifTagRows(const ExifDirectory& directory, ExifTagTable table, ExifSections& sections,
                       bool allToLocation) {
  for (const auto& [tag, value] : directory.tags()) {
    if (std::find(kSkippedTags.begin(), kSkippedTags.end(), tag) != kSkippedTags.end()) continue;
    const std::string name = tagName(table, tag);
    // A tag whose number cannot be shown (a rational such as 0/0, which
    // cameras write for "unknown") is left out like an empty one; the other
    // tags of the photo still show.
    std::optional<std::string> text;
    try {
      text = formatExifValue(name, value);
    } catch (const PhotoExifError&) {
      continue;
    }
    if (!text || text->empty()) continue;
    const ExifSection section = allToLocation ? ExifSection::location : exifSectionOf(name);
    sections[section].push_back({exifFieldLabel(name), *text});
  }
}

PhotoMetadata photoMetadataFromExif(const DecodedExif& exif) {
  ExifSections sections;
  addExifTagRows(exif.ifd0, ExifTagTable::mainAndExif, sections);
  addExifTagRows(exif.exif, ExifTagTable::mainAndExif, sections);
  addExifTagRows(exif.gps, ExifTagTable::gps, sections, true);
  addExifTagRows(exif.interop, ExifTagTable::interop, sections);

  PhotoMetadata metadata;
  const std::optional<double> exposureTime = firstReal(exif.exif.find(kExposureTime));
  metadata.shutterSeconds = exposureTime ? positive(*exposureTime) : std::nullopt;
  if (!metadata.shutterSeconds) {
    if (const auto tv = firstReal(exif.exif.find(kShutterSpeedValue))) metadata.shutterSeconds = positive(apexPowerOfTwo(-*tv));
  }
  const std::optional<double> fNumber = firstReal(exif.exif.find(kFNumber));
  metadata.aperture = fNumber ? positive(*fNumber) : std::nullopt;
  if (!metadata.aperture) {
    if (const auto av = firstReal(exif.exif.find(kApertureValue))) metadata.aperture = positive(apexPowerOfTwo(*av / 2));
  }
  if (const auto focal = firstReal(exif.exif.find(kFocalLength))) metadata.focalLength = positive(*focal);
  if (const auto focal35 = firstReal(exif.exif.find(kFocalLength35))) metadata.focalLength35 = positive(*focal35);
  if (const auto direction = firstReal(exif.gps.find(kGpsImgDirection)); direction && std::isfinite(*direction)) {
    metadata.imageDirection = direction;
  }
  if (const ExifValue* iso = exif.exif.find(kIsoSpeed); iso != nullptr && iso->count() > 0) {
    const double value = iso->toReal(0);
    // Not finite or beyond any real sensitivity: no ISO rather than no record.
    if (std::isfinite(value) && value >= 1 && value < 1e15) metadata.iso = static_cast<std::int64_t>(value);
  }

  const std::optional<double> latitude =
      gpsDegrees(exif.gps.find(kGpsLatitude), referenceText(exif.gps.find(kGpsLatitudeRef)));
  const std::optional<double> longitude =
      gpsDegrees(exif.gps.find(kGpsLongitude), referenceText(exif.gps.find(kGpsLongitudeRef)));
  if (latitude && longitude && !std::isnan(*latitude) && !std::isnan(*longitude) && std::fabs(*latitude) <= 90 &&
      std::fabs(*longitude) <= 180 && !(*latitude == 0 && *longitude == 0)) {
    auto& location = sections[ExifSection::location];
    location.insert(location.begin(), {"Latitude, Longitude", sixDecimals(*latitude) + ", " + sixDecimals(*longitude)});
    metadata.latitude = latitude;
    metadata.longitude = longitude;
  }

  for (auto& [section, fields] : sections) {
    if (!fields.empty()) metadata.sections.emplace(section, std::move(fields));
  }
  return metadata;
}

}  // namespace orvane::common::photo
