/*
 * Converts sky objects to and from the JSON form kept in saved plans, and maps planet names to
 * astronomy engine bodies. Writing and reading share skyObjectKindName, so a kind's stored text is
 * defined in one place. Reading separates two failures: a field of the wrong type throws, while a
 * missing or unknown kind or a missing name gives no entry.
 */
#include "map/overlays/sky_and_alignment/core/sky_object_entry.h"

#include <array>

namespace orvane::map {

namespace {

using nlohmann::json;

// The kinds fromJson tries; one left out here could be written but not read back.
constexpr std::array kKinds{AlignmentSkyObjectKind::planet, AlignmentSkyObjectKind::milkyWayCenter,
                            AlignmentSkyObjectKind::star, AlignmentSkyObjectKind::deepSky};

std::optional<std::string> optionalText(const json& map, const char* key) {
  const auto found = map.find(key);
  if (found == map.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) throw SkyObjectEntryError(std::string("sky object \"") + key + "\" is not text");
  return found->get<std::string>();
}

std::optional<double> optionalNumber(const json& map, const char* key) {
  const auto found = map.find(key);
  if (found == map.end() || found->is_null()) return std::nullopt;
  if (!found->is_number()) throw SkyObjectEntryError(std::string("sky object \"") + key + "\" is not a number");
  return found->get<double>();
}

}  // namespace

// These texts are part of the saved format, so changing one makes entries stored under the old
// text unreadable.
const char* skyObjectKindName(AlignmentSkyObjectKind kind) {
  switch (kind) {
    case AlignmentSkyObjectKind::planet:
      return "planet";
    case AlignmentSkyObjectKind::milkyWayCenter:
      return "milkyWayCenter";
    case AlignmentSkyObjectKind::star:
      return "star";
    case AlignmentSkyObjectKind::deepSky:
      return "deepSky";
  }
  return "star";
}

json SkyObjectEntry::toJson() const {
  json out = json::object();
  out["kind"] = skyObjectKindName(kind);
  out["name"] = name;
  out["ra"] = ra;
  out["dec"] = dec;
  if (mag) out["mag"] = *mag;
  return out;
}

std::optional<SkyObjectEntry> SkyObjectEntry::fromJson(const json& map) {
  if (!map.is_object()) return std::nullopt;
  // All five fields are read before any is judged missing, so a text "ra" throws even when "kind"
  // is absent too.
  const std::optional<std::string> kindName = optionalText(map, "kind");
  const std::optional<std::string> name = optionalText(map, "name");
  const std::optional<double> ra = optionalNumber(map, "ra");
  const std::optional<double> dec = optionalNumber(map, "dec");
  const std::optional<double> mag = optionalNumber(map, "mag");
  if (!kindName || !name) return std::nullopt;
  for (const AlignmentSkyObjectKind kind : kKinds) {
    if (*kindName == skyObjectKindName(kind)) {
      return SkyObjectEntry{.kind = kind, .name = *name, .ra = ra.value_or(0), .dec = dec.value_or(0), .mag = mag};
    }
  }
  return std::nullopt;
}

// Lookup is exact and case-sensitive: "Mars" is found, "mars" is not. The table is built on first
// use and lives until the program ends, so the reference and its iterators stay valid.
const std::map<std::string, astro::Body>& planetBodies() {
  static const std::map<std::string, astro::Body> table{
      {"Mercury", astro::Body::Mercury}, {"Venus", astro::Body::Venus},     {"Mars", astro::Body::Mars},
      {"Jupiter", astro::Body::Jupiter}, {"Saturn", astro::Body::Saturn},   {"Uranus", astro::Body::Uranus},
      {"Neptune", astro::Body::Neptune}, {"Pluto", astro::Body::Pluto}};
  return table;
}

}  // namespace orvane::map
