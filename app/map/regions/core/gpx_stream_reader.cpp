/*
 * Reads waypoints and tracks from a GPX event stream in one pass, keeping a stack with one frame
 * per open element. A start event gives the element a role from its name and its parent's role.
 * Child texts are collected by depth and stored in the parent's frame when the child ends. When a
 * waypoint, track or track point ends, its texts are complete and are applied to the result.
 */
#include "map/regions/core/gpx_stream_reader.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/text_trim.h"
#include "common/archive/core/xml_text_collector.h"
#include "map/regions/core/kml_coordinates.h"
#include "map/regions/core/kml_time.h"
#include "map/regions/core/xml_element.h"

namespace orvane::map {
namespace {

// A role of other marks an element that is ignored, including a waypoint or track point without a
// valid position; its child texts are then skipped too.
enum class Role { other, waypoint, track, segment, trackPoint };

// The child texts read, each from the first child of its name.
enum class Text : unsigned { name = 1, ele = 2, desc = 4, cmt = 8, time = 16 };

struct Frame {
  Role role = Role::other;
  // An index rather than a pointer, because the vectors of points and tracks may reallocate as
  // they grow.
  std::size_t record = 0;  // the waypoint's point, or the track
  unsigned seen = 0;       // the Text children met so far
  std::optional<std::string> name{}, ele{}, desc{}, cmt{}, time{};
  FileTrackPoint point{};  // of a trkpt, while it is read

  std::optional<std::string>& slot(Text text) {
    switch (text) {
      case Text::name: return name;
      case Text::ele: return ele;
      case Text::desc: return desc;
      case Text::cmt: return cmt;
      case Text::time: return time;
    }
    return name;
  }
};

struct Target {
  std::size_t frame;  // the parent whose slot the text fills
  Text text;
};

// Turns an infinity or NaN into no value, so an altitude is either a finite number or absent.
std::optional<double> finite(std::optional<double> value) {
  return value && std::isfinite(*value) ? value : std::nullopt;
}

// The position in "lat" and "lon", when both are numbers on the globe.
std::optional<FileTrackPoint> positionOf(const common::XmlAttributes& attributes) {
  const std::string* latText = findXmlAttribute(attributes, "lat");
  const std::string* lonText = findXmlAttribute(attributes, "lon");
  if (latText == nullptr || lonText == nullptr) return std::nullopt;
  const auto latitude = parseKmlNumber(*latText);
  const auto longitude = parseKmlNumber(*lonText);
  // The limits themselves are allowed: a longitude of 180 passes, 180.5 does not.
  if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude) ||
      std::abs(*latitude) > 90 || std::abs(*longitude) > 180) {
    return std::nullopt;
  }
  return FileTrackPoint{*latitude, *longitude};
}

// The text child of `parent` that an element of this name is, when it is the
// first of its name there.
std::optional<Text> textChild(Role parent, const std::string& name) {
  switch (parent) {
    case Role::waypoint:
      if (name == "name") return Text::name;
      if (name == "ele") return Text::ele;
      if (name == "desc") return Text::desc;
      if (name == "cmt") return Text::cmt;
      return std::nullopt;
    case Role::track:
      return name == "name" ? std::optional(Text::name) : std::nullopt;
    case Role::trackPoint:
      if (name == "ele") return Text::ele;
      if (name == "time") return Text::time;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

PointImport readGpxPoints(const std::string& fileName, common::XmlEventSource& source) {
  const std::string fileTitle = fileTitleOf(fileName);
  PointImport import;
  std::vector<FileTrack> tracks;
  std::vector<Frame> frames;
  common::XmlTextCollectors<Target> texts;
  for (;;) {
    switch (source.next()) {
      case common::XmlEventSource::Event::startElement: {
        texts.startElement();
        const std::string& name = source.name();
        Frame frame;
        const Role parent = frames.empty() ? Role::other : frames.back().role;
        // wpt and trk are recognised at any depth, while trkseg and trkpt count only directly
        // inside a track and a segment.
        if (name == "wpt") {
          if (const auto position = positionOf(source.attributes())) {
            frame.role = Role::waypoint;
            frame.record = import.points.size();
            import.points.push_back({fileTitle, {position->latitude, position->longitude}, "", std::nullopt});
          }
        } else if (name == "trk") {
          frame.role = Role::track;
          frame.record = tracks.size();
          tracks.push_back({fileTitle, {}, std::nullopt, fileName});
        } else if (parent == Role::track && name == "trkseg") {
          frame.role = Role::segment;
          // A segment carries its track's index on to its points, so all segments of a track are
          // joined into one list of points.
          frame.record = frames.back().record;
        } else if (parent == Role::segment && name == "trkpt") {
          if (const auto position = positionOf(source.attributes())) {
            frame.role = Role::trackPoint;
            frame.record = frames.back().record;
            frame.point = *position;
          }
        } else if (const auto text = textChild(parent, name)) {
          Frame& owner = frames.back();
          const unsigned bit = static_cast<unsigned>(*text);
          if ((owner.seen & bit) == 0) {
            // Marked on sight, before the text is known: after a blank first name, a second one is
            // still ignored.
            owner.seen |= bit;
            // The frame of this child is pushed below, so its depth will be one more than the
            // current size. For a name in a wpt directly under the root, the stack holds 2 frames:
            // the text is collected at depth 3 for frame 1, and the stack again holds 3 when the
            // name ends.
            texts.collect(frames.size() + 1, {frames.size() - 1, *text});
          }
        }
        frames.push_back(std::move(frame));
        break;
      }
      case common::XmlEventSource::Event::endElement: {
        // Must run before the frame is popped, so that the size matches the depth given to
        // collect.
        texts.endElement(frames.size(), [&](const Target& target, const std::string& text) {
          const std::string_view trimmed = base::trimmedText(text);
          // A blank text leaves the slot empty, so a title falls back to the file title.
          if (!trimmed.empty()) frames[target.frame].slot(target.text) = std::string(trimmed);
        });
        Frame& frame = frames.back();
        if (frame.role == Role::waypoint) {
          ImportedPoint& point = import.points[frame.record];
          if (frame.name) point.title = *frame.name;
          if (frame.ele) point.altitude = finite(parseKmlNumber(*frame.ele));
          // The description is desc, else cmt, else empty.
          point.description = frame.desc.value_or(frame.cmt.value_or(""));
        } else if (frame.role == Role::trackPoint) {
          if (frame.ele) frame.point.altitude = finite(parseKmlNumber(*frame.ele));
          if (frame.time) frame.point.time = parseKmlTime(*frame.time);
          // The point is added at its end tag because its altitude and time come from child
          // elements.
          tracks[frame.record].points.push_back(frame.point);
        } else if (frame.role == Role::track && frame.name) {
          tracks[frame.record].title = *frame.name;
        }
        frames.pop_back();
        break;
      }
      case common::XmlEventSource::Event::characters:
        texts.characters(source.text(), source.isWhitespace());
        break;
      case common::XmlEventSource::Event::endOfDocument:
        for (FileTrack& track : tracks) {
          // A line needs two points, so tracks with none or one are dropped. Filtering waits until
          // the end because open frames refer to tracks by index.
          if (track.points.size() > 1) import.tracks.push_back(std::move(track));
        }
        return import;
    }
  }
}

}  // namespace orvane::map
