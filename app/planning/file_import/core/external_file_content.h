#pragma once

#include <string>
#include <string_view>

#include "base/imported_file_limit.h"

namespace orvane::planning {

// A file handed over from outside, as every importer receives it.
struct ExternalFileContent {
  // The display name with its extension.
  std::string name;
  // The whole content as text; a KMZ archive arrives as the text of its KML document.
  std::string text;
  // As the host gave it; empty when unknown.
  std::string mimeType;

  bool operator==(const ExternalFileContent&) const = default;
};

using base::kMaxImportedFileBytes;

// The name of a file whose host gives none.
inline constexpr std::string_view kImportedFileName = "Imported file";
// The type of the KML document unpacked from a KMZ archive.
inline constexpr std::string_view kKmlMimeType = "application/vnd.google-viviz.kml+xml";

}  // namespace orvane::planning
