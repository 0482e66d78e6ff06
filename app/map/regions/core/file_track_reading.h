#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "map/regions/core/parsed_track.h"
#include "map/regions/core/xml_element.h"

namespace orvane::map {

// The tracks of a parsed KML document: one per LineString and per Track
// (gx:Track) of each Placemark, titled by the Placemark's name, else the first
// named Folder, else the file title; then one region track per region set of
// the file (its Polygons), carrying the set's compact text and no points.
std::vector<ParsedTrack> readKmlTracks(const std::string& fileName, const XmlElement& document);

// The tracks of a parsed GPX document: one per trk, its segments (trkseg)
// joined in order, titled by its name or the file title.
std::vector<ParsedTrack> readGpxTracks(const std::string& fileName, const XmlElement& document);

// The time span of a Placemark (ms since the epoch, UTC): from its first
// TimeSpan ("begin", "end") or TimeStamp ("when", none) child, whichever
// comes first; (none, none) without either.
std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>> kmlTimeSpan(const XmlElement& placemark);

// The "name" child text of the first Folder of the document that has one.
std::optional<std::string> firstKmlFolderName(const XmlElement& document);

// Whether the element is a GPX track segment.
bool isTrackSegment(const XmlElement& element);

}  // namespace orvane::map
