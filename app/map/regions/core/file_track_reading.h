#pragma once

#include <string>
#include <vector>

#include "map/regions/core/kml_stream_reader.h"
#include "map/regions/core/file_track.h"

namespace orvane::map {

// The tracks of a KML file: one per LineString and per Track (gx:Track) of
// each Placemark, titled by the Placemark's name, else the first named
// Folder, else the file title; then one region track per region set of the
// file (its Polygons), carrying the set's compact text and no points. The
// points of the lines and tracks are moved out of `content`.
std::vector<FileTrack> takeKmlTracks(const std::string& fileName, KmlFileContent& content);

}  // namespace orvane::map
