#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/archive/core/xml_event_source.h"
#include "user_data/tracks/core/track_import.h"

namespace orvane::user_data {

// One region set of a KML document as the track import keeps it: its name
// and its region payload ("kml_region " and the polygons as JSON).
struct KmlRegionTrack {
  std::string name{};
  std::string payload{};
};

// A placemark's time span, each end optional (ms since the epoch, UTC).
struct KmlTimeSpan {
  std::optional<std::int64_t> begin{};
  std::optional<std::int64_t> end{};
};

// A KML time as ms since the epoch, UTC: "2024" is that year's first
// instant, "2024-05" that month's (months outside 1..12 roll over), a time
// with "Z" or an offset is converted to UTC, one without a zone is read as
// UTC and a plain date is its midnight UTC. None for text that does not read.
std::optional<std::int64_t> parseKmlDateTime(std::string_view text);

// A KML colour "aabbggrr" (eight hex digits) as 0xAARRGGBB; none otherwise.
std::optional<std::uint32_t> kmlColourToArgb(std::optional<std::string_view> text);

// One sample of a coordinate tuple: split at runs of white space when
// `separator` is " ", else at every ","; longitude, latitude and an optional
// altitude. The heading is brought into [0, 360). None for fewer than two
// parts or a longitude or latitude that does not read.
std::optional<KmlPoint> parseKmlCoordinate(KmlAltitudeMode mode, std::string_view text, std::string_view separator,
                                           std::optional<std::int64_t> time = std::nullopt,
                                           std::optional<double> heading = std::nullopt);

// The line tracks of a KML document, read from its events as they come so
// that only the samples are held: one per distinct name of the Placemark
// elements (each unnamed placemark its own track titled by the file), else
// one track of every line of the document. A placemark's samples are those
// of its gx:Track geometries, then of its LineString geometries; every
// geometry not joined to the one before (a MultiTrack with interpolate "1"
// joins) starts a segment. Its line colour is that of its own last Style,
// else of the style its styleUrl names (through a StyleMap's normal pair);
// its time span its first TimeSpan or TimeStamp; the subtitle the name of
// the first Folder that has one. A geometry's altitude mode is its first
// altitudeMode. Line tracks may have fewer than two samples here. Malformed
// XML fails as the source throws.
std::vector<ParsedTrack> readKmlTracks(std::string_view path, common::XmlEventSource& source);

}  // namespace orvane::user_data
