#include "map/regions/core/file_track_reading.h"

#include <cmath>
#include <sstream>

#include "map/regions/core/kml_coordinates.h"
#include "map/regions/core/kml_region_set.h"
#include "map/regions/core/kml_region_text.h"
#include "map/regions/core/kml_time.h"

namespace orvane::map {
namespace {

bool usable(std::optional<double> latitude, std::optional<double> longitude) {
  return latitude && longitude && std::isfinite(*latitude) && std::isfinite(*longitude) &&
         std::abs(*latitude) <= 90 && std::abs(*longitude) <= 180;
}

std::optional<double> finite(std::optional<double> value) {
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::vector<std::string_view> commaParts(std::string_view tuple) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = tuple.find(',', start);
    parts.push_back(tuple.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::vector<ParsedTrackPoint> lineStringPoints(const XmlElement& lineString) {
  std::vector<ParsedTrackPoint> points;
  const XmlElement* coordinates = firstKmlChild(&lineString, "coordinates");
  if (coordinates == nullptr) return points;
  const std::string text = coordinates->textContent();
  for (const std::string& tuple : splitKmlCoordinates(text)) {
    const auto parts = commaParts(tuple);
    if (parts.size() < 2) continue;
    const auto longitude = parseKmlNumber(parts[0]);
    const auto latitude = parseKmlNumber(parts[1]);
    if (!usable(latitude, longitude)) continue;
    ParsedTrackPoint point{*latitude, *longitude};
    if (parts.size() >= 3) point.altitude = finite(parseKmlNumber(parts[2]));
    points.push_back(point);
  }
  return points;
}

// A gx:Track: its "when" times and "coord" texts ("lng lat alt") pair up by
// position; a coordinate that cannot be used drops its time with it.
std::vector<ParsedTrackPoint> trackPoints(const XmlElement& track) {
  std::vector<std::optional<std::int64_t>> times;
  std::vector<std::optional<ParsedTrackPoint>> coordinates;
  for (const XmlElement& child : track.children) {
    if (child.name == "when") times.push_back(parseKmlTime(child.textContent()));
    if (child.name != "coord") continue;
    std::istringstream fields(child.textContent());
    std::string lng, lat, alt;
    fields >> lng >> lat >> alt;
    const auto longitude = parseKmlNumber(lng);
    const auto latitude = parseKmlNumber(lat);
    if (!usable(latitude, longitude)) {
      coordinates.emplace_back();
      continue;
    }
    ParsedTrackPoint point{*latitude, *longitude};
    if (!alt.empty()) point.altitude = finite(parseKmlNumber(alt));
    coordinates.emplace_back(point);
  }
  std::vector<ParsedTrackPoint> points;
  for (std::size_t i = 0; i < coordinates.size(); ++i) {
    if (!coordinates[i]) continue;
    points.push_back(*coordinates[i]);
    if (i < times.size()) points.back().time = times[i];
  }
  return points;
}

}  // namespace

std::vector<ParsedTrack> readKmlTracks(const std::string& fileName, const XmlElement& document) {
  std::vector<ParsedTrack> tracks;
  const std::string fileTitle = fileTitleOf(fileName);
  const std::string fallbackTitle = firstKmlFolderName(document).value_or(fileTitle);
  for (const XmlElement* placemark : kmlDescendants(document, "Placemark")) {
    const std::string title = readXmlChildText(*placemark, "name").value_or(fallbackTitle);
    const auto [start, end] = kmlTimeSpan(*placemark);
    for (const XmlElement* line : kmlDescendants(*placemark, "LineString")) {
      ParsedTrack track{title, lineStringPoints(*line), std::nullopt, fileName};
      // A line with a time span runs from its start to its end.
      if (start && end && track.points.size() >= 2) {
        const double step = static_cast<double>(*end - *start) / static_cast<double>(track.points.size() - 1);
        for (std::size_t i = 0; i < track.points.size(); ++i) {
          track.points[i].time = *start + static_cast<std::int64_t>(std::llround(step * static_cast<double>(i)));
        }
      }
      tracks.push_back(std::move(track));
    }
    for (const XmlElement* gxTrack : kmlDescendants(*placemark, "Track")) {
      tracks.push_back({title, trackPoints(*gxTrack), std::nullopt, fileName});
    }
  }
  for (const KmlRegionSet& set : readKmlRegions(fileTitle, document, true)) {
    tracks.push_back({set.title, {}, encodeKmlRegionSet(set), fileName});
  }
  return tracks;
}

std::vector<ParsedTrack> readGpxTracks(const std::string& fileName, const XmlElement& document) {
  std::vector<ParsedTrack> tracks;
  const std::string fileTitle = fileTitleOf(fileName);
  for (const XmlElement* trk : kmlDescendants(document, "trk")) {
    ParsedTrack track{readXmlChildText(*trk, "name").value_or(fileTitle), {}, std::nullopt, fileName};
    for (const XmlElement& segment : trk->children) {
      if (!isTrackSegment(segment)) continue;
      for (const XmlElement& trkpt : segment.children) {
        if (trkpt.name != "trkpt") continue;
        const std::string* latText = trkpt.attribute("lat");
        const std::string* lonText = trkpt.attribute("lon");
        if (latText == nullptr || lonText == nullptr) continue;
        const auto latitude = parseKmlNumber(*latText);
        const auto longitude = parseKmlNumber(*lonText);
        if (!usable(latitude, longitude)) continue;
        ParsedTrackPoint point{*latitude, *longitude};
        if (const auto ele = readXmlChildText(trkpt, "ele")) point.altitude = finite(parseKmlNumber(*ele));
        if (const auto time = readXmlChildText(trkpt, "time")) point.time = parseKmlTime(*time);
        track.points.push_back(point);
      }
    }
    tracks.push_back(std::move(track));
  }
  return tracks;
}

std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>> kmlTimeSpan(const XmlElement& placemark) {
  const auto timeOf = [](const XmlElement& element, std::string_view name) -> std::optional<std::int64_t> {
    const XmlElement* child = firstKmlChild(&element, name);
    if (child == nullptr) return std::nullopt;
    return parseKmlTime(child->textContent());
  };
  for (const XmlElement& child : placemark.children) {
    if (child.name == "TimeSpan") return {timeOf(child, "begin"), timeOf(child, "end")};
    if (child.name == "TimeStamp") return {timeOf(child, "when"), std::nullopt};
  }
  return {std::nullopt, std::nullopt};
}

std::optional<std::string> firstKmlFolderName(const XmlElement& document) {
  for (const XmlElement* folder : kmlDescendants(document, "Folder")) {
    if (auto name = readXmlChildText(*folder, "name")) return name;
  }
  return std::nullopt;
}

bool isTrackSegment(const XmlElement& element) { return element.name == "trkseg"; }

}  // namespace orvane::map
