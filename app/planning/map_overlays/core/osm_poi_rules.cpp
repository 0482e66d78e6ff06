/*
 * Turns a map view into an Overpass query and the answer into the markers to draw. A view becomes
 * a box (poiBoxForViewport), which snapOsmPoiBox widens to a grid so that small pans can share one
 * query and one osmPoiCacheKey. readOsmPoiAnswer parses the reply into POIs with a kind, a
 * position, names and a view direction, and osmPoisInView picks those inside a box. Bearings run
 * clockwise in degrees. No call leaves state behind for the next.
 */
#include "planning/map_overlays/core/osm_poi_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <utility>

#include "base/json_parse.h"
#include "base/text_trim.h"

namespace orvane::planning {
namespace {

constexpr std::size_t kMaximumShown = 250;
// Twice an Earth radius of 6,371,000 m, so that the haversine's 2R times the arcsine needs a
// single multiplication.
constexpr double kZuzurDiameter = 12742000;

std::string shortestNumber(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, error == std::errc() ? end : buffer);
  // A whole number keeps its ".0", as the query has always been written.
  if (text.find_first_of(".eE") == std::string::npos && std::isfinite(value)) text += ".0";
  return text;
}

// fmod keeps the sign of its input, so -90 stays -90 and is lifted to 270. Adding 0.0 turns a
// negative zero into plain zero.
double modulo360(double value) {
  const double wrapped = std::fmod(value, 360.0);
  return wrapped < 0 ? wrapped + 360.0 : wrapped + 0.0;
}

bool tagIs(const nlohmann::json& tags, const char* key, std::string_view value) {
  const auto found = tags.find(key);
  return found != tags.end() && found->is_string() && found->get_ref<const std::string&>() == value;
}

// from_chars takes no leading plus, hence the strip. The whole text must be a number, so "90deg"
// gives nothing; an out-of-range value becomes infinity, which parseCompassBearing turns down.
std::optional<double> decimalNumber(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> trimmedTag(const nlohmann::json& tags, const char* key) {
  const auto found = tags.find(key);
  if (found == tags.end() || !found->is_string()) return std::nullopt;
  std::string text(base::trimmedText(found->get_ref<const std::string&>()));
  if (text.empty()) return std::nullopt;
  return text;
}

// Nodes carry lat and lon themselves; ways and relations get them in "center", which the query's
// out statement asks for.
std::optional<std::pair<double, double>> positionOf(const nlohmann::json& element) {
  const auto read = [](const nlohmann::json& object) -> std::optional<std::pair<double, double>> {
    const auto lat = object.find("lat");
    const auto lon = object.find("lon");
    if (lat == object.end() || lon == object.end() || !lat->is_number() || !lon->is_number()) return std::nullopt;
    return std::pair{lat->get<double>(), lon->get<double>()};
  };
  if (auto own = read(element)) return own;
  const auto centre = element.find("center");
  if (centre != element.end() && centre->is_object()) return read(*centre);
  return std::nullopt;
}

double latitudeOfFraction(double v) {
  return std::atan(std::sinh(std::numbers::pi - 2 * std::numbers::pi * std::clamp(v, 0.0, 1.0))) * 180 /
         std::numbers::pi;
}

double greatCircleMetres(double lat1, double lng1, double lat2, double lng2) {
  const double toRadians = std::numbers::pi / 180;
  const double sinLat = std::sin((lat2 - lat1) * toRadians / 2);
  const double sinLng = std::sin((lng2 - lng1) * toRadians / 2);
  const double a = sinLat * sinLat + std::cos(lat1 * toRadians) * std::cos(lat2 * toRadians) * sinLng * sinLng;
  // Rounding can lift the root a hair above 1 for opposite points, where asin would return NaN and
  // upset the sort in osmPoisInView.
  return kZuzurDiameter * std::asin(std::min(std::sqrt(a), 1.0));
}

}  // namespace

bool OsmPoiBox::contains(const OsmPoiBox& inner) const {
  return inner.south >= south && inner.north <= north && inner.west >= west && inner.east <= east;
}

std::uint32_t osmPoiKindColour(OsmPoiKind kind) {
  switch (kind) {
    case OsmPoiKind::viewpoint: return 0xFFE0483Cu;
    case OsmPoiKind::observationTower: return 0xFFD9822Bu;
    case OsmPoiKind::lighthouse: return 0xFF8E44ADu;
    case OsmPoiKind::waterfall: return 0xFF2E86DEu;
    case OsmPoiKind::arch: return 0xFF7B5E3Bu;
  }
  return 0xFFE0483Cu;
}

const char* osmPoiKindMessageKey(OsmPoiKind kind) {
  switch (kind) {
    case OsmPoiKind::viewpoint: return "osm_poi_viewpoint";
    case OsmPoiKind::observationTower: return "osm_poi_observation_tower";
    case OsmPoiKind::lighthouse: return "osm_poi_lighthouse";
    case OsmPoiKind::waterfall: return "osm_poi_waterfall";
    case OsmPoiKind::arch: return "osm_poi_arch";
  }
  return "osm_poi_viewpoint";
}

std::string buildOsmPoiQuery(double south, double north, double west, double east) {
  // Overpass wants south, west, north, east, which is not the order of the parameters.
  const std::string box = "(" + shortestNumber(south) + "," + shortestNumber(west) + "," + shortestNumber(north) +
                          "," + shortestNumber(east) + ")";
  return "(nwr[\"tourism\"=\"viewpoint\"]" + box + ";nwr[\"man_made\"=\"tower\"][\"tower:type\"=\"observation\"]" +
         box + ";nwr[\"man_made\"=\"lighthouse\"]" + box + ";nwr[\"waterway\"=\"waterfall\"]" + box +
         ";nwr[\"natural\"=\"arch\"]" + box + ";);out tags center 600;";
}

// Order decides when several tags match: a lighthouse also tagged as a viewpoint becomes a
// viewpoint. A tower needs both of its tags.
std::optional<OsmPoiKind> osmPoiKindForTags(const nlohmann::json& tags) {
  if (!tags.is_object()) return std::nullopt;
  if (tagIs(tags, "tourism", "viewpoint")) return OsmPoiKind::viewpoint;
  if (tagIs(tags, "man_made", "lighthouse")) return OsmPoiKind::lighthouse;
  if (tagIs(tags, "man_made", "tower") && tagIs(tags, "tower:type", "observation")) {
    return OsmPoiKind::observationTower;
  }
  if (tagIs(tags, "waterway", "waterfall")) return OsmPoiKind::waterfall;
  if (tagIs(tags, "natural", "arch")) return OsmPoiKind::arch;
  return std::nullopt;
}

// Numbers are tried first: "-90" gives 270 and "360" gives 0. Names match in upper case only,
// which parseOsmDirectionRange sees to before calling.
std::optional<double> parseCompassBearing(std::string_view text) {
  text = base::trimmedText(text);
  if (const auto number = decimalNumber(text)) {
    if (!std::isfinite(*number)) return std::nullopt;
    return modulo360(*number);
  }
  static constexpr std::pair<std::string_view, double> kPoints[] = {
      {"N", 0},     {"NNE", 22.5}, {"NE", 45},    {"ENE", 67.5}, {"E", 90},     {"ESE", 112.5},
      {"SE", 135},  {"SSE", 157.5}, {"S", 180},   {"SSW", 202.5}, {"SW", 225},  {"WSW", 247.5},
      {"W", 270},   {"WNW", 292.5}, {"NW", 315},  {"NNW", 337.5},
  };
  for (const auto& [name, degrees] : kPoints) {
    if (text == name) return degrees;
  }
  return std::nullopt;
}

OsmDirectionRange parseOsmDirectionRange(const nlohmann::json& value) {
  if (!value.is_string()) return {};
  std::string t(base::trimmedText(value.get_ref<const std::string&>()));
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (t.empty()) return {};
  // Must come before the parsing below, which would reduce 360 to 0 and leave a single northward
  // bearing instead of a full turn.
  if (t == "ALL" || t == "360") return {0.0, 360.0};
  std::vector<std::string_view> parts;
  std::string_view rest = t;
  // Splits at each dash: "NW-NE" gives two parts and ends up as 315 to 45. A leading dash leaves
  // an empty first part, so "-90" yields no direction here.
  while (true) {
    const auto dash = rest.find('-');
    parts.push_back(rest.substr(0, dash));
    if (dash == std::string_view::npos) break;
    rest.remove_prefix(dash + 1);
  }
  if (parts.size() >= 3) return {};
  const auto a = parseCompassBearing(parts.front());
  if (!a) return {};
  if (parts.size() == 1) return {a, a};
  const auto b = parseCompassBearing(parts.back());
  if (!b) return {};
  return {a, b};
}

double osmPoiViewSpan(const OsmPoi& poi) {
  const double d = poi.viewTo.value_or(0) - poi.viewFrom.value_or(0);
  // Tested before the wrap, since 360 would wrap to 0 and be taken for a single direction.
  if (d >= 360) return 360;
  // A range across north has a negative difference: 315 to 45 is -270, which wraps to 90.
  const double wrapped = modulo360(d);
  return wrapped == 0 ? 50 : wrapped;
}

std::optional<double> osmPoiViewCenter(const OsmPoi& poi) {
  if (!poi.hasDirection()) return std::nullopt;
  // Half the clockwise width is added to the start, so 315 to 45 has its middle at 0, where a
  // plain average would give 180.
  const double d = modulo360(*poi.viewTo - *poi.viewFrom);
  return modulo360(*poi.viewFrom + d / 2);
}

OsmPoiBox poiBoxForViewport(double latitude, double longitude, double width, double height, double zoom,
                            double margin) {
  const double scale = std::exp2(zoom);
  const double phi = latitude * std::numbers::pi / 180;
  // Position as a fraction of the world map, y running from 0 in the north to 1 in the south, so
  // the south edge below is y plus dy.
  const double y = (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2;
  const double dy = (height / 2) * (1 + margin) / (256 * scale);
  // Example: 512 pixels at zoom 2 without margin is 256 / 1024 = 0.25 to each side, so a centre at
  // longitude 0 gives -90 to 90. Beyond 180 degrees the box is cut, not wrapped.
  const double dx = (width / 2) * (1 + margin) / (256 * scale);
  const double x = (longitude + 180) / 360;
  return {.south = latitudeOfFraction(y + dy),
          .north = latitudeOfFraction(y - dy),
          .west = std::clamp(x - dx, 0.0, 1.0) * 360 - 180,
          .east = std::clamp(x + dx, 0.0, 1.0) * 360 - 180};
}

// The result still encloses the box: 30.12 becomes 30.10 as a south edge and 30.15 as a north
// edge, and a west edge of -0.12 becomes -0.15.
OsmPoiBox snapOsmPoiBox(const OsmPoiBox& box) {
  // Rounded to whole grid steps first, so that 0.1 / 0.05 does not land just above 2.
  const auto down = [](double v) { return std::floor(std::round(v / 0.05 * 1e9) / 1e9) * 0.05; };
  const auto up = [](double v) { return std::ceil(std::round(v / 0.05 * 1e9) / 1e9) * 0.05; };
  return {.south = down(box.south), .north = up(box.north), .west = down(box.west), .east = up(box.east)};
}

// Expects a snapped box: two decimals tell multiples of 0.05 apart, while unsnapped boxes
// differing in the third decimal could share a key.
std::string osmPoiCacheKey(const OsmPoiBox& snapped) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "poi:%.2f:%.2f:%.2f:%.2f", snapped.south, snapped.west, snapped.north,
                snapped.east);
  return buffer;
}

OsmPoiAnswer readOsmPoiAnswer(std::string_view text) {
  OsmPoiAnswer answer;
  nlohmann::json document;
  try {
    document = base::parseJson(text);
  } catch (const nlohmann::json::exception& error) {
    answer.error = std::string("the Overpass answer is not JSON: ") + error.what();
    return answer;
  }
  if (!document.is_object()) {
    answer.error = "the Overpass answer is not a JSON object";
    return answer;
  }
  const auto elements = document.find("elements");
  if (elements == document.end() || !elements->is_array()) {
    answer.error = "the Overpass answer has no \"elements\" list";
    return answer;
  }
  for (std::size_t i = 0; i < elements->size(); ++i) {
    const nlohmann::json& element = (*elements)[i];
    if (!element.is_object()) {
      answer.error = "Overpass element " + std::to_string(i) + " is not an object";
      return answer;
    }
    static const nlohmann::json kNoTags = nlohmann::json::object();
    const auto tagsAt = element.find("tags");
    const nlohmann::json& tags = tagsAt != element.end() && tagsAt->is_object() ? *tagsAt : kNoTags;
    const auto kind = osmPoiKindForTags(tags);
    if (!kind) continue;
    const auto position = positionOf(element);
    if (!position) continue;
    const auto type = element.find("type");
    const auto id = element.find("id");
    // Checked after kind and position, so an element that is skipped anyway cannot end the reading
    // by lacking an id.
    if (type == element.end() || !type->is_string() || id == element.end() || !id->is_number_integer()) {
      answer.error = "Overpass element " + std::to_string(i) + " has no \"type\" and \"id\"";
      return answer;
    }
    const auto direction = tags.find("direction");
    const OsmDirectionRange range = direction != tags.end() ? parseOsmDirectionRange(*direction) : OsmDirectionRange{};
    // The type is part of the id because OpenStreetMap numbers nodes, ways and relations
    // separately: node/5 and way/5 are different things.
    answer.pois.push_back({.id = type->get<std::string>() + "/" + std::to_string(id->get<std::int64_t>()),
                           .kind = *kind,
                           .latitude = position->first,
                           .longitude = position->second,
                           .name = trimmedTag(tags, "name"),
                           .nameZh = trimmedTag(tags, "name:zh"),
                           .viewFrom = range.from,
                           .viewTo = range.to});
  }
  return answer;
}

std::vector<OsmPoi> osmPoisInView(const std::vector<OsmPoi>& loaded, const OsmPoiBox& visible, double centreLatitude,
                                  double centreLongitude) {
  std::vector<OsmPoi> inView;
  for (const auto& poi : loaded) {
    if (poi.latitude >= visible.south && poi.latitude <= visible.north && poi.longitude >= visible.west &&
        poi.longitude <= visible.east) {
      inView.push_back(poi);
    }
  }
  if (inView.size() <= kMaximumShown) return inView;
  // Stable, so POIs at equal distance keep their loaded order at the cut.
  std::stable_sort(inView.begin(), inView.end(), [&](const OsmPoi& a, const OsmPoi& b) {
    return greatCircleMetres(centreLatitude, centreLongitude, a.latitude, a.longitude) <
           greatCircleMetres(centreLatitude, centreLongitude, b.latitude, b.longitude);
  });
  inView.resize(kMaximumShown);
  return inView;
}

std::string osmPoiMarkerLabel(const OsmPoi& poi, bool chinese, const std::string& kindLabel) {
  if (chinese && poi.nameZh && !poi.nameZh->empty()) return *poi.nameZh;
  if (poi.name) return *poi.name;
  return kindLabel;
}

}  // namespace orvane::planning
