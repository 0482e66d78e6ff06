/*
 * Carries the composition job's input and result rows between JSON and structs. Input keys are
 * read one after another through the typed readers, so the first bad key throws and is the only
 * one reported.
 */
#include "planning/comets_meteors/core/composition_job_args.h"

#include <string>

namespace orvane::planning {

namespace {

// The reference leads into `json`, which has to outlive its use. Input that is not an object is
// reported as a missing key.
const nlohmann::json& member(const nlohmann::json& json, const char* key) {
  if (!json.is_object() || !json.contains(key)) {
    throw CompositionJobArgsError(std::string("Composition job argument \"") + key + "\" is missing");
  }
  return json.at(key);
}

double number(const nlohmann::json& json, const char* key) {
  const nlohmann::json& value = member(json, key);
  if (!value.is_number()) throw CompositionJobArgsError(std::string("Composition job argument \"") + key + "\" is not a number");
  return value.get<double>();
}

// The test is on the JSON type, not the value: 5.0 is refused although it is whole, whereas
// number() takes 5 as well as 5.0.
std::int64_t integer(const nlohmann::json& json, const char* key) {
  const nlohmann::json& value = member(json, key);
  if (!value.is_number_integer()) {
    throw CompositionJobArgsError(std::string("Composition job argument \"") + key + "\" is not an integer");
  }
  return value.get<std::int64_t>();
}

}  // namespace

CompositionJobArgs readCompositionJobArgs(const nlohmann::json& json) {
  CompositionJobArgs args;
  args.lat = number(json, "lat");
  args.lng = number(json, "lng");
  args.ref = integer(json, "ref");
  args.start = integer(json, "start");
  args.end = integer(json, "end");
  args.lst = number(json, "lst");
  // Absent leaves the struct's -18, but a present null or text throws.
  if (json.contains("sunMax")) args.sunMax = number(json, "sunMax");
  return args;
}

nlohmann::ordered_json compositionRowToJson(const astro::MilkyWayCompositionRow& row) {
  // ordered_json keeps the order of insertion; plain json would sort the keys by name.
  nlohmann::ordered_json json;
  json["timeMs"] = row.timeMs;
  json["mwcAlt"] = row.mwcAlt;
  json["mwcAz"] = row.mwcAz;
  json["moonAlt"] = row.moonAlt;
  json["moonAz"] = row.moonAz;
  json["moonIllum"] = row.moonIllum;
  json["moonDistKm"] = row.moonDistKm;
  json["moonPa"] = row.moonPa;
  json["gap"] = row.gap;
  json["sunAlt"] = row.sunAlt;
  json["sunAz"] = row.sunAz;
  json["sArE"] = row.sArE;
  json["sArA"] = row.sArA;
  json["wArE"] = row.wArE;
  json["wArA"] = row.wArA;
  return json;
}

}  // namespace orvane::planning
