/*
 * Gathers the points and usable tracks of parsed KML content into one import, from which the other
 * functions decide who handles the file and what counts to report. Reading uses up the content's
 * geometry, so it is done once per content.
 */
#include "map/regions/core/point_import.h"

#include <algorithm>

#include "map/regions/core/file_track_reading.h"

namespace orvane::map {

PointImport readKmlPoints(const std::string& fileName, KmlFileContent& content) {
  PointImport import;
  const std::string fileTitle = fileTitleOf(fileName);
  for (const KmlPlacemarkContent& placemark : content.placemarks) {
    for (const KmlPointValue& point : placemark.points) {
      import.points.push_back(
          {placemark.name.value_or(fileTitle), point.point, placemark.description.value_or(""), point.altitude});
    }
  }
  // This comes after the points have been copied, because it takes geometry out of the content.
  for (FileTrack& track : takeKmlTracks(fileName, content)) {
    if (track.regionData || track.points.size() >= 2) import.tracks.push_back(std::move(track));
  }
  return import;
}

bool hasImportableContent(const PointImport& import) {
  if (!import.points.empty()) return true;
  const bool anyRegion = std::any_of(import.tracks.begin(), import.tracks.end(),
                                     [](const FileTrack& track) { return track.regionData.has_value(); });
  const bool anyLine = std::any_of(import.tracks.begin(), import.tracks.end(),
                                   [](const FileTrack& track) { return !track.regionData.has_value(); });
  // Without points, one region and one line are enough, while two lines alone give false.
  return anyRegion && anyLine;
}

PointImportSummary summarizePointImport(const PointImport& import) {
  return {import.points.size(), import.tracks.size()};
}

}  // namespace orvane::map
