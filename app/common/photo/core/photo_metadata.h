#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/photo/core/decoded_exif.h"
#include "common/photo/core/exif_tag_names.h"
#include "common/photo/core/exif_value_format.h"

namespace orvane::common::inline photo {

// One displayed tag: its label and its formatted value.
struct ExifEntry {
  std::string label;
  std::string value;
  friend bool operator==(const ExifEntry&, const ExifEntry&) = default;
};

using ExifSections = std::map<ExifSection, std::vector<ExifEntry>>;

// What a photo's EXIF data tells the tools: the exposure numbers and the
// position that they take over, and every readable tag by section. Plain
// data, built in a worker and handed back as a copy.
struct PhotoMetadata {
  std::optional<double> shutterSeconds;  // seconds, finite and > 0
  std::optional<double> aperture;        // f-number, finite and > 0
  std::optional<std::int64_t> iso;       // >= 1
  std::optional<double> latitude;        // degrees, north positive; only together with longitude
  std::optional<double> longitude;       // degrees, east positive
  std::optional<double> focalLength;     // mm, finite and > 0
  std::optional<double> focalLength35;   // 35 mm equivalent, mm, finite and > 0
  std::optional<double> imageDirection;  // degrees the camera faced, as written (true or magnetic north), finite
  ExifSections sections;                 // only sections with entries, in ExifSection order

  // Whether any section holds a field.
  bool hasFields() const { return !sections.empty(); }
};

// The record of decoded EXIF data. A tag whose number is infinite or not a
// number is not shown, and an exposure number or ISO of that kind is absent.
PhotoMetadata photoMetadataFromExif(const DecodedExif& exif);

// Appends the displayable tags of `directory`, named from `table`, to their
// sections in `sections` (all to location when `allToLocation`).
void addExifTagRows(const ExifDirectory& directory, ExifTagTable table, ExifSections& sections,
                    bool allToLocation = false);

}  // namespace orvane::common::photo
