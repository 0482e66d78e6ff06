/*
 * Decides which import a file belongs to, by its name first and its media type second.
 * importedFileType() compares exactly, so it relies on the lower-casing done by
 * importedFileExtension().
 */
#include "planning/file_import/core/imported_file_type.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orvane::planning {

std::string importedFileExtension(std::string_view fileName, std::string_view mediaType) {
  const std::size_t slash = fileName.find_last_of("/\\");
  // Cut to the base name first, so the dot in "v1.2/data" is not taken for an extension.
  const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  const std::size_t dot = base.rfind('.');
  // A leading dot names a hidden file, not an extension.
  if (dot != std::string_view::npos && dot > 0 && dot + 1 < base.size()) {
    // "Track.GPX" gives ".gpx" and "a.tar.gz" gives ".gz". A name ending in its dot, such as
    // "notes.", goes on to the media type.
    std::string extension(base.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
  }
  constexpr std::array<std::string_view, 4> kCsvTypes = {"text/csv", "application/csv", "text/comma-separated-values",
                                                         "application/vnd.ms-excel"};
  // Reached only without an extension, so "a.json" sent as "text/csv" stays ".json". The type is
  // compared whole, case included.
  if (std::find(kCsvTypes.begin(), kCsvTypes.end(), mediaType) != kCsvTypes.end()) return ".csv";
  return {};
}

ImportedFileType importedFileType(std::string_view extension) {
  if (extension == ".mrk") return ImportedFileType::markers;
  if (extension == ".ruv") return ImportedFileType::planDocument;
  if (extension == ".kml" || extension == ".gpx") return ImportedFileType::mapData;
  if (extension == ".json") return ImportedFileType::json;
  if (extension == ".csv") return ImportedFileType::csv;
  return ImportedFileType::unsupported;
}

}  // namespace orvane::planning
