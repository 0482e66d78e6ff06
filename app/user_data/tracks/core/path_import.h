#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "user_data/tracks/core/track_xml.h"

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
std::string fileStemOf(std::string_view fileName);

// The path of a parsed GPX document: named by the first "name" element
// anywhere (trimmed, else fileStemOf), with every "trkpt" that has numeric
// "lat" and "lon", its first "ele" as the altitude and its first "time"
// (trimmed) as the time.
PathImport readGpxPath(std::string_view fileName, const XmlElement& root);

// The path of a parsed KML document: named by the first Placemark's "name"
// (trimmed, else fileStemOf); the points of the first LineString's
// "coordinates" ("lng,lat[,alt]" tuples split at white space), or without a
// LineString those of every "coord" ("lng lat [alt]"), the n-th taking the
// n-th "when" as its time.
PathImport readKmlPath(std::string_view fileName, const XmlElement& root);

// The "lng,lat[,alt]" tuples of a coordinates text; a tuple with fewer than
// two pieces, or whose first two do not read as numbers, is skipped.
std::vector<PathImportPoint> readCoordinateTuples(std::string_view text);

// {"lat", "lon", "altitudeMeters" when known, "time" when not empty}.
nlohmann::ordered_json pathPointJson(const PathImportPoint& point);

// "kml_linestring " and the points as "lng,lat[,alt]" separated by blanks,
// numbers in their shortest form (a whole number keeps ".0").
std::string pathLineText(const std::vector<PathImportPoint>& points);

}  // namespace orvane::user_data
