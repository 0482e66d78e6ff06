/*
 * Flattens parsed KML content into one list of tracks. Placemarks come first, in file order and
 * with lines before tracks within each, followed by the region sets, which are read from the same
 * content afterwards.
 */
#include "map/regions/core/file_track_reading.h"

#include "map/regions/core/kml_region_set.h"
#include "map/regions/core/kml_region_text.h"

namespace orvane::map {

std::vector<FileTrack> takeKmlTracks(const std::string& fileName, KmlFileContent& content) {
  std::vector<FileTrack> tracks;
  const std::string fileTitle = fileTitleOf(fileName);
  const std::string fallbackTitle = content.firstFolderName.value_or(fileTitle);
  for (KmlPlacemarkContent& placemark : content.placemarks) {
    const std::string title = placemark.name.value_or(fallbackTitle);
    for (auto& line : placemark.lines) tracks.push_back({title, std::move(line), std::nullopt, fileName});
    for (auto& track : placemark.tracks) tracks.push_back({title, std::move(track), std::nullopt, fileName});
    // Moving the points out leaves emptied entries behind; clearing removes them before
    // readKmlRegions gets the content.
    placemark.lines.clear();
    placemark.tracks.clear();
  }
  for (const KmlRegionSet& set : readKmlRegions(fileTitle, content, true)) {
    tracks.push_back({set.title, {}, encodeKmlRegionSet(set), fileName});
  }
  return tracks;
}

}  // namespace orvane::map
