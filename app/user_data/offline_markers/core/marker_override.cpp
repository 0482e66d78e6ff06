#include "user_data/offline_markers/core/marker_override.h"

#include <cmath>
#include <stdexcept>

#include "base/json_parse.h"

namespace orvane::user_data {
namespace {

std::optional<double> finiteNumber(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::string> text(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

bool MarkerOverride::changesPlacement() const {
  return latitude || longitude || bottomElevationMeters || widthMeters || heightMeters || rotationDegrees ||
         fromSeaLevel;
}

bool MarkerOverride::isMeaningful() const {
  return hidden || changesPlacement() || !photoNames.empty() || (planFileName && !planFileName->empty()) ||
         (planJson && !planJson->empty());
}

nlohmann::json markerOverrideToJson(const MarkerOverride& override) {
  nlohmann::json out = nlohmann::json::object();
  const auto put = [&out](const char* key, const std::optional<double>& value) {
    if (value) out[key] = *value;
  };
  put("latitude", override.latitude);
  put("longitude", override.longitude);
  put("bottomElevationMeters", override.bottomElevationMeters);
  put("widthMeters", override.widthMeters);
  put("heightMeters", override.heightMeters);
  put("rotationDegrees", override.rotationDegrees);
  if (override.fromSeaLevel) out["fromSeaLevel"] = *override.fromSeaLevel;
  out["hidden"] = override.hidden;
  out["photoNames"] = override.photoNames;
  if (override.planFileName) out["planFileName"] = *override.planFileName;
  if (override.planJson) out["planJson"] = *override.planJson;
  return out;
}

std::string markerOverridesToJsonText(const std::map<std::string, MarkerOverride>& table) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [id, override] : table) out[id] = markerOverrideToJson(override);
  return out.dump();
}

MarkerOverride markerOverrideFromJson(const nlohmann::json& object) {
  MarkerOverride out;
  if (!object.is_object()) return out;
  out.latitude = finiteNumber(object, "latitude");
  out.longitude = finiteNumber(object, "longitude");
  out.bottomElevationMeters = finiteNumber(object, "bottomElevationMeters");
  out.widthMeters = finiteNumber(object, "widthMeters");
  out.heightMeters = finiteNumber(object, "heightMeters");
  out.rotationDegrees = finiteNumber(object, "rotationDegrees");
  if (const auto found = object.find("fromSeaLevel"); found != object.end() && found->is_boolean()) {
    out.fromSeaLevel = found->get<bool>();
  }
  if (const auto found = object.find("hidden"); found != object.end() && found->is_boolean()) {
    out.hidden = found->get<bool>();
  }
  if (const auto found = object.find("photoNames"); found != object.end() && found->is_array()) {
    for (const nlohmann::json& name : *found) {
      if (name.is_string()) out.photoNames.push_back(name.get<std::string>());
    }
  }
  out.planFileName = text(object, "planFileName");
  out.planJson = text(object, "planJson");
  return out;
}

std::map<std::string, MarkerOverride> markerOverridesFromJsonText(std::string_view text) {
  const nlohmann::json decoded = base::parseJson(text);
  if (!decoded.is_object()) throw std::invalid_argument("marker overrides are not a JSON object");
  std::map<std::string, MarkerOverride> table;
  for (const auto& [id, value] : decoded.items()) {
    if (value.is_object()) table.emplace(id, markerOverrideFromJson(value));
  }
  return table;
}

}  // namespace orvane::user_data
