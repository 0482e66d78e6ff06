#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::aerospace {

// The members of an ADS-B aircraft element that the feed reader looks at.
enum class AdsbMember : std::size_t {
  lat, latitude, lon, lng, longitude, altBaro, altitude, alt, gs, groundspeed, speed, onGround, hex, icao, icao24,
  seenPos, track, trueHeading, heading, altGeom, geomRate, baroRate, verticalRate, flight, callsign, r,
  registration, reg, t, type, aircraftType, desc, ownOp, category, count
};

// One element's members by AdsbMember; the others are not kept.
struct AdsbElement {
  std::array<nlohmann::json, static_cast<std::size_t>(AdsbMember::count)> values{};
  std::array<bool, static_cast<std::size_t>(AdsbMember::count)> present{};

  // The member, or null when the element does not have it.
  const nlohmann::json* find(AdsbMember member) const {
    const auto i = static_cast<std::size_t>(member);
    return present[i] ? &values[i] : nullptr;
  }
};

// Where a feed's aircraft list stood: missing, null, a list, something else.
struct AdsbCandidateList {
  enum class State { absent, null, list, other };
  State state = State::absent;
  std::vector<AdsbElement> elements;  // the list's objects, in order; other elements are left out
};

// What an ADS-B feed text holds for its reader, gathered in one pass over its
// JSON events without building the whole value: a large feed's objects carry
// many members that nothing reads.
struct AdsbFeedOutline {
  enum class Root { none, list, object, other };
  Root root = Root::none;
  AdsbCandidateList rootList;                 // when the root is a list
  std::array<AdsbCandidateList, 5> members;   // "ac", "aircraft", "data", "results", "flights"
  std::optional<nlohmann::json> now;          // the root object's "now"
  std::optional<nlohmann::json> error;        // the root object's "error"
};

// The outline of a feed text; none for a text that is no JSON or nests too deep.
std::optional<AdsbFeedOutline> outlineAdsbFeed(std::string_view body);

}  // namespace orvane::aerospace
