#include "planning/summits/core/summit_record.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace orvane::planning {

namespace {

std::string requiredText(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) {
    throw SummitFormatError(std::string("summit: \"") + key + "\" is missing or not a text");
  }
  return it->get<std::string>();
}

std::string optionalText(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (!it->is_string()) throw SummitFormatError(std::string("summit: \"") + key + "\" is not a text");
  return it->get<std::string>();
}

// The Chinese text, or the English one where the source gives none of its own.
std::string chineseOr(const nlohmann::json& object, const char* key, const std::string& english) {
  std::string chinese = optionalText(object, key);
  return chinese.empty() ? english : chinese;
}

double number(const nlohmann::json& object, const char* key, double low, double high, bool required) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    if (required) throw SummitFormatError(std::string("summit: \"") + key + "\" is missing");
    return 0;
  }
  if (!it->is_number()) throw SummitFormatError(std::string("summit: \"") + key + "\" is not a number");
  const double value = it->get<double>();
  if (!std::isfinite(value) || value < low || value > high) {
    throw SummitFormatError(std::string("summit: \"") + key + "\" is out of range");
  }
  return value;
}

}  // namespace

SummitRecord summitFromJson(const nlohmann::json& object) {
  if (!object.is_object()) throw SummitFormatError("summit: not an object");
  SummitRecord summit;
  summit.objectId = requiredText(object, "objectId");
  try {
    summit.nameEn = requiredText(object, "nameEn");
    summit.countryEn = requiredText(object, "countryEn");
    summit.regionEn = optionalText(object, "regionEn");
    summit.nameZh = chineseOr(object, "nameZh", summit.nameEn);
    summit.countryZh = chineseOr(object, "countryZh", summit.countryEn);
    summit.regionZh = chineseOr(object, "regionZh", summit.regionEn);
    summit.latitude = number(object, "lat", -90, 90, true);
    summit.longitude = number(object, "lng", -180, 180, true);
    summit.viewElevationM = number(object, "viewElevationM", -500, 9000, false);
  } catch (const SummitFormatError& error) {
    // Name the object, so that a bad entry can be found among the others.
    throw SummitFormatError(std::string(error.what()) + " (object " + summit.objectId + ")");
  }
  return summit;
}

}  // namespace orvane::planning
