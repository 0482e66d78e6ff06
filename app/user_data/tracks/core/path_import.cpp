/*
 * Reads a GPX or KML document into a named list of points and writes such points back as JSON or
 * as one line of text. Both readers hand walk() two callbacks: one looks at an element as it
 * starts and may ask for its text, the other gets that text later with a target telling what it is
 * and which point or slot it fills. Events are taken one at a time, so first-seen flags on the
 * open elements and in the readers decide what counts. A longitude or latitude that does not read
 * drops its point, while an unreadable altitude is just left out.
 */
#include "user_data/tracks/core/path_import.h"

#include "base/file_stem.h"
#include "base/number_text.h"
#include "base/text_trim.h"
#include "common/archive/core/xml_text_collector.h"
#include "user_data/tracks/core/track_import.h"

namespace orvane::user_data {
namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed. The
// result does not depend on the locale.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The pieces are views into `text`, so its storage has to outlive them.
std::vector<std::string_view> splitAtWhiteSpace(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && isSpace(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !isSpace(text[at])) ++at;
    // White space at the end of the text leaves `start` at the end as well; without this test an
    // empty piece would follow the last real one.
    if (at > start) parts.push_back(text.substr(start, at - start));
  }
  return parts;
}

// Empty pieces are kept so that positions hold: "8.5,,400" gives "8.5", "" and "400", and an empty
// text gives one empty piece.
std::vector<std::string_view> splitAtCommas(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    pieces.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return pieces;
    start = comma + 1;
  }
}

// A point of "lng", "lat" and an optional altitude piece; none when the
// first two do not read.
std::optional<PathImportPoint> pointOf(const std::vector<std::string_view>& pieces) {
  if (pieces.size() < 2) return std::nullopt;
  const auto longitude = parseDecimal(pieces[0]);
  const auto latitude = parseDecimal(pieces[1]);
  if (!longitude || !latitude) return std::nullopt;
  PathImportPoint point;
  point.latitude = *latitude;
  point.longitude = *longitude;
  // Pieces after the third are ignored.
  if (pieces.size() >= 3) point.altitude = parseDecimal(pieces[2]);
  return point;
}

using Event = common::XmlEventSource::Event;

// The first attribute of that name decides: if its value is not a number the result is none, and
// no later one is tried.
std::optional<double> attributeNumber(const common::XmlAttributes& attributes, std::string_view name) {
  for (const auto& [key, value] : attributes) {
    if (key == name) return parseDecimal(value);
  }
  return std::nullopt;
}

// The tuples of a text given a part at a time, split at white space as
// readCoordinateTuples splits the whole.
class TupleSplitter {
 public:
  // Only a reference is held, so `points` must outlive the splitter.
  explicit TupleSplitter(std::vector<PathImportPoint>& points) : points_(points) {}

  // A part may end in the middle of a tuple, so the unfinished piece waits in tuple_ for the next
  // call: "8.5,4" followed by "7.1 " gives the one point 8.5,47.1.
  void add(std::string_view text) {
    for (const char c : text) {
      if (!isSpace(c)) {
        tuple_ += c;
      } else if (!tuple_.empty()) {
        finish();
      }
    }
  }

  // The last tuple may have no white space after it, so the caller has to call this once the text
  // has ended or that point is lost. With nothing pending it does nothing.
  void finish() {
    if (tuple_.empty()) return;
    if (auto point = pointOf(splitAtCommas(tuple_))) points_.push_back(*point);
    tuple_.clear();
  }

 private:
  std::vector<PathImportPoint>& points_;
  std::string tuple_{};
};

// What an element's text content is read for.
enum class Text { name, elevation, time, coordinates, coord, when };

// The slot is an index and not a pointer, because the vectors it points into may grow before the
// text is complete.
struct Target {
  Text text;
  std::size_t slot = 0;  // the point, coord or when it belongs to
};

// An element open in the document, by its local name.
struct Frame {
  std::string name{};
  std::optional<std::size_t> point{};  // a trkpt with a point: its place in the path
  bool first = false;                  // the document's first Placemark, or LineString
  // Whether its first child of that name came.
  bool elevationSeen = false;
  bool timeSeen = false;
  bool nameSeen = false;
  bool coordinatesSeen = false;
};

// Reads `source` to its end, calling `start(frames)` as each element starts
// (it the last frame, after `texts` saw it start) and `read(target, text)`
// with the text content of each element given a target.
template <class Start, class Read>
void walk(common::XmlEventSource& source, common::XmlTextCollectors<Target>& texts, Start&& start, Read&& read) {
  // The open elements from the root to the current one; its size is the depth given to the
  // collectors, with the root at 1.
  std::vector<Frame> frames;
  for (;;) {
    switch (source.next()) {
      case Event::startElement:
        texts.startElement();
        frames.push_back({.name = source.name()});
        start(frames);
        break;
      case Event::endElement:
        // This has to come before the pop, so that the depth equals the one `start` used when it
        // asked for this element's text.
        texts.endElement(frames.size(), read);
        frames.pop_back();
        break;
      case Event::characters:
        texts.characters(source.text(), source.isWhitespace());
        break;
      case Event::endOfDocument:
        return;
    }
  }
}

}  // namespace

std::string importedPathTitle(std::string_view fileName) {
  const std::string stem = base::fileStemOf(fileName);
  const std::string_view trimmed = base::trimmedText(stem);
  return trimmed.empty() ? std::string("Imported file") : std::string(trimmed);
}

std::vector<PathImportPoint> readCoordinateTuples(std::string_view text) {
  std::vector<PathImportPoint> points;
  for (const std::string_view tuple : splitAtWhiteSpace(text)) {
    if (auto point = pointOf(splitAtCommas(tuple))) points.push_back(*point);
  }
  return points;
}

PathImport readGpxPath(std::string_view fileName, common::XmlEventSource& source) {
  PathImport path;
  bool named = false;
  common::XmlTextCollectors<Target> texts;
  const auto start = [&](std::vector<Frame>& frames) {
    Frame& frame = frames.back();
    const std::size_t depth = frames.size();
    if (frame.name == "name" && !named) {
      // Set when the element starts, so a first name that turns out empty still shuts out later
      // ones and the file title is used instead.
      named = true;
      texts.collect(depth, {Text::name});
    }
    if (depth >= 2) {
      Frame& parent = frames[depth - 2];
      if (parent.point && frame.name == "ele" && !parent.elevationSeen) {
        parent.elevationSeen = true;
        texts.collect(depth, {Text::elevation, *parent.point});
      } else if (parent.point && frame.name == "time" && !parent.timeSeen) {
        parent.timeSeen = true;
        texts.collect(depth, {Text::time, *parent.point});
      }
    }
    if (depth >= 2 && frame.name == "trkpt") {
      const auto latitude = attributeNumber(source.attributes(), "lat");
      const auto longitude = attributeNumber(source.attributes(), "lon");
      if (latitude && longitude) {
        // Taken before the push, so it is the index of the new point. A trkpt without both numbers
        // keeps no index, and its ele and time children are then passed over.
        frame.point = path.points.size();
        path.points.push_back({.latitude = *latitude, .longitude = *longitude});
      }
    }
  };
  walk(source, texts, start, [&](const Target& target, const std::string& text) {
    if (target.text == Text::name) path.name = std::string(base::trimmedText(text));
    if (target.text == Text::elevation) path.points[target.slot].altitude = parseDecimal(text);
    if (target.text == Text::time) path.points[target.slot].time = std::string(base::trimmedText(text));
  });
  if (path.name.empty()) path.name = importedPathTitle(fileName);
  return path;
}

// Whether a LineString will come is not known until it does, so coord and when texts are gathered
// on the way and thrown away at the first LineString.
PathImport readKmlPath(std::string_view fileName, common::XmlEventSource& source) {
  PathImport path;
  bool placemarkSeen = false;
  bool lineSeen = false;
  TupleSplitter line(path.points);
  // Without a LineString: every coord's point (none when it does not read) and every when's time, in order.
  std::vector<std::optional<PathImportPoint>> coords;
  std::vector<std::string> times;
  common::XmlTextCollectors<Target> texts;
  const auto start = [&](std::vector<Frame>& frames) {
    Frame& frame = frames.back();
    const std::size_t depth = frames.size();
    Frame* parent = depth >= 2 ? &frames[depth - 2] : nullptr;
    if (parent && parent->name == "Placemark" && parent->first && frame.name == "name" && !parent->nameSeen) {
      parent->nameSeen = true;
      texts.collect(depth, {Text::name});
    } else if (parent && parent->name == "LineString" && parent->first && frame.name == "coordinates" &&
               !parent->coordinatesSeen) {
      parent->coordinatesSeen = true;
      // The own text is split as it comes; what its children hold follows it.
      texts.collect(depth, {Text::coordinates}, [&line](std::string_view text) { line.add(text); });
    }
    if (frame.name == "Placemark" && !placemarkSeen) {
      placemarkSeen = true;
      frame.first = true;
    } else if (frame.name == "LineString" && !lineSeen) {
      lineSeen = true;
      frame.first = true;
      coords.clear();
      times.clear();
    }
    if (lineSeen || depth < 2) return;
    if (frame.name == "coord") {
      // The slot is made at the start, in document order, and stays none if the text does not
      // read.
      texts.collect(depth, {Text::coord, coords.size()});
      coords.emplace_back();
    } else if (frame.name == "when") {
      texts.collect(depth, {Text::when, times.size()});
      times.emplace_back();
    }
  };
  walk(source, texts, start, [&](const Target& target, const std::string& text) {
    switch (target.text) {
      case Text::name:
        path.name = std::string(base::trimmedText(text));
        break;
      case Text::coordinates:
        line.add(text);
        line.finish();
        break;
      case Text::coord:
        // A coord opened before the LineString may end after it, when its slot has already been
        // cleared away; the test keeps the index from reaching past the vector.
        if (!lineSeen) coords[target.slot] = pointOf(splitAtWhiteSpace(text));
        break;
      case Text::when:
        if (!lineSeen) times[target.slot] = std::string(base::trimmedText(text));
        break;
      default:
        break;
    }
  });
  if (path.name.empty()) path.name = importedPathTitle(fileName);
  // A LineString without usable coordinates therefore gives a path with no points; the coords are
  // no fallback for it.
  if (lineSeen) return path;
  // With coords A, an unreadable one and B, and times t0, t1 and t2, A takes t0 and B takes t1.
  for (std::optional<PathImportPoint>& point : coords) {
    if (!point) continue;
    // The n-th point kept takes the n-th time.
    if (path.points.size() < times.size()) point->time = times[path.points.size()];
    path.points.push_back(std::move(*point));
  }
  return path;
}

// The ordered type keeps keys in the order they are set here, and an unknown altitude or time gets
// no key at all instead of a null.
nlohmann::ordered_json pathPointJson(const PathImportPoint& point) {
  nlohmann::ordered_json json;
  json["lat"] = point.latitude;
  json["lon"] = point.longitude;
  if (point.altitude) json["altitudeMeters"] = *point.altitude;
  if (point.time && !point.time->empty()) json["time"] = *point.time;
  return json;
}

// Longitude goes first, the order pointOf reads. Each point brings its own leading blank, so an
// empty list gives the bare tag.
std::string pathLineText(const std::vector<PathImportPoint>& points) {
  std::string text = "kml_linestring";
  for (const PathImportPoint& point : points) {
    text += ' ';
    text += base::shortestDoubleText(point.longitude);
    text += ',';
    text += base::shortestDoubleText(point.latitude);
    if (point.altitude) {
      text += ',';
      text += base::shortestDoubleText(*point.altitude);
    }
  }
  return text;
}

}  // namespace orvane::user_data
