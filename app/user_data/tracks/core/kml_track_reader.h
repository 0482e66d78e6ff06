#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/tracks/core/track_import.h"
#include "user_data/tracks/core/track_xml.h"

namespace orvane::user_data {

// The style table of one KML document: Style elements by id, and for each
// StyleMap id the style URL of its "normal" pair.
struct KmlDocumentStyles {
  std::map<std::string, const XmlElement*, std::less<>> styles{};
  std::map<std::string, std::string, std::less<>> styleMapNormals{};
};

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

// The name of an element as written, prefix kept.
const std::string& writtenName(const XmlElement& element);
// Whether the element's local name (its prefix dropped) is `name`.
bool hasLocalName(const XmlElement& element, std::string_view name);

// A KML time as ms since the epoch, UTC: "2024" is that year's first
// instant, "2024-05" that month's (months outside 1..12 roll over), a time
// with "Z" or an offset is converted to UTC, one without a zone is read as
// UTC and a plain date is its midnight UTC. None for text that does not read.
std::optional<std::int64_t> parseKmlDateTime(std::string_view text);

// A KML colour "aabbggrr" (eight hex digits) as 0xAARRGGBB; none otherwise.
std::optional<std::uint32_t> kmlColourToArgb(std::optional<std::string_view> text);

// The altitude mode of a gx:Track or LineString: its first altitudeMode
// descendant (gx:altitudeMode counts), clampToGround when absent or unknown.
KmlAltitudeMode readKmlAltitudeMode(const XmlElement& element);

// One sample of a coordinate tuple: split at runs of white space when
// `separator` is " ", else at every ","; longitude, latitude and an optional
// altitude. The heading is brought into [0, 360). None for fewer than two
// parts or a longitude or latitude that does not read.
std::optional<KmlPoint> parseKmlCoordinate(KmlAltitudeMode mode, std::string_view text, std::string_view separator,
                                           std::optional<std::int64_t> time = std::nullopt,
                                           std::optional<double> heading = std::nullopt);

// The samples of an element's gx:Track pieces, then of its LineString
// pieces; every piece not joined to the one before (a MultiTrack with
// interpolate "1" joins) starts a segment.
std::vector<KmlPoint> readPlacemarkSamples(const XmlElement& element);

// The styles of the document under `root` (see KmlDocumentStyles).
KmlDocumentStyles buildKmlDocumentStyles(const XmlElement& root);

// The line colour of a placemark: its own last Style, else the style its
// styleUrl names (through a StyleMap's normal pair); that style's LineStyle
// color.
std::optional<std::uint32_t> readKmlLineColour(const KmlDocumentStyles& table, const XmlElement& placemark);

// The first TimeSpan (begin, end) or TimeStamp (when, as the begin) child.
KmlTimeSpan readKmlTimeSpan(const XmlElement& placemark);

// The trimmed name of the first Folder (by its name as written) that has one.
std::optional<std::string> readFirstFolderName(const XmlElement& root);

// The tracks of a parsed KML document: one region track per region set in
// `regions`, then one line track per distinct placemark name (each unnamed
// placemark its own track titled by the file), else one track of every line
// of the document. Line tracks may have fewer than two samples here.
std::vector<ParsedTrack> readKmlTracks(std::string_view path, const XmlElement& root,
                                       const std::vector<KmlRegionTrack>& regions);

}  // namespace orvane::user_data
