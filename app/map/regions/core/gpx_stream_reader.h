#pragma once

#include <string>

#include "common/archive/core/xml_event_source.h"
#include "map/regions/core/point_import.h"

namespace orvane::map {

// The waypoints and tracks of a GPX document, read as its events go by (no
// tree of the document is built):
// - each wpt element, anywhere, in document order, with a usable "lat" and
//   "lon": titled by its first "name" child's text or the file title, with
//   the altitude of its first "ele" child when finite, and described by its
//   first "desc" child, else its first "cmt" child;
// - each trk element of more than one point: its trkseg children's trkpt
//   children with a usable "lat" and "lon" joined in order, each with its
//   first "ele" child (when finite) and "time" child, titled by its first
//   "name" child or the file title.
// Texts are trimmed; an empty one counts as missing.
PointImport readGpxPoints(const std::string& fileName, common::XmlEventSource& source);

}  // namespace orvane::map
