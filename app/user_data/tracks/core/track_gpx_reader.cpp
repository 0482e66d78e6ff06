/*
 * Reads a GPX document in one pass over XML events and makes a track of each trk or rte that has
 * positioned points. When an element starts, it is given roles that say whose value its text is;
 * when it ends, the gathered text is handed to that line or point. Open elements, lines and points
 * are kept as stacks and matched by depth, so nested elements do not mix up their owners. The
 * tracks are built only after the document ends, from the lines collected until then.
 */
#include "user_data/tracks/core/track_gpx_reader.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <regex>
#include <string>

#include "base/date_time.h"
#include "base/text_trim.h"

namespace orvane::user_data {
namespace {

using Event = common::XmlEventSource::Event;

bool hasZone(std::string_view text) {
  // Accepts "Z", "+02", "+0200" and "+02:00" at the end of the text.
  static const std::regex kZone(R"(([zZ]|[+-]\d\d(:?\d\d)?)$)");
  // A date alone ends in "-dd", which is no zone.
  return text.find('T') != std::string_view::npos && std::regex_search(text.begin(), text.end(), kZone);
}

std::optional<std::int64_t> gpxTime(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // A time without a zone is read as UTC by adding "Z".
  const std::string iso = hasZone(text) ? std::string(text) : std::string(text) + "Z";
  const auto parsed = base::DateTime::tryParse(iso);
  if (!parsed) return std::nullopt;
  return parsed->millisecondsSinceEpoch();
}

std::optional<double> attributeNumber(const common::XmlAttributes& attributes, std::string_view name) {
  for (const auto& [key, value] : attributes) {
    // An attribute that is present but does not parse gives none, just like a missing one.
    if (key == name) return parseDecimal(value);
  }
  return std::nullopt;
}

// A trk or rte: its samples in the order their points start, each with the
// trkseg child it lies in (-1 for none).
struct Line {
  bool isTrack = false;
  std::size_t depth = 0;  // elements open with it, it included
  std::vector<KmlPoint> samples{};
  // Runs parallel to the samples, one entry for each, so both must grow together.
  std::vector<int> segmentOf{};
  // Both the count and the index the next trkseg receives.
  int segments = 0;
  int openSegment = -1;
  bool named = false;  // its first "name" child was seen
  bool typed = false;
  std::string name{};
  std::string type{};
};

// A point with a sample in some open lines; its values arrive with its children.
struct Point {
  std::size_t depth = 0;
  std::vector<std::pair<std::size_t, std::size_t>> samples{};  // line, sample
  bool eleSeen = false;
  bool timeSeen = false;
  std::optional<double> altitude{};
  std::string time{};
  // The course and speed of the first element (in start order) with a text.
  std::optional<std::size_t> courseOrder{};
  std::string course{};
  std::optional<std::size_t> speedOrder{};
  std::string speed{};
};

// What an element's text is read for, and whose.
enum class Role { documentName, lineName, lineType, pointEle, pointTime, pointCourse, pointSpeed };

struct Frame {
  // Owners are indices, not pointers, since the vectors they point into can reallocate as they
  // grow. The document name has no owner and passes 0.
  std::vector<std::pair<Role, std::size_t>> roles{};  // owner: a line, or an open point
  std::size_t order = 0;                              // the element's place in start order
  bool keepsOwn = false;                              // its own text is wanted
  bool keepsContent = false;                          // its text content is wanted, here or above
  bool isMetadata = false;
  bool isSegmentOf = false;  // a trkseg child of some open track
  std::string own{};
  std::string below{};  // the text content of its children so far
};

// One reader serves one document: it uses up the event source and moves the samples out of its
// lines at the end. The path and the source are only referred to, so they must outlive the reader.
class GpxTrackReader {
 public:
  GpxTrackReader(std::string_view path, common::XmlEventSource& source) : path_(path), source_(source) {}

  std::vector<ParsedTrack> read() {
    for (;;) {
      switch (source_.next()) {
        case Event::startElement:
          start();
          break;
        case Event::endElement:
          end();
          break;
        case Event::characters:
          if (!frames_.empty()) {
            // Text is added to the innermost open element only; end() passes it up to a parent
            // that wants its whole content.
            Frame& frame = frames_.back();
            const bool kept = frame.keepsOwn || frame.keepsContent;
            if (kept && common::keepsXmlCharacters(frame.own.empty(), source_.isWhitespace())) {
              frame.own += source_.text();
            }
          }
          break;
        case Event::endOfDocument:
          return finish();
      }
    }
  }

 private:
  void start() {
    const std::string& name = source_.name();
    // The root has depth 1. The new frame is pushed last, so until then the back of the stack is
    // the parent.
    const std::size_t depth = frames_.size() + 1;
    Frame frame;
    frame.order = started_++;
    const bool parentKeepsContent = !frames_.empty() && frames_.back().keepsContent;
    // Only the first metadata directly below the root can name the document.
    if (depth == 2 && name == "metadata" && !metadataSeen_) {
      metadataSeen_ = true;
      frame.isMetadata = true;
    }
    if (depth == 3 && name == "name" && frames_.back().isMetadata && !documentNamed_) {
      documentNamed_ = true;
      frame.roles.emplace_back(Role::documentName, 0);
    }
    for (std::size_t index : openLines_) {
      Line& line = lines_[index];
      // Only direct children count, so the name of a point inside a track is not taken for the
      // track's own.
      if (line.depth + 1 != depth) continue;
      if (name == "name" && !line.named) {
        // Set at the start, so a first name that turns out empty still keeps later ones out.
        line.named = true;
        frame.roles.emplace_back(Role::lineName, index);
      } else if (name == "type" && !line.typed) {
        line.typed = true;
        frame.roles.emplace_back(Role::lineType, index);
      } else if (name == "trkseg" && line.isTrack) {
        // The first trkseg gets 0 and the second 1. Points that start before it closes record this
        // index.
        line.openSegment = line.segments++;
        frame.isSegmentOf = true;
      }
    }
    for (std::size_t index = 0; index < points_.size(); ++index) {
      Point& point = points_[index];
      if (point.depth + 1 == depth && name == "ele" && !point.eleSeen) {
        point.eleSeen = true;
        frame.roles.emplace_back(Role::pointEle, index);
      } else if (point.depth + 1 == depth && name == "time" && !point.timeSeen) {
        point.timeSeen = true;
        frame.roles.emplace_back(Role::pointTime, index);
      }
      // Unlike ele and time, these may lie at any depth below the point, such as inside
      // extensions. The order stays unset until a text was found, so an empty course does not stop
      // a later one from being read.
      if (name == "course" && !point.courseOrder) frame.roles.emplace_back(Role::pointCourse, index);
      if (name == "speed" && !point.speedOrder) frame.roles.emplace_back(Role::pointSpeed, index);
    }
    if (name == "trkpt" || name == "rtept") startPoint(name == "trkpt", depth);
    if (depth >= 2 && (name == "trk" || name == "rte")) {
      // The index is taken before the line is appended, when the size equals the new line's place.
      openLines_.push_back(lines_.size());
      lines_.push_back({.isTrack = name == "trk", .depth = depth});
    }
    for (const auto& [role, owner] : frame.roles) {
      // These roles read the text of nested elements as well; the others read only the element's
      // own text.
      const bool content = role == Role::documentName || role == Role::lineName || role == Role::lineType ||
                           role == Role::pointTime;
      (content ? frame.keepsContent : frame.keepsOwn) = true;
    }
    // Passed down so that elements nested in a wanted one keep their text too.
    frame.keepsContent = frame.keepsContent || parentKeepsContent;
    frames_.push_back(std::move(frame));
  }

  // A trkpt or rtept starts: a sample in every open line that reads it, when it has a position.
  void startPoint(bool isTrackPoint, std::size_t depth) {
    const auto latitude = attributeNumber(source_.attributes(), "lat");
    const auto longitude = attributeNumber(source_.attributes(), "lon");
    if (!latitude || !longitude) return;
    Point point{.depth = depth};
    for (std::size_t index : openLines_) {
      Line& line = lines_[index];
      // A trkpt counts only inside a trk and a rtept only inside a rte. A point that no open line
      // takes is not opened, and its children are then read for nothing.
      if (line.isTrack != isTrackPoint) continue;
      KmlPoint sample;
      sample.latitude = *latitude;
      sample.longitude = *longitude;
      point.samples.emplace_back(index, line.samples.size());
      line.samples.push_back(sample);
      line.segmentOf.push_back(line.openSegment);
    }
    if (!point.samples.empty()) points_.push_back(std::move(point));
  }

  void end() {
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    // After the pop, this is the same depth start() worked out for the element now ending.
    const std::size_t depth = frames_.size() + 1;
    if (frame.keepsContent && !frames_.empty() && frames_.back().keepsContent) {
      // Own text goes ahead of the children's: a name with the text "Alp" and a child holding
      // "Tour" reads as "AlpTour".
      frames_.back().below += frame.own;
      frames_.back().below += frame.below;
    }
    for (const auto& [role, owner] : frame.roles) finishRole(role, owner, frame);
    if (frame.isSegmentOf) {
      for (std::size_t index : openLines_) {
        // Points that follow outside a trkseg are recorded with -1 again.
        if (lines_[index].depth + 1 == depth) lines_[index].openSegment = -1;
      }
    }
    // Points nest, so only the innermost can be ending, and the depth tells whether it is. By now
    // its children have ended and delivered their values.
    if (!points_.empty() && points_.back().depth == depth) {
      finishPoint(points_.back());
      points_.pop_back();
    }
    // Only the open index goes; the line itself stays for finish().
    if (!openLines_.empty() && lines_[openLines_.back()].depth == depth) openLines_.pop_back();
  }

  void finishRole(Role role, std::size_t owner, const Frame& frame) {
    const auto content = [&frame] { return std::string(base::trimmedText(frame.own + frame.below)); };
    switch (role) {
      case Role::documentName:
        documentTitle_ = content();
        break;
      case Role::lineName:
        lines_[owner].name = content();
        break;
      case Role::lineType:
        lines_[owner].type = content();
        break;
      case Role::pointEle:
        points_[owner].altitude = parseDecimal(frame.own);
        break;
      case Role::pointTime:
        points_[owner].time = content();
        break;
      case Role::pointCourse:
      case Role::pointSpeed: {
        const std::string_view text = base::trimmedText(frame.own);
        if (text.empty()) break;
        Point& point = points_[owner];
        // With an outer course of order 7 and an inner one of order 8, the inner ends first and
        // stores 8. The outer then finds 8 not below 7 and replaces it.
        std::optional<std::size_t>& order = role == Role::pointCourse ? point.courseOrder : point.speedOrder;
        // A course inside another ends first, yet the outer one comes first.
        if (order && *order < frame.order) break;
        order = frame.order;
        (role == Role::pointCourse ? point.course : point.speed) = std::string(text);
        break;
      }
    }
  }

  void finishPoint(const Point& point) {
    KmlPoint values;
    values.altitude = point.altitude;
    // The altitude decides the mode: an ele that is missing or does not parse leaves the sample
    // clamped to the ground.
    values.altitudeMode = point.altitude ? KmlAltitudeMode::absolute : KmlAltitudeMode::clampToGround;
    values.time = gpxTime(point.time);
    if (const auto course = parseDecimal(point.course)) {
      // A course of -90 becomes 270. A tiny negative can round up to 360 itself, which the last
      // step sets to 0.
      const double reduced = std::fmod(*course, 360.0);
      values.hdg = reduced < 0 ? reduced + 360 : reduced;
      if (*values.hdg >= 360) values.hdg = 0.0;
    }
    // Metres per second to km/h: 10 becomes 36.
    if (const auto speed = parseDecimal(point.speed)) values.spd = *speed * 3.6;
    // With one trk inside another, a single point has a sample in each, and they all get the same
    // values.
    for (const auto& [line, index] : point.samples) {
      KmlPoint& sample = lines_[line].samples[index];
      sample.altitude = values.altitude;
      sample.altitudeMode = values.altitudeMode;
      sample.time = values.time;
      sample.hdg = values.hdg;
      sample.spd = values.spd;
    }
  }

  // A track's samples: those of its segments, each after the first starting
  // a segment, or all of them when it has none. Kept in place, as they are
  // most of what the reader holds.
  static std::vector<KmlPoint> joinedSegments(Line& line) {
    std::vector<KmlPoint> samples = std::move(line.samples);
    if (line.segments == 0) return samples;
    // Kept samples move to the front, and the write index never passes the read index. Segments 0,
    // -1, 1, 1 leave three samples, the second of them starting a segment.
    std::size_t kept = 0;
    int current = -1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const int segment = line.segmentOf[i];
      if (segment < 0) continue;
      samples[kept] = samples[i];
      if (segment != current) {
        // The first kept sample is not marked, even when empty segments came before it.
        samples[kept].seg = kept > 0;
        current = segment;
      }
      ++kept;
    }
    samples.resize(kept);
    return samples;
  }

  ParsedTrack trackOf(const Line& line, std::vector<KmlPoint> samples, const std::string& documentTitle) const {
    sortSamplesByTime(samples);
    ParsedTrack track;
    // Lines without a name all share the document's title.
    track.title = line.name.empty() ? documentTitle : line.name;
    track.samples = fillMissingHeadings(samples);
    track.kind = inferTrackKind(track.samples, classifyTrackKindByName(line.type));
    track.timeMode = timeModeOfSamples(track.samples);
    return track;
  }

  std::vector<ParsedTrack> finish() {
    const std::string documentTitle = documentTitle_.empty() ? importedTrackTitle(path_) : documentTitle_;
    std::vector<ParsedTrack> tracks;
    // Two passes put the tracks ahead of the routes, each group in document order.
    for (const bool tracksFirst : {true, false}) {
      for (Line& line : lines_) {
        if (line.isTrack != tracksFirst) continue;
        std::vector<KmlPoint> samples = line.isTrack ? joinedSegments(line) : std::move(line.samples);
        if (!samples.empty()) tracks.push_back(trackOf(line, std::move(samples), documentTitle));
      }
    }
    return tracks;
  }

  std::string_view path_;
  common::XmlEventSource& source_;
  std::vector<Frame> frames_{};
  std::vector<Line> lines_{};  // in start order
  std::vector<std::size_t> openLines_{};
  std::vector<Point> points_{};  // the points open now, outermost first
  std::size_t started_ = 0;
  bool metadataSeen_ = false;
  bool documentNamed_ = false;
  std::string documentTitle_{};
};

}  // namespace

// A document without a usable point gives an empty list, not an error.
std::vector<ParsedTrack> readGpxTrackFile(std::string_view path, common::XmlEventSource& source) {
  return GpxTrackReader(path, source).read();
}

}  // namespace orvane::user_data
