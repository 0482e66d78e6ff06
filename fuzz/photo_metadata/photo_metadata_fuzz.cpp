// Fuzzes the reading of a photo's EXIF data (readPhotoMetadata over the four
// sources and libexiv2's decoding of each block), which runs on any file the
// user picks. It never throws; a summary it gives keeps its promises: exposure
// time and f-number finite and above 0, ISO at least 1, a position only whole
// and on the globe, and no empty section.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "common/photo/core/exif_sources.h"
#include "common/photo/exif_decoder.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::common;
  using orvane::fuzz::finding;

  const std::optional<PhotoMetadata> summary = readPhotoMetadata(PhotoBytes(data, size), &decodeTiffExif);
  if (!summary) return 0;
  if (summary->shutterSeconds && !(std::isfinite(*summary->shutterSeconds) && *summary->shutterSeconds > 0)) {
    finding("an exposure time that is not a positive number");
  }
  if (summary->aperture && !(std::isfinite(*summary->aperture) && *summary->aperture > 0)) {
    finding("an f-number that is not a positive number");
  }
  if (summary->iso && *summary->iso < 1) finding("an ISO below 1");
  if (summary->latitude.has_value() != summary->longitude.has_value()) finding("half a position");
  if (summary->latitude && (!(std::fabs(*summary->latitude) <= 90) || !(std::fabs(*summary->longitude) <= 180))) {
    finding("a position off the globe");
  }
  for (const auto& [section, fields] : summary->sections) {
    if (fields.empty()) finding("an empty section");
    for (const ExifEntry& field : fields) {
      if (field.label.empty() || field.value.empty()) finding("a field without label or value");
    }
  }
  return 0;
}
