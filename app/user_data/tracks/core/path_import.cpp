#include "user_data/tracks/core/path_import.h"

#include "base/number_text.h"
#include "base/text_trim.h"
#include "user_data/tracks/core/track_import.h"

namespace orvane::user_data {
namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::vector<std::string_view> splitAtWhiteSpace(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && isSpace(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !isSpace(text[at])) ++at;
    if (at > start) parts.push_back(text.substr(start, at - start));
  }
  return parts;
}

std::vector<std::string_view> splitAtCommas(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    pieces.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return pieces;
    start = comma + 1;
  }
}

// A point of "lng", "lat" and an optional altitude piece; none when the
// first two do not read.
std::optional<PathImportPoint> pointOf(const std::vector<std::string_view>& pieces) {
  if (pieces.size() < 2) return std::nullopt;
  const auto longitude = parseDecimal(pieces[0]);
  const auto latitude = parseDecimal(pieces[1]);
  if (!longitude || !latitude) return std::nullopt;
  PathImportPoint point;
  point.latitude = *latitude;
  point.longitude = *longitude;
  if (pieces.size() >= 3) point.altitude = parseDecimal(pieces[2]);
  return point;
}

std::string trimmedText(const XmlElement& element) { return std::string(base::trimmedText(element.textContent())); }

// The first element of that name in document order, the root included.
const XmlElement* firstNamed(const XmlElement& root, std::string_view name) {
  if (root.name == name) return &root;
  const auto found = root.descendants(name);
  return found.empty() ? nullptr : found.front();
}

}  // namespace

std::string fileStemOf(std::string_view fileName) {
  const std::string stem = fileBaseName(fileName);
  const std::string_view trimmed = base::trimmedText(stem);
  return trimmed.empty() ? std::string("Imported file") : std::string(trimmed);
}

std::vector<PathImportPoint> readCoordinateTuples(std::string_view text) {
  std::vector<PathImportPoint> points;
  for (const std::string_view tuple : splitAtWhiteSpace(text)) {
    if (auto point = pointOf(splitAtCommas(tuple))) points.push_back(*point);
  }
  return points;
}

PathImport readGpxPath(std::string_view fileName, const XmlElement& root) {
  PathImport path;
  const XmlElement* name = firstNamed(root, "name");
  path.name = name ? trimmedText(*name) : std::string();
  if (path.name.empty()) path.name = fileStemOf(fileName);
  for (const XmlElement* trackPoint : root.descendants("trkpt")) {
    const std::string* latitudeText = trackPoint->attribute("lat");
    const std::string* longitudeText = trackPoint->attribute("lon");
    const auto latitude = latitudeText ? parseDecimal(*latitudeText) : std::nullopt;
    const auto longitude = longitudeText ? parseDecimal(*longitudeText) : std::nullopt;
    if (!latitude || !longitude) continue;
    PathImportPoint point;
    point.latitude = *latitude;
    point.longitude = *longitude;
    if (const XmlElement* elevation = trackPoint->child("ele")) point.altitude = parseDecimal(elevation->textContent());
    if (const XmlElement* time = trackPoint->child("time")) point.time = trimmedText(*time);
    path.points.push_back(std::move(point));
  }
  return path;
}

PathImport readKmlPath(std::string_view fileName, const XmlElement& root) {
  PathImport path;
  if (const XmlElement* placemark = firstNamed(root, "Placemark")) {
    if (const XmlElement* name = placemark->child("name")) path.name = trimmedText(*name);
  }
  if (path.name.empty()) path.name = fileStemOf(fileName);

  if (const XmlElement* line = firstNamed(root, "LineString")) {
    const XmlElement* coordinates = line->child("coordinates");
    path.points = readCoordinateTuples(coordinates ? coordinates->textContent() : std::string());
    return path;
  }
  std::vector<std::string> times;
  for (const XmlElement* when : root.descendants("when")) times.push_back(trimmedText(*when));
  for (const XmlElement* coord : root.descendants("coord")) {
    const std::string text = coord->textContent();
    auto point = pointOf(splitAtWhiteSpace(text));
    if (!point) continue;
    // The n-th point kept takes the n-th time.
    if (path.points.size() < times.size()) point->time = times[path.points.size()];
    path.points.push_back(std::move(*point));
  }
  return path;
}

nlohmann::ordered_json pathPointJson(const PathImportPoint& point) {
  nlohmann::ordered_json json;
  json["lat"] = point.latitude;
  json["lon"] = point.longitude;
  if (point.altitude) json["altitudeMeters"] = *point.altitude;
  if (point.time && !point.time->empty()) json["time"] = *point.time;
  return json;
}

std::string pathLineText(const std::vector<PathImportPoint>& points) {
  std::string text = "kml_linestring";
  for (const PathImportPoint& point : points) {
    text += ' ';
    text += base::shortestDoubleText(point.longitude);
    text += ',';
    text += base::shortestDoubleText(point.latitude);
    if (point.altitude) {
      text += ',';
      text += base::shortestDoubleText(*point.altitude);
    }
  }
  return text;
}

}  // namespace orvane::user_data
