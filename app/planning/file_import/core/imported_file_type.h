#pragma once

#include <string>
#include <string_view>

namespace orvane::planning {

// The import a file goes to, by its lower-cased extension.
enum class ImportedFileType { markers, planDocument, mapData, json, csv, unsupported };

// The lower-cased extension of a file name (".gpx"), empty without one. A
// file without an extension whose media type is "text/csv",
// "application/csv", "text/comma-separated-values" or
// "application/vnd.ms-excel" counts as ".csv".
std::string importedFileExtension(std::string_view fileName, std::string_view mediaType = {});

// ".mrk" markers, ".ruv" plan documents, ".kml" and ".gpx" map data, ".json"
// and ".csv"; anything else is unsupported.
ImportedFileType importedFileType(std::string_view extension);

}  // namespace orvane::planning
