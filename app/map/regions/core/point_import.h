#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/regions/core/kml_stream_reader.h"
#include "map/regions/core/file_track.h"

namespace orvane::map {

// A point read from a GPX waypoint or a KML Point placemark.
struct ImportedPoint {
  std::string title{};  // its name, else the file title
  common::GeoPoint point{};
  std::string description{};
  std::optional<double> altitude{};  // metres; only when given, finite and (KML) absolute

  friend bool operator==(const ImportedPoint&, const ImportedPoint&) = default;
};

// The points (in document order) and tracks of one file.
struct PointImport {
  std::vector<ImportedPoint> points{};
  std::vector<FileTrack> tracks{};
};

// The counts the confirmation sheet shows.
struct PointImportSummary {
  std::size_t pointCount = 0;
  std::size_t trackCount = 0;

  friend bool operator==(const PointImportSummary&, const PointImportSummary&) = default;
};

// The Point placemarks of a KML file (every Point of a MultiGeometry
// counts), titled by the Placemark's name or the file title and described by
// its description, and its tracks (takeKmlTracks) that carry region data or
// have at least 2 points. Moves the geometry out of `content`.
PointImport readKmlPoints(const std::string& fileName, KmlFileContent& content);

// Whether the point import handles the file: it has points, or both region
// tracks and line tracks. Otherwise the ordinary track import takes it.
bool hasImportableContent(const PointImport& import);

PointImportSummary summarizePointImport(const PointImport& import);

}  // namespace orvane::map
