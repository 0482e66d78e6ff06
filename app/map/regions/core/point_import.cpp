#include "map/regions/core/point_import.h"

#include <algorithm>
#include <cmath>

#include "map/regions/core/file_track_reading.h"
#include "map/regions/core/kml_coordinates.h"

namespace orvane::map {
namespace {

bool usable(std::optional<double> latitude, std::optional<double> longitude) {
  return latitude && longitude && std::isfinite(*latitude) && std::isfinite(*longitude) &&
         std::abs(*latitude) <= 90 && std::abs(*longitude) <= 180;
}

}  // namespace

PointImport readKmlPoints(const std::string& fileName, const XmlElement& document) {
  PointImport import;
  const std::string fileTitle = fileTitleOf(fileName);
  for (const XmlElement* placemark : kmlDescendants(document, "Placemark")) {
    const auto name = readXmlChildText(*placemark, "name");
    const auto description = readXmlChildText(*placemark, "description");
    for (const XmlElement* point : kmlDescendants(*placemark, "Point")) {
      const auto coordinates = readXmlChildText(*point, "coordinates");
      if (!coordinates) continue;
      const auto tuples = splitKmlCoordinates(*coordinates);
      if (tuples.empty()) continue;
      std::vector<std::string> parts;
      std::size_t start = 0;
      const std::string& tuple = tuples.front();
      while (true) {
        const std::size_t end = tuple.find(',', start);
        parts.push_back(tuple.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
      }
      if (parts.size() < 2) continue;
      const auto longitude = parseKmlNumber(parts[0]);
      const auto latitude = parseKmlNumber(parts[1]);
      if (!usable(latitude, longitude)) continue;
      ImportedPoint imported{name.value_or(fileTitle), {*latitude, *longitude}, description.value_or(""), std::nullopt};
      if (parts.size() >= 3 && readXmlChildText(*point, "altitudeMode") == std::optional<std::string>("absolute")) {
        const auto altitude = parseKmlNumber(parts[2]);
        if (altitude && std::isfinite(*altitude)) imported.altitude = altitude;
      }
      import.points.push_back(std::move(imported));
    }
  }
  for (ParsedTrack& track : readKmlTracks(fileName, document)) {
    if (track.regionData || track.points.size() >= 2) import.tracks.push_back(std::move(track));
  }
  return import;
}

PointImport readGpxPoints(const std::string& fileName, const XmlElement& document) {
  PointImport import;
  const std::string fileTitle = fileTitleOf(fileName);
  for (const XmlElement* waypoint : kmlDescendants(document, "wpt")) {
    const std::string* latText = waypoint->attribute("lat");
    const std::string* lonText = waypoint->attribute("lon");
    if (latText == nullptr || lonText == nullptr) continue;
    const auto latitude = parseKmlNumber(*latText);
    const auto longitude = parseKmlNumber(*lonText);
    if (!usable(latitude, longitude)) continue;
    ImportedPoint imported{readXmlChildText(*waypoint, "name").value_or(fileTitle), {*latitude, *longitude}, "",
                           std::nullopt};
    if (const auto ele = readXmlChildText(*waypoint, "ele")) {
      const auto altitude = parseKmlNumber(*ele);
      if (altitude && std::isfinite(*altitude)) imported.altitude = altitude;
    }
    imported.description =
        readXmlChildText(*waypoint, "desc").value_or(readXmlChildText(*waypoint, "cmt").value_or(""));
    import.points.push_back(std::move(imported));
  }
  for (ParsedTrack& track : readGpxTracks(fileName, document)) {
    if (track.points.size() > 1) import.tracks.push_back(std::move(track));
  }
  return import;
}

bool hasImportableContent(const PointImport& import) {
  if (!import.points.empty()) return true;
  const bool anyRegion = std::any_of(import.tracks.begin(), import.tracks.end(),
                                     [](const ParsedTrack& track) { return track.regionData.has_value(); });
  const bool anyLine = std::any_of(import.tracks.begin(), import.tracks.end(),
                                   [](const ParsedTrack& track) { return !track.regionData.has_value(); });
  return anyRegion && anyLine;
}

PointImportSummary summarizePointImport(const PointImport& import) {
  return {import.points.size(), import.tracks.size()};
}

}  // namespace orvane::map
