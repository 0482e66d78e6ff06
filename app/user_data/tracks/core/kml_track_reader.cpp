#include "user_data/tracks/core/kml_track_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "base/date_time.h"
#include "base/text_trim.h"

namespace orvane::user_data {
namespace {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string_view> splitAtBlanks(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    if (i > start) parts.push_back(text.substr(start, i - start));
  }
  return parts;
}

std::vector<std::string_view> splitAtCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', start)) {
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool allDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), isDigit); }

// Ends with a zone offset: [+-]\d\d:?\d\d
bool endsWithZoneOffset(std::string_view text) {
  const auto digitsAt = [&](std::size_t from, std::size_t count) { return allDigits(text.substr(from, count)); };
  const auto signAt = [&](std::size_t at) { return text[at] == '+' || text[at] == '-'; };
  if (text.size() >= 5 && signAt(text.size() - 5) && digitsAt(text.size() - 4, 4)) return true;
  return text.size() >= 6 && signAt(text.size() - 6) && digitsAt(text.size() - 5, 2) && text[text.size() - 3] == ':' &&
         digitsAt(text.size() - 2, 2);
}

std::optional<std::int64_t> utcMillisecondsOf(std::string_view text) {
  const std::optional<base::DateTime> parsed = base::DateTime::tryParse(text);
  if (!parsed) return std::nullopt;
  return parsed->toUtc().millisecondsSinceEpoch();
}

// Every element below `element` in document order, with its parent.
void forEachDescendant(const XmlElement& element,
                       const std::function<void(const XmlElement&, const XmlElement& parent)>& visit) {
  for (const XmlElement& child : element.children) {
    visit(child, element);
    forEachDescendant(child, visit);
  }
}

std::vector<const XmlElement*> descendantsWithLocalName(const XmlElement& element, std::string_view name) {
  std::vector<const XmlElement*> found;
  forEachDescendant(element, [&](const XmlElement& child, const XmlElement&) {
    if (hasLocalName(child, name)) found.push_back(&child);
  });
  return found;
}

const XmlElement* firstDescendantWithLocalName(const XmlElement& element, std::string_view name) {
  for (const XmlElement& child : element.children) {
    if (hasLocalName(child, name)) return &child;
    if (const XmlElement* below = firstDescendantWithLocalName(child, name)) return below;
  }
  return nullptr;
}

std::vector<const XmlElement*> elementsWrittenAs(const XmlElement& root, std::string_view name) {
  std::vector<const XmlElement*> found;
  if (writtenName(root) == name) found.push_back(&root);
  forEachDescendant(root, [&](const XmlElement& child, const XmlElement&) {
    if (writtenName(child) == name) found.push_back(&child);
  });
  return found;
}

std::optional<std::string> childText(const XmlElement& element, std::string_view name) {
  std::string text = readXmlChildText(element, name);
  if (text.empty()) return std::nullopt;
  return text;
}

std::string withoutFirstHash(std::string text) {
  const auto hash = text.find('#');
  if (hash != std::string::npos) text.erase(hash, 1);
  return text;
}

// Appends a piece of samples: a piece not joined to what came before starts
// a segment.
void appendPiece(std::vector<KmlPoint>& result, std::vector<KmlPoint> piece, bool joined) {
  if (piece.empty()) return;
  if (!result.empty() && !joined) piece.front().seg = true;
  result.insert(result.end(), piece.begin(), piece.end());
}

std::vector<KmlPoint> readTrackPiece(const XmlElement& track) {
  const KmlAltitudeMode mode = readKmlAltitudeMode(track);
  std::vector<std::optional<std::int64_t>> times;
  std::vector<const XmlElement*> coords;
  std::vector<std::optional<double>> headings;
  forEachDescendant(track, [&](const XmlElement& element, const XmlElement&) {
    if (hasLocalName(element, "when")) {
      times.push_back(parseKmlDateTime(element.textContent()));
    } else if (hasLocalName(element, "coord")) {
      coords.push_back(&element);
    } else if (hasLocalName(element, "angles")) {
      const std::string text = element.textContent();
      const auto parts = splitAtBlanks(text);
      headings.push_back(parts.empty() ? std::nullopt : parseDecimal(parts.front()));
    }
  });
  std::vector<KmlPoint> piece;
  piece.reserve(coords.size());
  for (std::size_t j = 0; j < coords.size(); ++j) {
    const auto time = j < times.size() ? times[j] : std::nullopt;
    const auto heading = j < headings.size() ? headings[j] : std::nullopt;
    if (auto sample = parseKmlCoordinate(mode, coords[j]->textContent(), " ", time, heading)) piece.push_back(*sample);
  }
  return piece;
}

// A coordinates text with the blanks around its commas removed, so that
// "8.1 , 46.1" stays one tuple.
std::string joinedTuples(std::string_view text) {
  text = base::trimmedText(text);
  std::string joined;
  joined.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ',') {
      while (!joined.empty() && isBlank(joined.back())) joined.pop_back();
      joined.push_back(',');
      while (i + 1 < text.size() && isBlank(text[i + 1])) ++i;
    } else {
      joined.push_back(text[i]);
    }
  }
  return joined;
}

std::vector<KmlPoint> readLinePiece(const XmlElement& line) {
  const KmlAltitudeMode mode = readKmlAltitudeMode(line);
  const std::string text = joinedTuples(readXmlChildText(line, "coordinates"));
  std::vector<KmlPoint> piece;
  for (std::string_view tuple : splitAtBlanks(text)) {
    if (auto sample = parseKmlCoordinate(mode, tuple, ",")) piece.push_back(*sample);
  }
  return piece;
}

// The samples and findings of one track key, in the order keys arrive.
struct KeyedTrack {
  std::string key{};
  std::vector<KmlPoint> samples{};
  bool hasTrack = false;
  std::optional<std::uint32_t> colour{};
  std::optional<std::int64_t> start{};
  std::optional<std::int64_t> end{};
};

constexpr char kUnnamedKeyMark = '\0';

ParsedTrack lineTrackOf(KeyedTrack& keyed, const std::string& defaultTitle, const std::optional<std::string>& source) {
  ParsedTrack track;
  sortSamplesByTime(keyed.samples);
  track.title = keyed.key.front() == kUnnamedKeyMark ? defaultTitle : keyed.key;
  track.spanStart = keyed.start;
  if (keyed.start && keyed.end && *keyed.end > *keyed.start) {
    track.spanDurationMicroseconds = (*keyed.end - *keyed.start) * 1000;
  }
  track.samples = fillMissingHeadings(keyed.samples);
  track.kind = keyed.hasTrack ? inferTrackKind(track.samples, TrackKind::flight) : TrackKind::trail;
  track.timeMode = timeModeOfSamples(track.samples);
  if (source && !source->empty() && source->find(track.title) == std::string::npos) track.subtitle = source;
  track.lineColor = keyed.colour;
  return track;
}

}  // namespace

const std::string& writtenName(const XmlElement& element) {
  return element.qualifiedName.empty() ? element.name : element.qualifiedName;
}

bool hasLocalName(const XmlElement& element, std::string_view name) { return element.name == name; }

std::optional<std::int64_t> parseKmlDateTime(std::string_view text) {
  text = base::trimmedText(text);
  if (text.empty()) return std::nullopt;
  if (text.size() == 4 && allDigits(text)) {
    return base::DateTime::utc(std::stoll(std::string(text))).millisecondsSinceEpoch();
  }
  if (text.size() == 7 && allDigits(text.substr(0, 4)) && text[4] == '-' && allDigits(text.substr(5))) {
    return base::DateTime::utc(std::stoll(std::string(text.substr(0, 4))), std::stoll(std::string(text.substr(5))))
        .millisecondsSinceEpoch();
  }
  if (text.ends_with('Z') || endsWithZoneOffset(text)) return utcMillisecondsOf(text);
  std::string withZone(text);
  withZone += text.find('T') != std::string_view::npos ? "Z" : "T00:00:00Z";
  return utcMillisecondsOf(withZone);
}

std::optional<std::uint32_t> kmlColourToArgb(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const std::string_view trimmed = base::trimmedText(*text);
  if (trimmed.size() != 8 || !std::all_of(trimmed.begin(), trimmed.end(),
                                          [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
    return std::nullopt;
  }
  const auto v = static_cast<std::uint32_t>(std::stoul(std::string(trimmed), nullptr, 16));
  return (v & 0xFF000000u) | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

KmlAltitudeMode readKmlAltitudeMode(const XmlElement& element) {
  const XmlElement* found = firstDescendantWithLocalName(element, "altitudeMode");
  if (!found) return KmlAltitudeMode::clampToGround;
  std::string mode(base::trimmedText(found->textContent()));
  std::transform(mode.begin(), mode.end(), mode.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (mode == "absolute") return KmlAltitudeMode::absolute;
  if (mode == "relativetoground" || mode == "relativetoseafloor") return KmlAltitudeMode::relativeToGround;
  return KmlAltitudeMode::clampToGround;
}

std::optional<KmlPoint> parseKmlCoordinate(KmlAltitudeMode mode, std::string_view text, std::string_view separator,
                                           std::optional<std::int64_t> time, std::optional<double> heading) {
  text = base::trimmedText(text);
  const auto parts = separator == " " ? splitAtBlanks(text) : splitAtCommas(text);
  if (parts.size() < 2) return std::nullopt;
  const auto longitude = parseDecimal(parts[0]);
  const auto latitude = parseDecimal(parts[1]);
  if (!longitude || !latitude) return std::nullopt;
  KmlPoint sample;
  sample.longitude = *longitude;
  sample.latitude = *latitude;
  sample.altitudeMode = mode;
  if (parts.size() >= 3) sample.altitude = parseDecimal(parts[2]);
  sample.time = time;
  if (heading) {
    const double normalised = std::fmod(std::fmod(*heading, 360.0) + 360.0, 360.0);
    sample.hdg = normalised >= 360.0 ? 0.0 : normalised;
  }
  return sample;
}

std::vector<KmlPoint> readPlacemarkSamples(const XmlElement& element) {
  std::vector<KmlPoint> result;
  forEachDescendant(element, [&](const XmlElement& track, const XmlElement& parent) {
    if (!hasLocalName(track, "Track")) return;
    const bool joined = hasLocalName(parent, "MultiTrack") && readXmlChildText(parent, "interpolate") == "1";
    appendPiece(result, readTrackPiece(track), joined);
  });
  for (const XmlElement* line : descendantsWithLocalName(element, "LineString")) {
    appendPiece(result, readLinePiece(*line), false);
  }
  return result;
}

KmlDocumentStyles buildKmlDocumentStyles(const XmlElement& root) {
  KmlDocumentStyles table;
  forEachDescendant(root, [&](const XmlElement& element, const XmlElement&) {
    if (hasLocalName(element, "Style")) {
      if (const std::string* id = element.attribute("id")) table.styles[*id] = &element;
    } else if (hasLocalName(element, "StyleMap")) {
      const std::string* id = element.attribute("id");
      for (const XmlElement* pair : descendantsWithLocalName(element, "Pair")) {
        if (readXmlChildText(*pair, "key") == "normal") {
          table.styleMapNormals[id ? *id : std::string()] = readXmlChildText(*pair, "styleUrl");
        }
      }
    }
  });
  return table;
}

std::optional<std::uint32_t> readKmlLineColour(const KmlDocumentStyles& table, const XmlElement& placemark) {
  const XmlElement* style = nullptr;
  for (const XmlElement& child : placemark.children) {
    if (hasLocalName(child, "Style")) style = &child;
  }
  if (!style) {
    std::string id = withoutFirstHash(readXmlChildText(placemark, "styleUrl"));
    if (const auto map = table.styleMapNormals.find(id); map != table.styleMapNormals.end()) {
      id = withoutFirstHash(map->second);
    }
    if (const auto found = table.styles.find(id); found != table.styles.end()) style = found->second;
  }
  if (!style) return std::nullopt;
  const XmlElement* lineStyle = style->child("LineStyle");
  if (!lineStyle) return std::nullopt;
  const auto colour = childText(*lineStyle, "color");
  return colour ? kmlColourToArgb(*colour) : std::nullopt;
}

KmlTimeSpan readKmlTimeSpan(const XmlElement& placemark) {
  for (const XmlElement& child : placemark.children) {
    if (hasLocalName(child, "TimeSpan")) {
      return {parseKmlDateTime(readXmlChildText(child, "begin")), parseKmlDateTime(readXmlChildText(child, "end"))};
    }
    if (hasLocalName(child, "TimeStamp")) return {parseKmlDateTime(readXmlChildText(child, "when")), std::nullopt};
  }
  return {};
}

std::optional<std::string> readFirstFolderName(const XmlElement& root) {
  for (const XmlElement* folder : elementsWrittenAs(root, "Folder")) {
    if (auto name = childText(*folder, "name")) return name;
  }
  return std::nullopt;
}

std::vector<ParsedTrack> readKmlTracks(std::string_view path, const XmlElement& root,
                                       const std::vector<KmlRegionTrack>& regions) {
  const std::string defaultTitle = importedTrackTitle(path);
  const KmlDocumentStyles styles = buildKmlDocumentStyles(root);
  std::vector<KeyedTrack> keyed;
  std::map<std::string, std::size_t, std::less<>> keyPositions;
  int unnamedCounter = 0;
  for (const XmlElement* placemark : elementsWrittenAs(root, "Placemark")) {
    std::vector<KmlPoint> samples = readPlacemarkSamples(*placemark);
    if (samples.empty()) continue;
    std::string key = readXmlChildText(*placemark, "name");
    if (key.empty()) key = std::string(1, kUnnamedKeyMark) + "unnamed_" + std::to_string(unnamedCounter++);
    const auto [position, isNew] = keyPositions.try_emplace(key, keyed.size());
    if (isNew) keyed.push_back({.key = key});
    KeyedTrack& entry = keyed[position->second];
    const bool hasTrack = firstDescendantWithLocalName(*placemark, "Track") != nullptr;
    if (!entry.samples.empty() && !hasTrack) samples.front().seg = true;
    entry.samples.insert(entry.samples.end(), samples.begin(), samples.end());
    entry.hasTrack = entry.hasTrack || hasTrack;
    if (!entry.colour) entry.colour = readKmlLineColour(styles, *placemark);
    const KmlTimeSpan span = readKmlTimeSpan(*placemark);
    if (span.begin && (!entry.start || *span.begin < *entry.start)) entry.start = span.begin;
    if (span.end && (!entry.end || *span.end > *entry.end)) entry.end = span.end;
  }
  if (keyed.empty()) {
    std::vector<KmlPoint> samples = readPlacemarkSamples(root);
    if (!samples.empty()) {
      keyed.push_back({.key = std::string(1, kUnnamedKeyMark) + "unnamed_0",
                       .samples = std::move(samples),
                       .hasTrack = firstDescendantWithLocalName(root, "Track") != nullptr});
    }
  }
  const std::optional<std::string> source = readFirstFolderName(root);
  std::vector<ParsedTrack> tracks;
  tracks.reserve(regions.size() + keyed.size());
  for (const KmlRegionTrack& region : regions) {
    ParsedTrack track;
    track.title = region.name;
    track.regionModel = region.payload;
    tracks.push_back(std::move(track));
  }
  for (KeyedTrack& entry : keyed) tracks.push_back(lineTrackOf(entry, defaultTitle, source));
  return tracks;
}

}  // namespace orvane::user_data
