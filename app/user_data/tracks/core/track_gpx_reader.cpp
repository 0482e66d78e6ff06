#include "user_data/tracks/core/track_gpx_reader.h"

#include <cmath>
#include <regex>

#include "base/date_time.h"
#include "base/text_trim.h"
#include "user_data/tracks/core/track_compact_samples.h"

namespace orvane::user_data {
namespace {

std::optional<double> attributeNumber(const XmlElement& element, std::string_view name) {
  const std::string* value = element.attribute(name);
  return value ? parseDecimal(*value) : std::nullopt;
}

// The trimmed text of the first descendant of that name that has any.
std::string firstNonEmptyText(const XmlElement& element, std::string_view name) {
  for (const XmlElement* found : element.descendants(name)) {
    const auto text = base::trimmedText(found->text);
    if (!text.empty()) return std::string(text);
  }
  return {};
}

bool hasZone(std::string_view text) {
  static const std::regex kZone(R"(([zZ]|[+-]\d\d(:?\d\d)?)$)");
  // A date alone ends in "-dd", which is no zone.
  return text.find('T') != std::string_view::npos && std::regex_search(text.begin(), text.end(), kZone);
}

std::optional<std::int64_t> gpxTime(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string iso = hasZone(text) ? std::string(text) : std::string(text) + "Z";
  const auto parsed = base::DateTime::tryParse(iso);
  if (!parsed) return std::nullopt;
  return parsed->millisecondsSinceEpoch();
}

}  // namespace

std::vector<KmlPoint> readGpxPoints(const XmlElement& element, std::string_view pointName) {
  std::vector<KmlPoint> samples;
  for (const XmlElement* point : element.descendants(pointName)) {
    const auto latitude = attributeNumber(*point, "lat");
    const auto longitude = attributeNumber(*point, "lon");
    if (!latitude || !longitude) continue;
    KmlPoint sample;
    sample.latitude = *latitude;
    sample.longitude = *longitude;
    if (const XmlElement* ele = point->child("ele")) sample.altitude = parseDecimal(ele->text);
    sample.altitudeMode = sample.altitude ? KmlAltitudeMode::absolute : KmlAltitudeMode::clampToGround;
    sample.time = gpxTime(readXmlChildText(*point, "time"));
    if (const auto course = parseDecimal(firstNonEmptyText(*point, "course"))) {
      const double reduced = std::fmod(*course, 360.0);
      sample.hdg = reduced < 0 ? reduced + 360 : reduced;
      if (*sample.hdg >= 360) sample.hdg = 0.0;
    }
    if (const auto speed = parseDecimal(firstNonEmptyText(*point, "speed"))) sample.spd = *speed * 3.6;
    samples.push_back(sample);
  }
  return samples;
}

ParsedTrack buildGpxTrack(const XmlElement& element, std::vector<KmlPoint> samples, const std::string& documentTitle) {
  sortSamplesByTime(samples);
  ParsedTrack track;
  const std::string name = readXmlChildText(element, "name");
  track.title = name.empty() ? documentTitle : name;
  track.samples = fillMissingHeadings(samples);
  const std::string type = readXmlChildText(element, "type");
  track.kind = inferTrackKind(track.samples, classifyTrackKindByName(type));
  track.timeMode = timeModeOfSamples(track.samples);
  return track;
}

std::vector<ParsedTrack> readGpxTrackFile(std::string_view path, const XmlElement& root) {
  std::string documentTitle;
  for (const auto& child : root.children) {
    if (child.name == "metadata") {
      documentTitle = readXmlChildText(child, "name");
      break;
    }
  }
  if (documentTitle.empty()) documentTitle = importedTrackTitle(path);

  std::vector<ParsedTrack> tracks;
  for (const XmlElement* trk : root.descendants("trk")) {
    std::vector<const XmlElement*> segments;
    for (const auto& child : trk->children) {
      if (child.name == "trkseg") segments.push_back(&child);
    }
    std::vector<KmlPoint> samples;
    if (segments.empty()) {
      samples = readGpxPoints(*trk, "trkpt");
    } else {
      for (const XmlElement* segment : segments) {
        appendTrackSegment(samples, readGpxPoints(*segment, "trkpt"), false);
      }
    }
    if (!samples.empty()) tracks.push_back(buildGpxTrack(*trk, std::move(samples), documentTitle));
  }
  for (const XmlElement* route : root.descendants("rte")) {
    auto samples = readGpxPoints(*route, "rtept");
    if (!samples.empty()) tracks.push_back(buildGpxTrack(*route, std::move(samples), documentTitle));
  }
  return tracks;
}

}  // namespace orvane::user_data
