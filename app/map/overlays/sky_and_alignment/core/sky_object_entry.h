#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "astronomy/engine/body.h"

namespace orvane::map {

// What kind of sky object the alignment finder aims at (declaration order is
// the order its stored names are matched in).
enum class AlignmentSkyObjectKind { planet, milkyWayCenter, star, deepSky };

// A stored sky-object field of the wrong JSON type.
class SkyObjectEntryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A sky object the alignment finder can aim at, as saved plans carry it.
struct SkyObjectEntry {
  AlignmentSkyObjectKind kind = AlignmentSkyObjectKind::star;
  std::string name;  // English planet name, catalogue star name or deep-sky label
  double ra = 0;     // as stored by whoever made the entry
  double dec = 0;
  std::optional<double> mag;

  // {"kind", "name", "ra", "dec"} and "mag" only when set.
  nlohmann::json toJson() const;
  // None without a text "kind" naming a member or without a text "name"; "ra"
  // and "dec" are 0 when missing. Throws SkyObjectEntryError for a field of
  // another type than text or number.
  static std::optional<SkyObjectEntry> fromJson(const nlohmann::json& map);

  // The magnitude is a display detail: the same object with or without it is one entry.
  bool operator==(const SkyObjectEntry& other) const {
    return kind == other.kind && name == other.name && ra == other.ra && dec == other.dec;
  }
};

// The stored name of a kind ("milkyWayCenter").
const char* skyObjectKindName(AlignmentSkyObjectKind kind);

// "Mercury" .. "Pluto" to their bodies.
const std::map<std::string, astro::Body>& planetBodies();

}  // namespace orvane::map
