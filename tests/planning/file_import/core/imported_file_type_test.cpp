/*
 * Checks the two steps that sort an imported file: an extension is found from its name and media
 * type, and that extension is then mapped to a file type.
 */
#include <gtest/gtest.h>

#include "planning/file_import/core/imported_file_type.h"

namespace orvane::planning {
namespace {

TEST(ImportedFileTypeTest, ExtensionsAreLowerCasedAndCsvIsKnownByItsMediaType) {
  struct Case {
    const char* name;
    const char* mediaType;
    const char* extension;
    ImportedFileType type;
  };
  // Only the last extension counts, so "trip.gpx.zip" is a .zip and unsupported. The media type
  // steps in where the name has no extension: "export" with text/csv becomes .csv, while
  // text/plain yields none.
  for (const Case& c : {
           Case{"/home/a/Trip.GPX", "", ".gpx", ImportedFileType::mapData},
           Case{"parks.kml", "", ".kml", ImportedFileType::mapData},
           Case{"C:\\maps\\spots.MRK", "", ".mrk", ImportedFileType::markers},
           Case{"plan.ruv", "", ".ruv", ImportedFileType::planDocument},
           Case{"data.json", "", ".json", ImportedFileType::json},
           Case{"table.csv", "", ".csv", ImportedFileType::csv},
           Case{"export", "text/csv", ".csv", ImportedFileType::csv},
           Case{"export", "application/vnd.ms-excel", ".csv", ImportedFileType::csv},
           Case{"export", "text/plain", "", ImportedFileType::unsupported},
           // A leading dot names a hidden file; a dot in a folder name is no extension.
           Case{".gpx", "", "", ImportedFileType::unsupported},
           Case{"/tmp/a.kml/readme", "", "", ImportedFileType::unsupported},
           Case{"trip.gpx.zip", "", ".zip", ImportedFileType::unsupported},
           Case{"trailing.", "", "", ImportedFileType::unsupported},
       }) {
    const std::string extension = importedFileExtension(c.name, c.mediaType);
    EXPECT_EQ(extension, c.extension) << c.name;
    // Fed with the result of the first step and not with the table's value, so each row tests both
    // steps as a chain.
    EXPECT_EQ(importedFileType(extension), c.type) << c.name;
  }
}

}  // namespace
}  // namespace orvane::planning
