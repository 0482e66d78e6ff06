/*
 * Translates the seeker's queries and rows to and from JSON maps. Reading goes through MapReader,
 * which checks presence and type before it converts and reports a failure as SeekerMapError with
 * the kind of map and the key. Writing uses ordered maps, so keys come out in the order they are
 * assigned. One shared field list drives both directions for rows, which keeps their keys and
 * order in step.
 */
#include "planning/milky_way/core/milky_way_seeker_query.h"

#include <string>

namespace orvane::planning {

namespace {

// Reads the keys of one kind of map ("query" or "row").
class MapReader {
 public:
  // Holds a reference, not a copy, so the map must outlive the reader. Refusing non-objects here
  // lets the later lookups assume string keys.
  MapReader(const nlohmann::json& map, const char* kind) : map_(map), kind_(kind) {
    if (!map_.is_object()) throw SeekerMapError(std::string("Seeker ") + kind_ + " is not a key-value map");
  }

  // Null counts as absent, which lets an optional key fall back to its default.
  bool holds(const char* key) const { return map_.contains(key) && !map_.at(key).is_null(); }

  double number(const char* key) const {
    const nlohmann::json& value = member(key);
    // Integers pass as well: a latitude sent as 47 reads as 47.0.
    if (!value.is_number()) fail(key, "is not a number");
    return value.get<double>();
  }

  double floatingPoint(const char* key) const {
    const nlohmann::json& value = member(key);
    // Stricter than number(): 12 is refused although 12.0 is accepted.
    if (!value.is_number_float()) fail(key, "is not a floating-point number");
    return value.get<double>();
  }

  std::int64_t integer(const char* key) const {
    const nlohmann::json& value = member(key);
    if (!value.is_number_integer()) fail(key, "is not an integer");
    return value.get<std::int64_t>();
  }

 private:
  const nlohmann::json& member(const char* key) const {
    // Checked before at(), so a missing key raises SeekerMapError rather than the JSON library's
    // own exception.
    if (!map_.contains(key)) fail(key, "is missing");
    return map_.at(key);
  }

  [[noreturn]] void fail(const char* key, const char* what) const {
    throw SeekerMapError(std::string("Seeker ") + kind_ + " key \"" + key + "\" " + what);
  }

  const nlohmann::json& map_;
  const char* kind_;
};

// The row's floating-point fields with their keys, in the map's order.
template <typename Row, typename Visit>
void forEachRowNumber(Row& row, Visit visit) {
  // Row may be const or not: the writer's visitor takes each value, the reader's takes a reference
  // and fills it. A field added here is written and required at once.
  visit("mwcAlt", row.mwcAlt);
  visit("mwcAz", row.mwcAz);
  visit("moonAlt", row.moonAlt);
  visit("moonAz", row.moonAz);
  visit("moonIllum", row.moonIllum);
  visit("moonDistKm", row.moonDistKm);
  visit("moonPa", row.moonPa);
  visit("gap", row.gap);
  visit("sunAlt", row.sunAlt);
  visit("sunAz", row.sunAz);
  visit("sArE", row.sArE);
  visit("sArA", row.sArA);
  visit("wArE", row.wArE);
  visit("wArA", row.wArA);
}

}  // namespace

MilkyWaySeekerQuery readSeekerQuery(const nlohmann::json& map) {
  const MapReader reader(map, "query");
  MilkyWaySeekerQuery query;
  query.latitude = reader.number("lat");
  query.longitude = reader.number("lng");
  query.reference = reader.integer("ref");
  query.start = reader.integer("start");
  query.end = reader.integer("end");
  query.targetSiderealTime = reader.number("lst");
  // Without the key the struct's default of −18 stands.
  if (reader.holds("sunMax")) query.sunAltitudeLimit = reader.number("sunMax");
  return query;
}

nlohmann::ordered_json seekerQueryToMap(const MilkyWaySeekerQuery& query) {
  nlohmann::ordered_json map;
  map["lat"] = query.latitude;
  map["lng"] = query.longitude;
  map["ref"] = query.reference;
  map["start"] = query.start;
  map["end"] = query.end;
  map["lst"] = query.targetSiderealTime;
  map["sunMax"] = query.sunAltitudeLimit;
  return map;
}

nlohmann::ordered_json seekerRowToMap(const astro::MilkyWayCompositionRow& row) {
  nlohmann::ordered_json map;
  map["timeMs"] = row.timeMs;
  forEachRowNumber(row, [&map](const char* key, double value) { map[key] = value; });
  return map;
}

astro::MilkyWayCompositionRow readSeekerRow(const nlohmann::json& map) {
  const MapReader reader(map, "row");
  astro::MilkyWayCompositionRow row{};
  row.timeMs = reader.integer("timeMs");
  // The reference parameter stores straight into the row. The library prints a finite 12.0 with
  // its decimal part, so a row written as text still satisfies floatingPoint() when parsed again.
  forEachRowNumber(row, [&reader](const char* key, double& value) { value = reader.floatingPoint(key); });
  return row;
}

}  // namespace orvane::planning
