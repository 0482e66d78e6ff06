#include "aerospace/aircraft/core/adsb_feed_walker.h"

#include <algorithm>
#include <utility>

#include "base/json_parse.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;

struct NamedMember {
  std::string_view name;
  AdsbMember member;
};

// Sorted by length, then by name: a key is compared only with the names of
// its length, first by its first letter, so that most keys of a large feed
// are told apart without a string comparison.
constexpr auto kElementMembers = [] {
  std::array<NamedMember, static_cast<std::size_t>(AdsbMember::count)> members{{
      {"aircraft_type", AdsbMember::aircraftType}, {"alt", AdsbMember::alt},
      {"alt_baro", AdsbMember::altBaro},           {"alt_geom", AdsbMember::altGeom},
      {"altitude", AdsbMember::altitude},          {"baro_rate", AdsbMember::baroRate},
      {"callsign", AdsbMember::callsign},          {"category", AdsbMember::category},
      {"desc", AdsbMember::desc},                  {"flight", AdsbMember::flight},
      {"geom_rate", AdsbMember::geomRate},         {"groundspeed", AdsbMember::groundspeed},
      {"gs", AdsbMember::gs},                      {"heading", AdsbMember::heading},
      {"hex", AdsbMember::hex},                    {"icao", AdsbMember::icao},
      {"icao24", AdsbMember::icao24},              {"lat", AdsbMember::lat},
      {"latitude", AdsbMember::latitude},          {"lng", AdsbMember::lng},
      {"lon", AdsbMember::lon},                    {"longitude", AdsbMember::longitude},
      {"on_ground", AdsbMember::onGround},         {"ownOp", AdsbMember::ownOp},
      {"r", AdsbMember::r},                        {"reg", AdsbMember::reg},
      {"registration", AdsbMember::registration},  {"seen_pos", AdsbMember::seenPos},
      {"speed", AdsbMember::speed},                {"t", AdsbMember::t},
      {"track", AdsbMember::track},                {"true_heading", AdsbMember::trueHeading},
      {"type", AdsbMember::type},                  {"vertical_rate", AdsbMember::verticalRate},
  }};
  std::sort(members.begin(), members.end(), [](const NamedMember& a, const NamedMember& b) {
    return a.name.size() != b.name.size() ? a.name.size() < b.name.size() : a.name < b.name;
  });
  return members;
}();

constexpr std::size_t kLongestMember = [] {
  std::size_t longest = 0;
  for (const NamedMember& entry : kElementMembers) longest = std::max(longest, entry.name.size());
  return longest;
}();

// Where the names of each length start in kElementMembers; those of length n
// run from kFirstOfLength[n] to kFirstOfLength[n + 1].
constexpr auto kFirstOfLength = [] {
  std::array<std::size_t, kLongestMember + 2> first{};
  std::size_t at = 0;
  for (std::size_t length = 0; length < first.size(); ++length) {
    while (at < kElementMembers.size() && kElementMembers[at].name.size() < length) ++at;
    first[length] = at;
  }
  return first;
}();

std::optional<AdsbMember> elementMember(std::string_view key) {
  if (key.empty() || key.size() > kLongestMember) return std::nullopt;
  for (std::size_t i = kFirstOfLength[key.size()]; i < kFirstOfLength[key.size() + 1]; ++i) {
    const std::string_view name = kElementMembers[i].name;
    if (name.front() == key.front() && name == key) return kElementMembers[i].member;
  }
  return std::nullopt;
}

constexpr std::array<std::string_view, 5> kListMembers = {"ac", "aircraft", "data", "results", "flights"};

// Follows the events with a stack of frames, one per open array or object,
// each saying what its values are for.
class OutlineHandler : public nlohmann::json_sax<json> {
 public:
  explicit OutlineHandler(AdsbFeedOutline& outline) : outline_(outline) {}

  bool null() override { return scalar([] { return json(nullptr); }, true); }
  bool boolean(bool value) override { return scalar([value] { return json(value); }); }
  bool number_integer(number_integer_t value) override { return scalar([value] { return json(value); }); }
  bool number_unsigned(number_unsigned_t value) override { return scalar([value] { return json(value); }); }
  bool number_float(number_float_t value, const string_t&) override {
    return scalar([value] { return json(value); });
  }
  bool string(string_t& value) override { return scalar([&value] { return json(std::move(value)); }); }
  bool binary(binary_t& value) override { return scalar([&value] { return json::binary(std::move(value)); }); }
  bool start_object(std::size_t) override { return open(json::value_t::object); }
  bool start_array(std::size_t) override { return open(json::value_t::array); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  bool key(string_t& name) override {
    Frame& frame = frames_.back();
    switch (frame.kind) {
      case Kind::rootObject:
        frame.target = nullptr;
        frame.list = nullptr;
        if (name == "now") {
          frame.target = &outline_.now.emplace();
        } else if (name == "error") {
          frame.target = &outline_.error.emplace();
        } else if (const auto at = std::find(kListMembers.begin(), kListMembers.end(), name); at != kListMembers.end()) {
          frame.list = &outline_.members[static_cast<std::size_t>(at - kListMembers.begin())];
          *frame.list = {};  // a repeated member replaces the earlier one
        }
        break;
      case Kind::element:
        frame.target = nullptr;
        if (const auto member = elementMember(name)) {
          AdsbElement& element = frame.list->elements.back();
          const auto i = static_cast<std::size_t>(*member);
          element.present[i] = true;
          frame.target = &element.values[i];
        }
        break;
      case Kind::capture:
        frame.target = &(*frame.container)[name];
        break;
      case Kind::list:
      case Kind::skip:
        break;
    }
    return true;
  }

 private:
  enum class Kind {
    rootObject,  // the root object: keys pick "now", "error" and the aircraft lists
    list,        // an aircraft list: its objects are elements
    element,     // one aircraft: its read members are captured
    capture,     // inside a captured value: built whole
    skip,        // inside a value nobody reads
  };
  struct Frame {
    Kind kind;
    AdsbCandidateList* list = nullptr;  // rootObject: the list of the last key; list, element: their list
    json* target = nullptr;             // where the next value goes (rootObject, element, capture objects)
    json* container = nullptr;          // capture: the array or object being built
  };

  // A captured value inside a capture frame goes into its container.
  json* captureSlot(Frame& frame) {
    if (frame.container->is_array()) {
      frame.container->push_back(nullptr);
      return &frame.container->back();
    }
    return frame.target;
  }

  // A value that is not an array or object; `make` builds it only where it is kept.
  template <class Make>
  bool scalar(Make make, bool isNull = false) {
    if (frames_.empty()) {
      outline_.root = AdsbFeedOutline::Root::other;
      return true;
    }
    Frame& frame = frames_.back();
    switch (frame.kind) {
      case Kind::rootObject:
        if (frame.list) {
          frame.list->state = isNull ? AdsbCandidateList::State::null : AdsbCandidateList::State::other;
        } else if (frame.target) {
          *frame.target = make();
        }
        break;
      case Kind::element:
        if (frame.target) *frame.target = make();
        break;
      case Kind::capture:
        *captureSlot(frame) = make();
        break;
      case Kind::list:  // an element that is not an object is left out
      case Kind::skip:
        break;
    }
    return true;
  }

  bool open(json::value_t kind) {
    if (frames_.empty()) {
      if (kind == json::value_t::object) {
        outline_.root = AdsbFeedOutline::Root::object;
        frames_.push_back({Kind::rootObject});
      } else {
        outline_.root = AdsbFeedOutline::Root::list;
        outline_.rootList.state = AdsbCandidateList::State::list;
        frames_.push_back({Kind::list, &outline_.rootList});
      }
      return true;
    }
    Frame& frame = frames_.back();
    switch (frame.kind) {
      case Kind::rootObject:
        if (frame.target) {
          *frame.target = json(kind);
          frames_.push_back({Kind::capture, nullptr, nullptr, frame.target});
        } else if (frame.list && kind == json::value_t::array) {
          frame.list->state = AdsbCandidateList::State::list;
          frames_.push_back({Kind::list, frame.list});
        } else {
          if (frame.list) frame.list->state = AdsbCandidateList::State::other;
          frames_.push_back({Kind::skip});
        }
        return true;
      case Kind::list:
        if (kind == json::value_t::object) {
          frame.list->elements.emplace_back();
          frames_.push_back({Kind::element, frame.list});
        } else {
          frames_.push_back({Kind::skip});
        }
        return true;
      case Kind::element:
        if (frame.target) {
          *frame.target = json(kind);
          frames_.push_back({Kind::capture, nullptr, nullptr, frame.target});
        } else {
          frames_.push_back({Kind::skip});
        }
        return true;
      case Kind::capture: {
        json* slot = captureSlot(frame);
        *slot = json(kind);
        frames_.push_back({Kind::capture, nullptr, nullptr, slot});
        return true;
      }
      case Kind::skip:
        frames_.push_back({Kind::skip});
        return true;
    }
    return true;
  }

  bool close() {
    frames_.pop_back();
    return true;
  }

  AdsbFeedOutline& outline_;
  std::vector<Frame> frames_;
};

}  // namespace

std::optional<AdsbFeedOutline> outlineAdsbFeed(std::string_view body) {
  AdsbFeedOutline outline;
  OutlineHandler handler(outline);
  if (!base::walkJson(body, handler)) return std::nullopt;
  return outline;
}

}  // namespace orvane::aerospace
