#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/archive/core/xml_event_source.h"

namespace orvane::user_data {

// One point of a path read from a GPX or KML file for a path marker.
struct PathImportPoint {
  double latitude = 0;   // degrees, WGS-84
  double longitude = 0;  // degrees, WGS-84
  std::optional<double> altitude{};  // metres
  std::optional<std::string> time{};  // the file's text, not parsed

  friend bool operator==(const PathImportPoint&, const PathImportPoint&) = default;
};

// A path of a file: the name it is shown by and its points in order.
struct PathImport {
  std::string name{};
  std::vector<PathImportPoint> points{};

  friend bool operator==(const PathImport&, const PathImport&) = default;
};

// The icon of a marker that draws a path ("marker_travel_linestring").
inline constexpr int kPathMarkerIcon = 221;

// The file name without folder and extension, trimmed; "Imported file" when
// that is empty.
std::string importedPathTitle(std::string_view fileName);

// The path of a GPX document, read from its events as they come: named by
// the first "name" element anywhere (trimmed, else importedPathTitle), with
// every "trkpt" inside the root that has numeric "lat" and "lon", its first
// "ele" child as the altitude and its first "time" child (trimmed) as the
// time. Malformed XML fails as the source throws.
PathImport readGpxPath(std::string_view fileName, common::XmlEventSource& source);

// The path of a KML document, read from its events as they come: named by
// the first Placemark's first "name" child (trimmed, else
// importedPathTitle); the points of the first LineString's first
// "coordinates" child ("lng,lat[,alt]" tuples split at white space), or
// without a LineString those of every "coord" ("lng lat [alt]"), the n-th
// taking the n-th "when" as its time.
PathImport readKmlPath(std::string_view fileName, common::XmlEventSource& source);

// The "lng,lat[,alt]" tuples of a coordinates text; a tuple with fewer than
// two pieces, or whose first two do not read as numbers, is skipped.
std::vector<PathImportPoint> readCoordinateTuples(std::string_view text);

// {"lat", "lon", "altitudeMeters" when known, "time" when not empty}.
nlohmann::ordered_json pathPointJson(const PathImportPoint& point);

// "kml_linestring " and the points as "lng,lat[,alt]" separated by blanks,
// numbers in their shortest form (a whole number keeps ".0").
std::string pathLineText(const std::vector<PathImportPoint>& points);

}  // namespace orvane::user_data
