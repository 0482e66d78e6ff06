#pragma once

#include <string_view>
#include <vector>

#include "common/archive/core/xml_event_source.h"
#include "user_data/tracks/core/track_import.h"

namespace orvane::user_data {

// The tracks (trk, in the order they start) and then the routes (rte) of a
// GPX document, maybe none, read from its events as they come so that only
// the samples are held:
// - a track's samples are the trkpt elements of its trkseg children, each
//   segment after the first starting a segment; without trkseg children,
//   every trkpt inside it. A route's are its rtept elements.
// - a point needs numeric "lat" and "lon"; its first "ele" child is an
//   absolute altitude, its first "time" child the time (UTC without a zone),
//   the first "course" inside it with a text the heading modulo 360 and the
//   first such "speed" the speed in m/s, kept as km/h.
// - each is titled by its first "name" child, else the name in the first
//   "metadata" child of the root, else the file's title; its "type" proposes
//   the kind.
// Texts are trimmed. Malformed XML fails as the source throws.
std::vector<ParsedTrack> readGpxTrackFile(std::string_view path, common::XmlEventSource& source);

}  // namespace orvane::user_data
