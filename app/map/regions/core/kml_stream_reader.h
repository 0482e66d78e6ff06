#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/archive/core/xml_event_source.h"
#include "common/geo/geo_point.h"
#include "map/regions/core/file_track.h"

namespace orvane::map {

// The style values a Placemark's regions are drawn with: the text of each
// setting's element as written (untrimmed), none where it is missing.
struct KmlStyleValues {
  std::optional<std::string> strokeColor{};  // LineStyle color
  std::optional<std::string> strokeWidth{};  // LineStyle width
  std::optional<std::string> fillColor{};    // PolyStyle color
  std::optional<std::string> outline{};      // PolyStyle outline
  std::optional<std::string> fill{};         // PolyStyle fill
};

// A point of a Point element: its first coordinate tuple, with the altitude
// only where its altitudeMode is "absolute" and the altitude finite.
struct KmlPointValue {
  common::GeoPoint point{};
  std::optional<double> altitude{};
};

// A Polygon with a usable outer ring (at least 4 points, closed,
// counter-clockwise) and its usable holes (clockwise).
struct KmlPolygonRings {
  std::vector<common::GeoPoint> outer{};
  std::vector<std::vector<common::GeoPoint>> holes{};
};

// What the readers of KML files take from one Placemark. Its geometry
// includes that of Placemarks nested inside it, as a search of its
// descendants meets them.
struct KmlPlacemarkContent {
  std::optional<std::string> name{};         // its first "name" child, trimmed; none when empty
  std::optional<std::string> description{};  // likewise its first "description" child
  std::vector<KmlPointValue> points{};        // of its Point descendants
  // Of its LineString descendants (their first "coordinates" child), timed
  // evenly from the start to the end of its first TimeSpan when it has both.
  std::vector<std::vector<FileTrackPoint>> lines{};
  // Of its Track (gx:Track) descendants: "when" and "coord" children paired
  // by position; an unusable coordinate drops its time with it.
  std::vector<std::vector<FileTrackPoint>> tracks{};
  std::vector<KmlPolygonRings> polygons{};  // of its Polygon descendants
  // Its own first Style child, else the shared Style that its styleUrl names
  // (through the "normal" pair of a StyleMap of that id); empty without.
  KmlStyleValues style{};
};

// A KML document as its readers use it, in document order.
struct KmlFileContent {
  std::vector<KmlPlacemarkContent> placemarks{};
  // The "name" of the first Folder that has a non-empty one.
  std::optional<std::string> firstFolderName{};
  // Whether a LineString or Track element is anywhere in the document.
  bool hasLines = false;
};

// The content of the KML document of `source`, read as its events go by: no
// tree of the document is built, and the coordinates of a line or a ring are
// read as they come. Coordinate tuples are those of splitKmlCoordinates;
// points whose longitude and latitude are not numbers on the globe are
// dropped, and a ring drops a point that repeats the one before it.
KmlFileContent readKmlFileContent(common::XmlEventSource& source);

}  // namespace orvane::map
