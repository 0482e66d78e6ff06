/*
 * Reads a KML document in one pass over its XML events. start() pushes a frame for each element
 * and picks its role from its name and parent, textRead() stores collected text in the frame or
 * record it belongs to, and end() passes finished geometry up to the Placemarks. Styles are
 * resolved only in finish(), because a Style may stand after the Placemark that refers to it.
 * Frames and records refer to each other by index, as their vectors move when they grow.
 */
#include "map/regions/core/kml_stream_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <functional>
#include <memory>

#include "base/text_trim.h"
#include "common/archive/core/xml_text_collector.h"
#include "map/regions/core/kml_coordinates.h"
#include "map/regions/core/kml_time.h"
#include "map/regions/core/xml_element.h"

namespace orvane::map {
namespace {

// An element with no role of its own still gets a frame as `other`, so that the stack depth
// matches the nesting of the document.
enum class Role {
  other, placemark, point, lineString, track, polygon, outerBoundary, innerBoundary,
  style, lineStyle, polyStyle, styleMap, pair, folder, timeSpan, timeStamp,
};

// What the text of an element is read for.
enum class Text {
  name, description, styleUrl,        // of a Placemark
  coordinates, altitudeMode,          // of a Point
  lineCoordinates,                    // of a LineString, read as it comes
  when, coord,                        // of a Track, every one
  ringCoordinates,                    // of a boundary, read as it comes
  strokeColor, strokeWidth,           // of a LineStyle
  fillColor, outline, fill,           // of a PolyStyle
  pairKey, pairStyleUrl,              // of a StyleMap's Pair
  folderName,                         // of a Folder
  begin, end, stampWhen,              // of the Placemark's TimeSpan or TimeStamp
};

// The children of which only the first counts, as bits of Frame::seen.
enum First : unsigned {
  // Bits are tested per frame, so different parents can share one: kColor serves both LineStyle
  // and PolyStyle. kTime covers TimeSpan and TimeStamp together, so whichever comes first in a
  // Placemark wins.
  kName = 1u << 0, kDescription = 1u << 1, kStyleUrl = 1u << 2, kStyle = 1u << 3, kTime = 1u << 4,
  kCoordinates = 1u << 5, kAltitudeMode = 1u << 6, kOuterBoundary = 1u << 7, kLineStyle = 1u << 8,
  kPolyStyle = 1u << 9, kColor = 1u << 10, kWidth = 1u << 11, kOutline = 1u << 12, kFill = 1u << 13,
  kKey = 1u << 14, kBegin = 1u << 15, kEnd = 1u << 16, kWhen = 1u << 17,
};

// Where the geometry of an element goes in one open Placemark.
struct Slot {
  // Both are indexes, into the reader's Placemark records and into one geometry list of that
  // record.
  std::size_t placemark;
  std::size_t index;
};

// One open element.
struct Frame {
  Role role = Role::other;
  // The Placemark, Style (also of a LineStyle or PolyStyle), StyleMap (also
  // of a Pair) or Folder it belongs to; for a boundary, its Polygon's frame.
  std::size_t record = 0;
  // Bits of First, set as soon as such a child starts, whatever its text turns out to be.
  unsigned seen = 0;
  std::vector<Slot> slots{};  // of a Point, LineString, Track or Polygon
  std::optional<std::string> coordinates{}, altitudeMode{};  // of a Point
  std::optional<std::string> key{}, styleUrl{};              // of a Pair
  std::vector<FileTrackPoint> points{};                    // of a LineString or Track
  // Of a Track: the position among the "coord" children of each point kept,
  // the count of "coord" children and the times of the "when" children.
  std::vector<std::size_t> coordIndex{};
  std::size_t coordCount = 0;
  std::vector<std::optional<std::int64_t>> times{};
  std::vector<common::GeoPoint> ring{};  // of a boundary
  // Kept apart from `ring` because the first coordinates element may hold no readable tuple, and a
  // later one must not take its place.
  bool ringStarted = false;
  std::unique_ptr<KmlTupleSplitter> splitter{};  // of a LineString or boundary
  KmlPolygonRings polygon{};                     // of a Polygon
};

// Says what to do with a collected text. The frame is an ancestor of the element read, so it is
// still open when the text arrives.
struct Target {
  Text text;
  std::size_t frame;  // whose value the text is
};

// A Placemark while the document is read: its geometry in slots taken in
// document order, filled as each element ends.
struct PlacemarkRecord {
  KmlPlacemarkContent content{};
  std::optional<std::string> styleUrl{};
  // Index into the reader's styles of the first Style that is a direct child of the Placemark.
  std::optional<std::size_t> ownStyle{};
  // A TimeStamp fills only `begin`; both are needed before lines get times.
  std::optional<std::int64_t> begin{}, end{};
  std::vector<std::optional<KmlPointValue>> points{};
  std::vector<std::vector<FileTrackPoint>> lines{}, tracks{};
  // An entry stays none when its Polygon had too few outer points, and is dropped when the
  // Placemark closes.
  std::vector<std::optional<KmlPolygonRings>> polygons{};
};

struct StyleRecord {
  std::optional<std::string> id{};
  KmlStyleValues values{};
};

struct StyleMapRecord {
  std::optional<std::string> id{};
  std::vector<std::string> normalUrls{};  // of its Pairs keyed "normal", in order
};

// Blank text becomes none, so a fallback such as the default title applies to an empty name as
// well as to a missing one.
std::optional<std::string> trimmed(const std::string& text) {
  const std::string_view kept = base::trimmedText(text);
  if (kept.empty()) return std::nullopt;
  return std::string(kept);
}

// Makes a reference such as "#road" comparable with the id "road".
std::string withoutNumberSigns(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '#'), text.end());
  return text;
}

// Space and the control characters from tab to carriage return, whatever the locale.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The first three words of a "coord" text ("lng lat alt"), as a stream reads them.
std::array<std::string_view, 3> coordWords(std::string_view text) {
  // Missing words stay empty: "7.5 51.2" gives "7.5", "51.2" and "". Words after the third are
  // ignored. The views point into `text`.
  std::array<std::string_view, 3> words{};
  std::size_t at = 0;
  for (std::string_view& word : words) {
    while (at < text.size() && isSpace(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !isSpace(text[at])) ++at;
    word = text.substr(start, at - start);
  }
  return words;
}

std::optional<double> finite(std::optional<double> value) {
  return value && std::isfinite(*value) ? value : std::nullopt;
}

// Serves one document: finish() moves the result out of the reader, so read() is to be called
// once.
class KmlStreamReader {
 public:
  explicit KmlStreamReader(common::XmlEventSource& source) : source_(source) {}

  KmlFileContent read() {
    for (;;) {
      switch (source_.next()) {
        case common::XmlEventSource::Event::startElement:
          start();
          break;
        case common::XmlEventSource::Event::endElement:
          end();
          break;
        case common::XmlEventSource::Event::characters:
          texts_.characters(source_.text(), source_.isWhitespace());
          break;
        case common::XmlEventSource::Event::endOfDocument:
          return finish();
      }
    }
  }

 private:
  // Whether `bit` is the first such child of the frame; marks it met.
  static bool first(Frame& frame, unsigned bit) {
    // Marking happens at the start tag, so a blank first name is not replaced by a second name
    // element.
    if ((frame.seen & bit) != 0) return false;
    frame.seen |= bit;
    return true;
  }

  // Slots in every open Placemark for the geometry that starts.
  template <class Member>
  std::vector<Slot> takeSlots(Member member) {
    // Slots are taken at the start tag, which keeps document order even though values arrive at
    // end tags. With nested Placemarks, each open one gets its own slot.
    std::vector<Slot> slots;
    for (std::size_t placemark : openPlacemarks_) {
      auto& list = placemarks_[placemark].*member;
      slots.push_back({placemark, list.size()});
      list.emplace_back();
    }
    return slots;
  }

  // A streamed coordinates text for the frame at `owner`: tuples go to `onTuple` as they come.
  void collectStreamed(Text text, std::size_t owner, std::function<void(std::string_view)> onTuple) {
    // The splitter lives in the owner's frame and is replaced by a further call, so callers let
    // only one coordinates element per frame through.
    frames_[owner].splitter = std::make_unique<KmlTupleSplitter>(std::move(onTuple));
    // The element's own frame is not pushed yet, so its depth is one more than the stack size.
    // end() passes the same number when the element closes.
    texts_.collect(frames_.size() + 1, {text, owner},
                   [this, owner](std::string_view piece) { frames_[owner].splitter->feed(piece); });
  }

  void start() {
    texts_.startElement();
    const std::string& name = source_.name();
    const std::size_t parentIndex = frames_.size() - 1;  // meaningful only when frames_ is not empty
    // Points into frames_, so it may be used only until the push_back that ends this method.
    Frame* parent = frames_.empty() ? nullptr : &frames_.back();
    const Role parentRole = parent != nullptr ? parent->role : Role::other;
    const bool inPlacemark = !openPlacemarks_.empty();
    Frame frame;
    // Set for these elements anywhere in the document, even outside a Placemark, since
    // readKmlRegions() judges the whole file by it.
    if (name == "LineString" || name == "Track") content_.hasLines = true;

    if (name == "coordinates") {
      // The ring of a boundary is its first coordinates element, at any depth.
      for (std::size_t boundary : openBoundaries_) {
        // An open boundary that has already met its coordinates ignores later ones.
        if (frames_[boundary].ringStarted) continue;
        frames_[boundary].ringStarted = true;
        // Captures the index, not a reference to the frame, because frames_ can reallocate before
        // the tuples arrive.
        collectStreamed(Text::ringCoordinates, boundary, [this, boundary](std::string_view tuple) {
          const auto read = parseKmlTuple(tuple);
          std::vector<common::GeoPoint>& ring = frames_[boundary].ring;
          // Skips unreadable tuples and direct repeats: A, A, B, A becomes A, B, A.
          if (read && (ring.empty() || !(ring.back() == read->point))) ring.push_back(read->point);
        });
      }
    }

    if (name == "Placemark") {
      frame.role = Role::placemark;
      // The record is made at the start tag, so Placemarks keep the order in which they open, with
      // an outer one ahead of those nested in it.
      frame.record = placemarks_.size();
      placemarks_.emplace_back();
      openPlacemarks_.push_back(frame.record);
    } else if (name == "Point" && inPlacemark) {
      // The test is for any open Placemark, not the direct parent, so geometry inside a grouping
      // element is found as well.
      frame.role = Role::point;
      frame.slots = takeSlots(&PlacemarkRecord::points);
    } else if (name == "LineString" && inPlacemark) {
      frame.role = Role::lineString;
      frame.slots = takeSlots(&PlacemarkRecord::lines);
    } else if (name == "Track" && inPlacemark) {
      frame.role = Role::track;
      frame.slots = takeSlots(&PlacemarkRecord::tracks);
    } else if (name == "Polygon" && inPlacemark) {
      frame.role = Role::polygon;
      frame.slots = takeSlots(&PlacemarkRecord::polygons);
    } else if (parentRole == Role::polygon && name == "outerBoundaryIs" && first(*parent, kOuterBoundary)) {
      // A second outerBoundaryIs fails first() and ends up as `other`, so its coordinates never
      // reach the Polygon.
      frame.role = Role::outerBoundary;
      frame.record = parentIndex;
      // This frame is pushed at the end of start(), so the current size is the index it will have.
      openBoundaries_.push_back(frames_.size());
    } else if (parentRole == Role::polygon && name == "innerBoundaryIs") {
      frame.role = Role::innerBoundary;
      frame.record = parentIndex;
      openBoundaries_.push_back(frames_.size());
    } else if (name == "Style") {
      frame.role = Role::style;
      frame.record = styles_.size();
      // Every Style is recorded wherever it stands, so one inside a Placemark can also be shared
      // through its id.
      styles_.push_back({idAttribute(), {}});
      // Only the first direct child Style becomes the Placemark's own.
      if (parentRole == Role::placemark && first(*parent, kStyle)) placemarks_[parent->record].ownStyle = frame.record;
    } else if (parentRole == Role::style && name == "LineStyle" && first(*parent, kLineStyle)) {
      frame.role = Role::lineStyle;
      frame.record = parent->record;
    } else if (parentRole == Role::style && name == "PolyStyle" && first(*parent, kPolyStyle)) {
      frame.role = Role::polyStyle;
      frame.record = parent->record;
    } else if (name == "StyleMap") {
      frame.role = Role::styleMap;
      frame.record = styleMaps_.size();
      styleMaps_.push_back({idAttribute(), {}});
    } else if (parentRole == Role::styleMap && name == "Pair") {
      frame.role = Role::pair;
      // The Pair points at its StyleMap's record, to which end() adds the link.
      frame.record = parent->record;
    } else if (name == "Folder") {
      frame.role = Role::folder;
      frame.record = folders_.size();
      folders_.emplace_back();
    } else if (parentRole == Role::placemark && (name == "TimeSpan" || name == "TimeStamp") && first(*parent, kTime)) {
      frame.role = name == "TimeSpan" ? Role::timeSpan : Role::timeStamp;
      frame.record = parent->record;
    } else if (parent != nullptr) {
      // Reached only by elements that took no role above; the parent's role then decides whether
      // their text is wanted.
      startText(*parent, parentIndex, name);
    }
    frames_.push_back(std::move(frame));
  }

  // An element read for its text as a child of `parent`.
  void startText(Frame& parent, std::size_t parentIndex, const std::string& name) {
    // Collects the text of the first such child only; the target is the parent's frame, not the
    // child's.
    const auto collectFirst = [&](unsigned bit, Text text) {
      if (first(parent, bit)) texts_.collect(frames_.size() + 1, {text, parentIndex});
    };
    switch (parent.role) {
      case Role::placemark:
        if (name == "name") collectFirst(kName, Text::name);
        if (name == "description") collectFirst(kDescription, Text::description);
        if (name == "styleUrl") collectFirst(kStyleUrl, Text::styleUrl);
        break;
      case Role::point:
        if (name == "coordinates") collectFirst(kCoordinates, Text::coordinates);
        if (name == "altitudeMode") collectFirst(kAltitudeMode, Text::altitudeMode);
        break;
      case Role::lineString:
        if (name == "coordinates" && first(parent, kCoordinates)) {
          collectStreamed(Text::lineCoordinates, parentIndex, [this, parentIndex](std::string_view tuple) {
            const auto read = parseKmlTuple(tuple);
            if (!read) return;
            // The altitude is taken as the tuple gives it; unlike for a Point, no altitudeMode is
            // consulted.
            frames_[parentIndex].points.push_back({read->point.latitude, read->point.longitude, read->altitude});
          });
        }
        break;
      case Role::track:
        // Collected without first(), as a Track pairs its repeated when and coord children by
        // position.
        if (name == "when") texts_.collect(frames_.size() + 1, {Text::when, parentIndex});
        if (name == "coord") texts_.collect(frames_.size() + 1, {Text::coord, parentIndex});
        break;
      case Role::lineStyle:
        if (name == "color") collectFirst(kColor, Text::strokeColor);
        if (name == "width") collectFirst(kWidth, Text::strokeWidth);
        break;
      case Role::polyStyle:
        if (name == "color") collectFirst(kColor, Text::fillColor);
        if (name == "outline") collectFirst(kOutline, Text::outline);
        if (name == "fill") collectFirst(kFill, Text::fill);
        break;
      case Role::pair:
        if (name == "key") collectFirst(kKey, Text::pairKey);
        if (name == "styleUrl") collectFirst(kStyleUrl, Text::pairStyleUrl);
        break;
      case Role::folder:
        if (name == "name") collectFirst(kName, Text::folderName);
        break;
      case Role::timeSpan:
        if (name == "begin") collectFirst(kBegin, Text::begin);
        if (name == "end") collectFirst(kEnd, Text::end);
        break;
      case Role::timeStamp:
        if (name == "when") collectFirst(kWhen, Text::stampWhen);
        break;
      default:
        break;
    }
  }

  std::optional<std::string> idAttribute() const {
    const std::string* id = findXmlAttribute(source_.attributes(), "id");
    return id != nullptr ? std::optional<std::string>(*id) : std::nullopt;
  }

  void textRead(const Target& target, const std::string& text) {
    Frame& frame = frames_[target.frame];
    switch (target.text) {
      case Text::name: placemarks_[frame.record].content.name = trimmed(text); break;
      case Text::description: placemarks_[frame.record].content.description = trimmed(text); break;
      case Text::styleUrl: placemarks_[frame.record].styleUrl = trimmed(text); break;
      case Text::coordinates: frame.coordinates = trimmed(text); break;
      case Text::altitudeMode: frame.altitudeMode = trimmed(text); break;
      case Text::lineCoordinates:
      case Text::ringCoordinates:
        // The descendants' text follows the element's own.
        frame.splitter->feed(text);
        // The splitter has to be finished here, while its frame is open, since end() of the owner
        // takes the points as they stand.
        frame.splitter->finish();
        break;
      // One entry is pushed per when element, so that positions in `times` keep matching those of
      // the coord elements.
      case Text::when: frame.times.push_back(parseKmlTime(text)); break;
      case Text::coord: {
        const auto [lng, lat, alt] = coordWords(text);
        const auto longitude = parseKmlNumber(lng);
        const auto latitude = parseKmlNumber(lat);
        // Counted before the checks below, so a rejected coord still uses up its position.
        const std::size_t index = frame.coordCount++;
        if (!longitude || !latitude || !std::isfinite(*longitude) || !std::isfinite(*latitude) ||
            std::abs(*latitude) > 90 || std::abs(*longitude) > 180) {
          break;
        }
        FileTrackPoint point{*latitude, *longitude};
        // A third word that is no finite number leaves the point without altitude but does not
        // reject it.
        if (!alt.empty()) point.altitude = finite(parseKmlNumber(alt));
        frame.points.push_back(point);
        frame.coordIndex.push_back(index);
        break;
      }
      // Style texts are stored as read; readKmlRegions() turns them into colours and a width.
      case Text::strokeColor: styles_[frame.record].values.strokeColor = text; break;
      case Text::strokeWidth: styles_[frame.record].values.strokeWidth = text; break;
      case Text::fillColor: styles_[frame.record].values.fillColor = text; break;
      case Text::outline: styles_[frame.record].values.outline = text; break;
      case Text::fill: styles_[frame.record].values.fill = text; break;
      case Text::pairKey: frame.key = trimmed(text); break;
      case Text::pairStyleUrl: frame.styleUrl = trimmed(text); break;
      case Text::folderName: folders_[frame.record] = trimmed(text); break;
      case Text::begin: placemarks_[frame.record].begin = parseKmlTime(text); break;
      case Text::end: placemarks_[frame.record].end = parseKmlTime(text); break;
      // Only the start is set, so a TimeStamp gives the Placemark's lines no times.
      case Text::stampWhen: placemarks_[frame.record].begin = parseKmlTime(text); break;
    }
  }

  // Hands the geometry of an ended element to the slots of its Placemarks.
  template <class Member, class Value>
  void fill(const std::vector<Slot>& slots, Member member, Value value) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      auto& slot = (placemarks_[slots[i].placemark].*member)[slots[i].index];
      // The value is copied to all slots but the last, which takes it by move. With one open
      // Placemark, the usual case, nothing is copied.
      if (i + 1 == slots.size()) {
        slot = std::move(value);
      } else {
        slot = value;
      }
    }
  }

  void end() {
    // Must run before the frame is handled and popped: the text goes to frames below this one, and
    // the depth has to equal the one given to collect() at the start tag.
    texts_.endElement(frames_.size(), [this](const Target& target, const std::string& text) { textRead(target, text); });
    Frame& frame = frames_.back();
    switch (frame.role) {
      case Role::placemark:
        // Geometry elements inside the Placemark have ended by now, so its slots hold their final
        // values.
        closePlacemark(placemarks_[frame.record]);
        openPlacemarks_.pop_back();
        break;
      case Role::point:
        fill(frame.slots, &PlacemarkRecord::points, pointValue(frame));
        break;
      case Role::lineString:
        fill(frame.slots, &PlacemarkRecord::lines, std::move(frame.points));
        break;
      case Role::track:
        for (std::size_t i = 0; i < frame.points.size(); ++i) {
          // Matches by original position: if the second of three coords was rejected, coordIndex
          // is {0, 2} and the second kept point takes the third time. A coord without a matching
          // when gets no time.
          if (frame.coordIndex[i] < frame.times.size()) frame.points[i].time = frame.times[frame.coordIndex[i]];
        }
        fill(frame.slots, &PlacemarkRecord::tracks, std::move(frame.points));
        break;
      case Role::polygon:
        // Four points are a triangle plus its closing point. With fewer, the slot stays none and
        // the Polygon's holes go with it.
        if (frame.polygon.outer.size() >= 4) fill(frame.slots, &PlacemarkRecord::polygons, std::move(frame.polygon));
        break;
      case Role::outerBoundary:
        // `record` is the Polygon's frame, which is still open below this one.
        frames_[frame.record].polygon.outer = closedKmlRing(std::move(frame.ring), false);
        break;
      case Role::innerBoundary:
        // A hole that is too small is dropped alone; the Polygon stays.
        if (auto hole = closedKmlRing(std::move(frame.ring), true); hole.size() >= 4) {
          frames_[frame.record].polygon.holes.push_back(std::move(hole));
        }
        break;
      case Role::pair:
        // Decided at the end tag because key and styleUrl may come in either order. Pairs with
        // another key are ignored.
        if (frame.key.value_or("") == "normal") styleMaps_[frame.record].normalUrls.push_back(frame.styleUrl.value_or(""));
        break;
      default:
        break;
    }
    // Boundaries close in the reverse of their opening order, so the last index is this frame's.
    if (frame.role == Role::outerBoundary || frame.role == Role::innerBoundary) openBoundaries_.pop_back();
    frames_.pop_back();
  }

  static std::optional<KmlPointValue> pointValue(const Frame& point) {
    if (!point.coordinates) return std::nullopt;
    std::optional<std::string> firstTuple;
    KmlTupleSplitter splitter([&](std::string_view tuple) {
      // Copied because the tuple is parsed after the callback has returned. Later tuples are
      // ignored.
      if (!firstTuple) firstTuple = std::string(tuple);
    });
    splitter.feed(*point.coordinates);
    splitter.finish();
    if (!firstTuple) return std::nullopt;
    const auto read = parseKmlTuple(*firstTuple);
    if (!read) return std::nullopt;
    KmlPointValue value{read->point, std::nullopt};
    // The altitude is kept only for the mode "absolute"; with another mode or none, the point has
    // no altitude.
    if (read->hasAltitude && point.altitudeMode == std::optional<std::string>("absolute")) value.altitude = read->altitude;
    return value;
  }

  // The Placemark's geometry, in order, with its lines timed.
  static void closePlacemark(PlacemarkRecord& record) {
    KmlPlacemarkContent& content = record.content;
    for (auto& point : record.points) {
      // Points without a readable position are left out here, so indexes in `content` can differ
      // from slot indexes.
      if (point) content.points.push_back(*point);
    }
    for (auto& line : record.lines) {
      // A line with a time span runs from its start to its end.
      if (record.begin && record.end && line.size() >= 2) {
        // Needs two points or more, or this would divide by zero. From 0 to 10 with five points
        // the step is 2.5 and the times are 0, 3, 5, 8 and 10; multiplying by i instead of adding
        // up steps keeps rounding errors from growing.
        const double step = static_cast<double>(*record.end - *record.begin) / static_cast<double>(line.size() - 1);
        for (std::size_t i = 0; i < line.size(); ++i) {
          line[i].time = *record.begin + static_cast<std::int64_t>(std::llround(step * static_cast<double>(i)));
        }
      }
    }
    // Lines and tracks move over whole, so one without a readable point stays as an empty list.
    content.lines = std::move(record.lines);
    content.tracks = std::move(record.tracks);
    for (auto& polygon : record.polygons) {
      if (polygon) content.polygons.push_back(std::move(*polygon));
    }
    record.points.clear();
    record.polygons.clear();
  }

  KmlFileContent finish() {
    // Shared styles: a later one of the same id replaces an earlier one.
    std::map<std::string, const KmlStyleValues*, std::less<>> styles;
    for (const StyleRecord& style : styles_) {
      // The map holds pointers into styles_, which must not grow from here on.
      if (style.id) styles[*style.id] = &style.values;
    }
    std::map<std::string, std::string, std::less<>> styleMaps;
    for (const StyleMapRecord& styleMap : styleMaps_) {
      // Later entries overwrite earlier ones, so the last "normal" link for an id counts.
      for (const std::string& url : styleMap.normalUrls) styleMaps[styleMap.id.value_or("")] = url;
    }
    for (PlacemarkRecord& record : placemarks_) {
      std::string reference = withoutNumberSigns(record.styleUrl.value_or(""));
      if (const auto mapped = styleMaps.find(reference); mapped != styleMaps.end()) {
        // One step only: "#road" may lead through a StyleMap to "#road-line" and so to the Style
        // "road-line", but the result is not looked up among StyleMaps again.
        reference = withoutNumberSigns(mapped->second);
      }
      // The Placemark's own Style replaces the shared one entirely; values it lacks are not filled
      // in from there.
      if (record.ownStyle) {
        record.content.style = styles_[*record.ownStyle].values;
      } else if (const auto shared = styles.find(reference); shared != styles.end()) {
        record.content.style = *shared->second;
      }
      content_.placemarks.push_back(std::move(record.content));
    }
    for (auto& name : folders_) {
      // Folders without a name are passed over, so the name can come from a nested or later
      // Folder.
      if (name) {
        content_.firstFolderName = std::move(name);
        break;
      }
    }
    return std::move(content_);
  }

  // Held by reference, so the source must outlive the reader.
  common::XmlEventSource& source_;
  KmlFileContent content_{};
  // The stack of open elements, outermost first; the root element is at index 0.
  std::vector<Frame> frames_{};
  common::XmlTextCollectors<Target> texts_{};
  std::vector<PlacemarkRecord> placemarks_{};
  std::vector<std::size_t> openPlacemarks_{};
  // Indexes into frames_, in opening order.
  std::vector<std::size_t> openBoundaries_{};
  std::vector<StyleRecord> styles_{};
  std::vector<StyleMapRecord> styleMaps_{};
  std::vector<std::optional<std::string>> folders_{};
};

}  // namespace

KmlFileContent readKmlFileContent(common::XmlEventSource& source) { return KmlStreamReader(source).read(); }

}  // namespace orvane::map
