/*
 * Gathers what the viewfinder needs from a photo's EXIF and panorama hints, and names its private
 * copy. The EXIF fields are read first and the panorama heading fills a missing direction
 * afterwards. The capture time goes through parseExifDateTime, where text that does not match
 * leaves it empty.
 */
#include "viewfinder/page/core/picture_metadata.h"

#include <regex>

#include "common/photo/core/photo_metadata.h"

namespace orvane::viewfinder {

namespace {

constexpr std::uint16_t kDateTimeOriginal = 0x9003;

// Changes A to Z only, whatever the locale, so the bytes of non-ASCII characters pass unchanged.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

PictureMetadata pictureMetadataOf(const std::optional<common::DecodedExif>& exif, bool isEquirectangular,
                                  std::optional<double> poseHeading) {
  PictureMetadata metadata{.isEquirectangular = isEquirectangular, .poseHeading = poseHeading};
  if (exif) {
    const common::PhotoMetadata read = common::photoMetadataFromExif(*exif);
    metadata.focalLength35mm = read.focalLength35;
    metadata.focalLength = read.focalLength;
    metadata.imageDirection = read.imageDirection;
    metadata.latitude = read.latitude;
    metadata.longitude = read.longitude;
    if (const common::ExifValue* taken = exif->exif.find(kDateTimeOriginal)) {
      metadata.captureTime = parseExifDateTime(taken->text());
    }
  }
  // Outside the EXIF branch, so a panorama without EXIF still gets a direction.
  if (!metadata.imageDirection) metadata.imageDirection = poseHeading;
  return metadata;
}

std::optional<base::DateTime> parseExifDateTime(std::optional<std::string_view> text) {
  if (!text || text->empty()) return std::nullopt;
  static const std::regex kPattern(R"((\d{4}):(\d{2}):(\d{2})[ T](\d{2}):(\d{2}):(\d{2}))");
  std::match_results<std::string_view::const_iterator> match;
  // A search instead of a full match lets other text stand around the date.
  if (!std::regex_search(text->begin(), text->end(), match, kPattern)) return std::nullopt;
  // The pattern admits two or four digits for each field, so stoll can neither fail nor overflow.
  const auto field = [&match](int index) { return std::stoll(match[index].str()); };
  return base::DateTime::local(field(1), field(2), field(3), field(4), field(5), field(6));
}

std::string pictureIdFor(std::string_view pickedFileName, std::int64_t microsecondsSinceEpoch) {
  std::string extension = ".jpg";
  // "IMG.1.JPEG" gives ".jpeg", while ".hidden" has its last dot at 0 and keeps ".jpg".
  if (const std::size_t dot = pickedFileName.rfind('.'); dot != std::string_view::npos && dot > 0) {
    extension = pickedFileName.substr(dot);
    for (char& c : extension) c = lowerAscii(c);
  }
  return "vr_" + std::to_string(microsecondsSinceEpoch) + extension;
}

}  // namespace orvane::viewfinder
