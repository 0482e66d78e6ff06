#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "user_data/tracks/core/track_import.h"
#include "user_data/tracks/core/track_xml.h"

namespace orvane::user_data {

// The tracks (trk, segments joined with a segment start) and then the routes
// (rte) of a parsed GPX document `root`, maybe none.
std::vector<ParsedTrack> readGpxTrackFile(std::string_view path, const XmlElement& root);

// The samples of the point elements named `pointName` inside `element`:
// "lat"/"lon" (points without both skipped), "ele" absolute, "time" (UTC
// without a zone), "course" modulo 360, "speed" m/s as km/h.
std::vector<KmlPoint> readGpxPoints(const XmlElement& element, std::string_view pointName);

// A track of the samples, titled by the element's "name", else the
// document's title; its "type" proposes the kind.
ParsedTrack buildGpxTrack(const XmlElement& element, std::vector<KmlPoint> samples, const std::string& documentTitle);

}  // namespace orvane::user_data
