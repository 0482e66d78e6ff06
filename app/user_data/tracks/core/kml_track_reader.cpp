/*
 * Builds tracks from the XML events of a KML document in one forward pass, without a document
 * tree. Each open element has a frame saying which placemark, geometry, style or folder it stands
 * for; a child takes its role from its parent's frame or the open geometries, and its gathered
 * text is stored with its owner by index. Samples are assembled as geometries and then placemarks
 * close. Style URLs are resolved at the end of the document, since a style may follow its user,
 * and placemarks of the same name then merge into one track.
 */
#include "user_data/tracks/core/kml_track_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <map>
#include <memory>

#include "base/date_time.h"
#include "base/text_trim.h"
#include "common/archive/core/xml_text_collector.h"

namespace orvane::user_data {
namespace {

// The cast matters: isspace is undefined for negative values, which UTF-8 bytes can be.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Leading, trailing and repeated blanks make no empty parts. The parts are views into `text` and
// last no longer than it.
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

// Empty parts are kept so that a value's position keeps its meaning: "8,46," gives three parts,
// the last one empty, and empty text gives one empty part.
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

// True for empty text, so the callers check the length as well.
bool allDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), isDigit); }

// Ends with a zone offset: [+-]\d\d:?\d\d
bool endsWithZoneOffset(std::string_view text) {
  const auto digitsAt = [&](std::size_t from, std::size_t count) { return allDigits(text.substr(from, count)); };
  const auto signAt = [&](std::size_t at) { return text[at] == '+' || text[at] == '-'; };
  if (text.size() >= 5 && signAt(text.size() - 5) && digitsAt(text.size() - 4, 4)) return true;
  // The colon tells an offset from a date: in "2021-06-05" the sixth character from the end is a
  // minus with two digits after it, but the next character is another minus.
  return text.size() >= 6 && signAt(text.size() - 6) && digitsAt(text.size() - 5, 2) && text[text.size() - 3] == ':' &&
         digitsAt(text.size() - 2, 2);
}

std::optional<std::int64_t> utcMillisecondsOf(std::string_view text) {
  const std::optional<base::DateTime> parsed = base::DateTime::tryParse(text);
  if (!parsed) return std::nullopt;
  return parsed->toUtc().millisecondsSinceEpoch();
}

// "#red" becomes "red", the form in which style ids are kept. "other.kml#red" becomes
// "other.kmlred", which does not match a local style "red".
std::string withoutFirstHash(std::string text) {
  const auto hash = text.find('#');
  if (hash != std::string::npos) text.erase(hash, 1);
  return text;
}

// Appends a geometry of samples: a geometry not joined to what came before starts
// a segment.
void appendGeometry(std::vector<KmlPoint>& result, std::vector<KmlPoint> geometry, bool joined) {
  if (geometry.empty()) return;
  // The first geometry gets no mark here, as nothing lies before it to be cut off from.
  if (!result.empty() && !joined) geometry.front().seg = true;
  result.insert(result.end(), geometry.begin(), geometry.end());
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

// XML text cannot hold a NUL, so a key that begins with one never equals a placemark's name, not
// even a name that reads "unnamed_0". The mark also makes lineTrackOf use the default title.
constexpr char kUnnamedKeyMark = '\0';

// The key must not be empty, as its first character is read. The samples are sorted in place
// before headings are filled in and before the kind and time mode are judged from them.
ParsedTrack lineTrackOf(KeyedTrack& keyed, const std::string& defaultTitle, const std::optional<std::string>& source) {
  ParsedTrack track;
  sortSamplesByTime(keyed.samples);
  track.title = keyed.key.front() == kUnnamedKeyMark ? defaultTitle : keyed.key;
  track.spanStart = keyed.start;
  // A duration needs both ends in the right order; a start alone is still kept. Milliseconds
  // become microseconds: an end 2000 ms after the start gives 2000000.
  if (keyed.start && keyed.end && *keyed.end > *keyed.start) {
    track.spanDurationMicroseconds = (*keyed.end - *keyed.start) * 1000;
  }
  track.samples = fillMissingHeadings(keyed.samples);
  // The kind is inferred only when a gx:Track took part; line strings alone make a trail.
  track.kind = keyed.hasTrack ? inferTrackKind(track.samples, TrackKind::flight) : TrackKind::trail;
  track.timeMode = timeModeOfSamples(track.samples);
  // The folder name is left out when it already contains the title: "Ridge" in the folder "Ridge
  // walks" gets no subtitle.
  if (source && !source->empty() && source->find(track.title) == std::string::npos) track.subtitle = source;
  track.lineColor = keyed.colour;
  return track;
}

using Event = common::XmlEventSource::Event;

// Compares without regard to case or outer blanks. Empty or unknown text counts as clamped to the
// ground.
KmlAltitudeMode altitudeModeOf(std::string_view text) {
  std::string mode(base::trimmedText(text));
  std::transform(mode.begin(), mode.end(), mode.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (mode == "absolute") return KmlAltitudeMode::absolute;
  if (mode == "relativetoground" || mode == "relativetoseafloor") return KmlAltitudeMode::relativeToGround;
  return KmlAltitudeMode::clampToGround;
}

// The "lng,lat[,alt]" tuples of a coordinates text given a part at a time:
// blanks around commas are dropped, so that "8.1 , 46.1" stays one tuple,
// and tuples are split at the other runs of blanks.
class TupleJoiner {
 public:
  explicit TupleJoiner(std::vector<KmlPoint>& samples) : samples_(samples) {}

  // The two flags and the open tuple outlive a call, so a number may be cut between parts. In "8.1
  // , 46.1 9,47" the first blank is noted and then cancelled by the comma, the blank after the
  // comma is ignored, and the blank before 9 closes "8.1,46.1" once the 9 arrives.
  void add(std::string_view text) {
    for (const char c : text) {
      if (isBlank(c)) {
        if (!afterComma_) pendingBlank_ = true;
      } else if (c == ',') {
        pendingBlank_ = false;
        afterComma_ = true;
        tuple_ += c;
      } else {
        if (pendingBlank_) finish();
        afterComma_ = false;
        tuple_ += c;
      }
    }
  }

  // Must also be called after the last part, since otherwise a tuple is closed only by the first
  // character of the next one. A tuple that does not parse is dropped, and the line goes on
  // without it.
  void finish() {
    pendingBlank_ = false;
    if (tuple_.empty()) return;
    // The altitude mode is set when the line ends: it may come after.
    if (auto sample = parseKmlCoordinate(KmlAltitudeMode::clampToGround, tuple_, ",")) samples_.push_back(*sample);
    tuple_.clear();
  }

 private:
  std::vector<KmlPoint>& samples_;
  std::string tuple_{};
  bool pendingBlank_ = false;
  bool afterComma_ = false;
};

// A gx:Track or a LineString: its samples once it ends.
struct Geometry {
  bool isTrack = false;
  std::optional<std::size_t> multiTrack{};  // the MultiTrack it lies directly in
  bool modeSeen = false;
  KmlAltitudeMode mode = KmlAltitudeMode::clampToGround;
  // A track's coords (with whether each read), times and headings, in order.
  std::vector<KmlPoint> coords{};
  // Tells an unread coord from a real one, because both hold an entry in `coords` to keep the
  // positions aligned with the times and headings.
  std::vector<bool> coordsRead{};
  std::vector<std::optional<std::int64_t>> times{};
  std::vector<std::optional<double>> headings{};
  std::vector<KmlPoint> samples{};
  std::unique_ptr<TupleJoiner> joiner{};
  int users = 0;  // the placemarks, or the document, that take its samples
};

// The geometry indexes are turned into samples when the placemark ends. The name, style URL and
// span stay until the end of the document, where styles are known and placemarks are merged.
struct PlacemarkRecord {
  std::vector<std::size_t> tracks{};  // geometries
  std::vector<std::size_t> lines{};
  bool hasTrack = false;
  std::string name{};
  std::string styleUrl{};
  std::optional<std::size_t> inlineStyle{};  // its last Style child
  KmlTimeSpan span{};
  std::vector<KmlPoint> samples{};
};

struct StyleRecord {
  std::optional<std::string> id{};
  std::optional<std::uint32_t> colour{};  // of its first LineStyle child's first color child
};

// What an element's text content is read for, and whose.
enum class Role {
  placemarkName,
  placemarkStyleUrl,
  spanBegin,
  spanEnd,
  stampWhen,
  folderName,
  mode,
  when,
  coord,
  angles,
  coordinates,
  interpolate,
  colour,
  pairKey,
  pairStyleUrl,
};

// `owner` is an index into the list that belongs to the role, such as placemarks or styles. `slot`
// is the position within a geometry's times, coords or headings, and is unused by the other roles.
struct Target {
  Role role;
  std::size_t owner = 0;
  std::size_t slot = 0;
};

// The first children of an element that count, by name.
enum Child : unsigned {
  kName = 1u << 0,
  kStyleUrl = 1u << 1,
  kSpan = 1u << 2,
  kBegin = 1u << 3,
  kEnd = 1u << 4,
  kWhen = 1u << 5,
  kInterpolate = 1u << 6,
  kLineStyle = 1u << 7,
  kColour = 1u << 8,
  kKey = 1u << 9,
  kCoordinates = 1u << 10,
};

// One open element. A set index says that this very element is that placemark, folder or geometry,
// not that it lies inside one, so tests on a parent's frame match direct children only.
struct Frame {
  std::string name{};  // local
  unsigned seen = 0;   // the Child kinds whose first child came
  std::optional<std::size_t> placemark{};
  std::optional<std::size_t> folder{};
  std::optional<std::size_t> geometry{};
  std::optional<std::size_t> multiTrack{};
  std::optional<std::size_t> style{};
  std::optional<std::size_t> lineStyleOf{};  // the first LineStyle child of that style
  std::optional<std::size_t> styleMap{};
  std::optional<std::size_t> pair{};
  std::optional<std::size_t> spanOf{};  // a placemark's first TimeSpan or TimeStamp
  bool isStamp = false;

  // Whether this is the first child of `kind`, marking it seen.
  bool first(Child kind) {
    if ((seen & kind) != 0) return false;
    seen |= kind;
    return true;
  }
};

// A Pair's key and URL may come in either order, so they are held here until the Pair ends.
struct PairRecord {
  std::string key{};
  std::string styleUrl{};
  std::vector<std::pair<std::size_t, std::size_t>> slots{};  // style map, place in its normals
};

// Good for one run: read() uses up the event source, and finish() moves the gathered samples out.
class KmlTrackReader {
 public:
  KmlTrackReader(std::string_view path, common::XmlEventSource& source) : path_(path), source_(source) {}

  std::vector<ParsedTrack> read() {
    for (;;) {
      switch (source_.next()) {
        case Event::startElement:
          // Comes before start(), which registers the collectors for this same element.
          texts_.startElement();
          start();
          break;
        case Event::endElement:
          // Comes before end(): the frame is still on the stack, so its size is the depth the text
          // was registered under, and a mode, name or coordinates text is stored before the
          // geometry or placemark around it is finished.
          texts_.endElement(frames_.size(), [this](const Target& target, const std::string& text) {
            textRead(target, text);
          });
          end();
          break;
        case Event::characters:
          texts_.characters(source_.text(), source_.isWhitespace());
          break;
        case Event::endOfDocument:
          return finish();
      }
    }
  }

 private:
  // Gathers the text of the element starting now.
  void collect(Role role, std::size_t owner = 0, std::size_t slot = 0) {
    // One more than the open frames, because the frame of the starting element is pushed only at
    // the end of start().
    texts_.collect(frames_.size() + 1, {role, owner, slot});
  }

  void start() {
    const std::size_t depth = frames_.size() + 1;
    Frame* parent = frames_.empty() ? nullptr : &frames_.back();
    Frame frame;
    frame.name = source_.name();
    const std::string name = frame.name;
    const std::string& written = source_.qualifiedName();
    // Roles as a child of the parent.
    if (parent) childOf(*parent, frame);
    // Roles as a descendant of the open geometries.
    for (std::size_t index : openGeometries_) {
      Geometry& geometry = geometries_[index];
      // The first altitudeMode at any depth inside the geometry wins, even if its text turns out
      // to be unknown.
      if (name == "altitudeMode" && !geometry.modeSeen) {
        geometry.modeSeen = true;
        collect(Role::mode, index);
      }
      if (!geometry.isTrack) continue;
      if (name == "when") {
        // The place is reserved when the element starts, so unreadable text leaves a gap instead
        // of shifting what follows: if the second of three times is bad, the third still belongs
        // to the third coord.
        collect(Role::when, index, geometry.times.size());
        geometry.times.emplace_back();
      } else if (name == "coord") {
        collect(Role::coord, index, geometry.coords.size());
        geometry.coords.emplace_back();
        geometry.coordsRead.push_back(false);
      } else if (name == "angles") {
        collect(Role::angles, index, geometry.headings.size());
        geometry.headings.emplace_back();
      }
    }
    if (name == "Pair") {
      frame.pair = pairs_.size();
      PairRecord pair;
      for (std::size_t map : openStyleMaps_) {
        // Reserves a place in each open style map now, so that the URLs stay in the order in which
        // the Pairs start, although they are filled in when the Pairs end.
        pair.slots.emplace_back(map, styleMapNormals_[map].second.size());
        styleMapNormals_[map].second.emplace_back();
      }
      pairs_.push_back(std::move(pair));
    }
    // The root element, at depth 1, is not taken as a geometry, nor as a style or style map below.
    if (depth >= 2 && (name == "Track" || name == "LineString")) startGeometry(frame, name == "Track", parent);
    if (depth >= 2 && name == "Style") {
      frame.style = styles_.size();
      StyleRecord style;
      for (const auto& [key, value] : source_.attributes()) {
        if (key == "id") {
          style.id = value;
          break;
        }
      }
      styles_.push_back(std::move(style));
      if (parent && parent->placemark) placemarks_[*parent->placemark].inlineStyle = frame.style;
    } else if (depth >= 2 && name == "StyleMap") {
      std::string id;
      for (const auto& [key, value] : source_.attributes()) {
        if (key == "id") {
          id = value;
          break;
        }
      }
      frame.styleMap = styleMapNormals_.size();
      styleMapNormals_.emplace_back(std::move(id), std::vector<std::optional<std::string>>{});
      openStyleMaps_.push_back(*frame.styleMap);
    } else if (name == "MultiTrack") {
      frame.multiTrack = interpolates_.size();
      // Without an interpolate element the tracks of a MultiTrack stay separate segments.
      interpolates_.push_back(false);
    }
    // Placemark and Folder are matched by the name as written, so a prefixed one does not count.
    // The elements above are matched by local name, which is how gx:Track is found.
    if (written == "Placemark") {
      frame.placemark = placemarks_.size();
      placemarks_.emplace_back();
      openPlacemarks_.push_back(*frame.placemark);
    } else if (written == "Folder") {
      frame.folder = folderNames_.size();
      folderNames_.emplace_back();
    }
    // Pushed last: `parent` points into this vector, which may move its frames when it grows, and
    // collect() counts on the new frame not being there yet.
    frames_.push_back(std::move(frame));
  }

  void childOf(Frame& parent, Frame& frame) {
    const std::string& name = frame.name;
    if (parent.placemark) {
      const std::size_t owner = *parent.placemark;
      if (name == "name" && parent.first(kName)) collect(Role::placemarkName, owner);
      if (name == "styleUrl" && parent.first(kStyleUrl)) collect(Role::placemarkStyleUrl, owner);
      // Both names share one mark, so whichever comes first gives the placemark its time and a
      // later one of either kind is ignored.
      if ((name == "TimeSpan" || name == "TimeStamp") && parent.first(kSpan)) {
        frame.spanOf = owner;
        frame.isStamp = name == "TimeStamp";
      }
    }
    if (parent.folder && name == "name" && parent.first(kName)) collect(Role::folderName, *parent.folder);
    if (parent.spanOf) {
      if (!parent.isStamp && name == "begin" && parent.first(kBegin)) collect(Role::spanBegin, *parent.spanOf);
      if (!parent.isStamp && name == "end" && parent.first(kEnd)) collect(Role::spanEnd, *parent.spanOf);
      if (parent.isStamp && name == "when" && parent.first(kWhen)) collect(Role::stampWhen, *parent.spanOf);
    }
    if (parent.multiTrack && name == "interpolate" && parent.first(kInterpolate)) {
      collect(Role::interpolate, *parent.multiTrack);
    }
    if (parent.style && name == "LineStyle" && parent.first(kLineStyle)) frame.lineStyleOf = parent.style;
    if (parent.lineStyleOf && name == "color" && parent.first(kColour)) collect(Role::colour, *parent.lineStyleOf);
    if (parent.pair) {
      if (name == "key" && parent.first(kKey)) collect(Role::pairKey, *parent.pair);
      if (name == "styleUrl" && parent.first(kStyleUrl)) collect(Role::pairStyleUrl, *parent.pair);
    }
    // Only coordinates directly under a LineString count; a track's coords are picked up in
    // start() at any depth.
    const bool ofLine = parent.geometry && !geometries_[*parent.geometry].isTrack;
    if (ofLine && name == "coordinates" && parent.first(kCoordinates)) {
      Geometry& geometry = geometries_[*parent.geometry];
      geometry.joiner = std::make_unique<TupleJoiner>(geometry.samples);
      // Its own text is split as it comes; the text of its children follows.
      texts_.collect(frames_.size() + 1, {Role::coordinates, *parent.geometry},
                     [joiner = geometry.joiner.get()](std::string_view text) { joiner->add(text); });
    }
  }

  void startGeometry(Frame& frame, bool isTrack, Frame* parent) {
    frame.geometry = geometries_.size();
    Geometry geometry;
    geometry.isTrack = isTrack;
    if (isTrack && parent && parent->multiTrack) geometry.multiTrack = parent->multiTrack;
    // With nested placemarks the geometry belongs to every open one. `users` counts them so that
    // takeSamples knows when the last has been served.
    for (std::size_t placemark : openPlacemarks_) {
      PlacemarkRecord& record = placemarks_[placemark];
      (isTrack ? record.tracks : record.lines).push_back(*frame.geometry);
      record.hasTrack = record.hasTrack || isTrack;
      ++geometry.users;
    }
    if (openPlacemarks_.empty()) {
      (isTrack ? documentTracks_ : documentLines_).push_back(*frame.geometry);
      ++geometry.users;
    }
    documentHasTrack_ = documentHasTrack_ || isTrack;
    geometries_.push_back(std::move(geometry));
    openGeometries_.push_back(*frame.geometry);
  }

  void textRead(const Target& target, const std::string& text) {
    switch (target.role) {
      case Role::placemarkName:
        placemarks_[target.owner].name = std::string(base::trimmedText(text));
        break;
      case Role::placemarkStyleUrl:
        placemarks_[target.owner].styleUrl = std::string(base::trimmedText(text));
        break;
      case Role::spanBegin:
        placemarks_[target.owner].span.begin = parseKmlDateTime(base::trimmedText(text));
        break;
      case Role::spanEnd:
        placemarks_[target.owner].span.end = parseKmlDateTime(base::trimmedText(text));
        break;
      case Role::stampWhen:
        // A time stamp sets only the beginning, so on its own it yields no duration.
        placemarks_[target.owner].span.begin = parseKmlDateTime(base::trimmedText(text));
        break;
      case Role::folderName:
        folderNames_[target.owner] = std::string(base::trimmedText(text));
        break;
      case Role::mode:
        geometries_[target.owner].mode = altitudeModeOf(text);
        break;
      case Role::when:
        geometries_[target.owner].times[target.slot] = parseKmlDateTime(text);
        break;
      case Role::coord:
        // A gx:coord is separated by blanks, as in "8.1 46.1 400", unlike the comma tuples of a
        // LineString. When it does not parse, its reserved place stays marked as unread.
        if (auto sample = parseKmlCoordinate(KmlAltitudeMode::clampToGround, text, " ")) {
          geometries_[target.owner].coords[target.slot] = *sample;
          geometries_[target.owner].coordsRead[target.slot] = true;
        }
        break;
      case Role::angles: {
        const auto parts = splitAtBlanks(text);
        // The first of the angles is the heading; the others are not used.
        geometries_[target.owner].headings[target.slot] = parts.empty() ? std::nullopt : parseDecimal(parts.front());
        break;
      }
      case Role::coordinates: {
        Geometry& geometry = geometries_[target.owner];
        geometry.joiner->add(text);
        // Closes the last tuple before the joiner is destroyed, which would otherwise take that
        // tuple with it.
        geometry.joiner->finish();
        geometry.joiner.reset();
        break;
      }
      case Role::interpolate:
        interpolates_[target.owner] = base::trimmedText(text) == "1";
        break;
      case Role::colour: {
        const std::string_view colour = base::trimmedText(text);
        styles_[target.owner].colour = colour.empty() ? std::nullopt : kmlColourToArgb(colour);
        break;
      }
      case Role::pairKey:
        pairs_[target.owner].key = std::string(base::trimmedText(text));
        break;
      case Role::pairStyleUrl:
        pairs_[target.owner].styleUrl = std::string(base::trimmedText(text));
        break;
    }
  }

  void end() {
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    if (frame.geometry) {
      finishGeometry(geometries_[*frame.geometry]);
      // Elements close in the reverse order of opening, so the one that ends here is the last in
      // the list. The same holds for style maps and placemarks below.
      openGeometries_.pop_back();
    }
    if (frame.pair) {
      const PairRecord& pair = pairs_[*frame.pair];
      // Pairs with another key leave their reserved places empty, and finish() skips those.
      if (pair.key == "normal") {
        for (const auto& [map, slot] : pair.slots) styleMapNormals_[map].second[slot] = pair.styleUrl;
      }
    }
    if (frame.styleMap) openStyleMaps_.pop_back();
    if (frame.placemark) {
      finishPlacemark(placemarks_[*frame.placemark]);
      openPlacemarks_.pop_back();
    }
  }

  void finishGeometry(Geometry& geometry) {
    if (geometry.isTrack) {
      // The coords that read become the samples in place, as they are most of what the reader holds.
      std::size_t kept = 0;
      for (std::size_t j = 0; j < geometry.coords.size(); ++j) {
        if (!geometry.coordsRead[j]) continue;
        // `kept` never runs ahead of `j`, so no coord is overwritten before it is read. If the
        // second of three coords is unread, the third moves to place 1 but still takes the time
        // and heading at index 2.
        KmlPoint& sample = geometry.coords[kept++] = geometry.coords[j];
        sample.time = j < geometry.times.size() ? geometry.times[j] : std::nullopt;
        const auto heading = j < geometry.headings.size() ? geometry.headings[j] : std::nullopt;
        if (heading) {
          // Brings a heading into 0 up to but not including 360: -90 gives 270, and 720 gives 0.
          const double normalised = std::fmod(std::fmod(*heading, 360.0) + 360.0, 360.0);
          sample.hdg = normalised >= 360.0 ? 0.0 : normalised;
        }
      }
      geometry.coords.resize(kept);
      geometry.samples = std::move(geometry.coords);
      geometry.coordsRead = {};
      geometry.times = {};
      geometry.headings = {};
    }
    // Applied to all samples only now, because altitudeMode may stand after the coordinates.
    for (KmlPoint& sample : geometry.samples) sample.altitudeMode = geometry.mode;
    // Held to the document's end beside the other geometries: without the room it grew into.
    geometry.samples.shrink_to_fit();
  }

  // The samples of a geometry for one of its users: moved to the last.
  std::vector<KmlPoint> takeSamples(Geometry& geometry) {
    // An inner placemark ends first and gets a copy; the outer one, as the last user, gets the
    // samples themselves. Taking them more often than `users` says would yield an emptied list.
    return --geometry.users == 0 ? std::move(geometry.samples) : geometry.samples;
  }

  // Tracks come first and line strings after them, whatever their order in the document.
  std::vector<KmlPoint> samplesOf(const std::vector<std::size_t>& tracks, const std::vector<std::size_t>& lines) {
    std::vector<KmlPoint> result;
    for (std::size_t index : tracks) {
      Geometry& geometry = geometries_[index];
      // Looked up here and not when the track starts, so an interpolate element written after the
      // tracks of its MultiTrack still counts.
      const bool joined = geometry.multiTrack && interpolates_[*geometry.multiTrack];
      appendGeometry(result, takeSamples(geometry), joined);
    }
    for (std::size_t index : lines) appendGeometry(result, takeSamples(geometries_[index]), false);
    return result;
  }

  void finishPlacemark(PlacemarkRecord& placemark) {
    placemark.samples = samplesOf(placemark.tracks, placemark.lines);
    placemark.tracks = {};
    placemark.lines = {};
  }

  // The line colour of a placemark: its own last Style, else the style its
  // styleUrl names (through a StyleMap's normal pair).
  std::optional<std::uint32_t> colourOf(const PlacemarkRecord& placemark,
                                        const std::map<std::string, std::size_t, std::less<>>& styleIds,
                                        const std::map<std::string, std::string, std::less<>>& normals) const {
    // An inline style ends the search even if it has no line colour; the style URL is then not
    // tried.
    if (placemark.inlineStyle) return styles_[*placemark.inlineStyle].colour;
    std::string id = withoutFirstHash(placemark.styleUrl);
    // Only one step is followed: the URL found here must name a style, not a further style map.
    if (const auto map = normals.find(id); map != normals.end()) id = withoutFirstHash(map->second);
    const auto found = styleIds.find(id);
    return found == styleIds.end() ? std::nullopt : styles_[found->second].colour;
  }

  std::vector<ParsedTrack> finish() {
    std::map<std::string, std::size_t, std::less<>> styleIds;
    for (std::size_t i = 0; i < styles_.size(); ++i) {
      // When an id occurs twice, the later style replaces the earlier one.
      if (styles_[i].id) styleIds[*styles_[i].id] = i;
    }
    std::map<std::string, std::string, std::less<>> normals;
    for (const auto& [id, urls] : styleMapNormals_) {
      for (const std::optional<std::string>& url : urls) {
        // Of several normal pairs, or several maps with the same id, the last URL wins.
        if (url) normals[id] = *url;
      }
    }
    const std::string defaultTitle = importedTrackTitle(path_);
    std::vector<KeyedTrack> keyed;
    std::map<std::string, std::size_t, std::less<>> keyPositions;
    int unnamedCounter = 0;
    for (PlacemarkRecord& placemark : placemarks_) {
      std::vector<KmlPoint> samples = std::move(placemark.samples);
      if (samples.empty()) continue;
      std::string key = placemark.name;
      // Each unnamed placemark gets a key of its own, so that they stay separate tracks, while
      // placemarks that share a name are merged.
      if (key.empty()) key = std::string(1, kUnnamedKeyMark) + "unnamed_" + std::to_string(unnamedCounter++);
      // Positions are kept instead of pointers, since `keyed` may move its entries as it grows.
      const auto [position, isNew] = keyPositions.try_emplace(key, keyed.size());
      if (isNew) keyed.push_back({.key = key});
      KeyedTrack& entry = keyed[position->second];
      // A placemark of line strings starts a new segment when it joins earlier samples of the same
      // name. One with a gx:Track continues them without a break.
      if (!entry.samples.empty() && !placemark.hasTrack) samples.front().seg = true;
      if (entry.samples.empty()) {
        entry.samples = std::move(samples);
      } else {
        entry.samples.insert(entry.samples.end(), samples.begin(), samples.end());
      }
      entry.hasTrack = entry.hasTrack || placemark.hasTrack;
      // The first placemark of the name that has a colour decides it; later ones are not asked.
      if (!entry.colour) entry.colour = colourOf(placemark, styleIds, normals);
      const KmlTimeSpan& span = placemark.span;
      // The merged span runs from the earliest beginning to the latest end of all placemarks with
      // this name.
      if (span.begin && (!entry.start || *span.begin < *entry.start)) entry.start = span.begin;
      if (span.end && (!entry.end || *span.end > *entry.end)) entry.end = span.end;
    }
    if (keyed.empty()) {
      // No placemark has samples, so the document's are those outside them.
      std::vector<KmlPoint> samples = samplesOf(documentTracks_, documentLines_);
      if (!samples.empty()) {
        keyed.push_back({.key = std::string(1, kUnnamedKeyMark) + "unnamed_0",
                         .samples = std::move(samples),
                         .hasTrack = documentHasTrack_});
      }
    }
    std::optional<std::string> source;
    // The first folder in the document with a name is used for all its tracks, whether or not they
    // lie in it.
    for (const std::string& name : folderNames_) {
      if (!name.empty()) {
        source = name;
        break;
      }
    }
    std::vector<ParsedTrack> tracks;
    tracks.reserve(keyed.size());
    for (KeyedTrack& entry : keyed) tracks.push_back(lineTrackOf(entry, defaultTitle, source));
    return tracks;
  }

  std::string_view path_;
  common::XmlEventSource& source_;
  std::vector<Frame> frames_{};
  common::XmlTextCollectors<Target> texts_{};
  std::deque<Geometry> geometries_{};  // stable, as a coordinates text fills its geometry
  std::vector<std::size_t> openGeometries_{};
  std::vector<PlacemarkRecord> placemarks_{};  // in start order
  std::vector<std::size_t> openPlacemarks_{};
  std::vector<std::size_t> documentTracks_{};  // geometries outside every placemark
  std::vector<std::size_t> documentLines_{};
  bool documentHasTrack_ = false;
  std::vector<StyleRecord> styles_{};  // in start order
  // Each StyleMap's id and the style URLs of its normal pairs, in start order.
  std::vector<std::pair<std::string, std::vector<std::optional<std::string>>>> styleMapNormals_{};
  std::vector<std::size_t> openStyleMaps_{};
  std::vector<PairRecord> pairs_{};
  std::vector<bool> interpolates_{};    // each MultiTrack's
  std::vector<std::string> folderNames_{};  // each Folder's, in start order
};

}  // namespace

// Accepts a year, a year and month, a date, or a date and time. Text without a zone is read as
// UTC, so the result does not depend on the device's time zone.
std::optional<std::int64_t> parseKmlDateTime(std::string_view text) {
  text = base::trimmedText(text);
  if (text.empty()) return std::nullopt;
  // The length and digit checks come first, so that stoll can neither throw nor overflow.
  if (text.size() == 4 && allDigits(text)) {
    return base::DateTime::utc(std::stoll(std::string(text))).millisecondsSinceEpoch();
  }
  if (text.size() == 7 && allDigits(text.substr(0, 4)) && text[4] == '-' && allDigits(text.substr(5))) {
    return base::DateTime::utc(std::stoll(std::string(text.substr(0, 4))), std::stoll(std::string(text.substr(5))))
        .millisecondsSinceEpoch();
  }
  if (text.ends_with('Z') || endsWithZoneOffset(text)) return utcMillisecondsOf(text);
  std::string withZone(text);
  // "2021-06-05" becomes "2021-06-05T00:00:00Z", and "2021-06-05T10:00:00" only gains the Z.
  withZone += text.find('T') != std::string_view::npos ? "Z" : "T00:00:00Z";
  return utcMillisecondsOf(withZone);
}

std::optional<std::uint32_t> kmlColourToArgb(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const std::string_view trimmed = base::trimmedText(*text);
  // Exactly eight hex digits are required, so a leading "#" or a colour without alpha is refused,
  // and stoul below cannot throw.
  if (trimmed.size() != 8 || !std::all_of(trimmed.begin(), trimmed.end(),
                                          [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
    return std::nullopt;
  }
  const auto v = static_cast<std::uint32_t>(std::stoul(std::string(trimmed), nullptr, 16));
  // KML writes alpha, blue, green, red; swapping the outer two colour bytes gives ARGB. "7f112233"
  // becomes 0x7F332211: alpha 7f and green 22 stay, while 11 and 33 change places.
  return (v & 0xFF000000u) | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

// Longitude comes before latitude in the text. A separator of one blank splits at any run of
// blanks; any other value splits at commas.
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
  // An altitude that cannot be read costs only the altitude, whereas a bad longitude or latitude
  // rejects the whole sample.
  if (parts.size() >= 3) sample.altitude = parseDecimal(parts[2]);
  sample.time = time;
  if (heading) {
    const double normalised = std::fmod(std::fmod(*heading, 360.0) + 360.0, 360.0);
    sample.hdg = normalised >= 360.0 ? 0.0 : normalised;
  }
  return sample;
}

// The reader keeps a view of `path` and a reference to `source`, so both must last until this call
// returns. The source is read to its end.
std::vector<ParsedTrack> readKmlTracks(std::string_view path, common::XmlEventSource& source) {
  return KmlTrackReader(path, source).read();
}

}  // namespace orvane::user_data
