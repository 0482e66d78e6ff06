#include "planning/summits/core/cloud_sea_summit.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "base/text_trim.h"

namespace orvane::planning {

namespace {

// The member's text form, trimmed; empty for a missing or null member.
std::string textForm(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
  return std::string(base::trimmedText(text));
}

std::string requiredText(const nlohmann::json& object, const char* key) {
  std::string text = textForm(object, key);
  if (text.empty()) throw SummitFormatError(std::string("summit: \"") + key + "\" is missing or empty");
  return text;
}

// The Chinese text, or the English one where the source gives none of its own.
std::string chineseOr(const nlohmann::json& object, const char* key, const std::string& english) {
  std::string chinese = textForm(object, key);
  return chinese.empty() ? english : chinese;
}

double requiredNumber(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it != object.end() && it->is_number()) return it->get<double>();
  const std::string text = textForm(object, key);
  if (text.empty()) throw SummitFormatError(std::string("summit: \"") + key + "\" is missing");
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data() + (text.front() == '+' ? 1 : 0), end, value);
  if (error != std::errc() || stop != end) {
    throw SummitFormatError(std::string("summit: \"") + key + "\" is no number: " + text);
  }
  return value;
}

double coordinate(const nlohmann::json& object, const char* key, double limit) {
  const double value = requiredNumber(object, key);
  if (!std::isfinite(value) || value < -limit || value > limit) {
    throw SummitFormatError(std::string("summit: \"") + key + "\" is out of range");
  }
  return value;
}

}  // namespace

CloudSeaSummit parseCloudSeaSummit(const nlohmann::json& object) {
  if (!object.is_object()) throw SummitFormatError("summit: not an object");
  CloudSeaSummit summit;
  summit.id = textForm(object, "mountainId");
  if (summit.id.empty()) summit.id = requiredText(object, "objectId");
  try {
    summit.nameEn = requiredText(object, "nameEn");
    summit.countryEn = requiredText(object, "countryEn");
    summit.regionEn = requiredText(object, "regionEn");
    summit.nameZh = chineseOr(object, "nameZh", summit.nameEn);
    summit.countryZh = chineseOr(object, "countryZh", summit.countryEn);
    summit.regionZh = chineseOr(object, "regionZh", summit.regionEn);
    summit.latitude = coordinate(object, "lat", 90);
    summit.longitude = coordinate(object, "lng", 180);
    summit.viewElevationM = requiredNumber(object, "viewElevationM");
    if (!std::isfinite(summit.viewElevationM)) throw SummitFormatError("summit: \"viewElevationM\" is not finite");
  } catch (const SummitFormatError& error) {
    // Name the object, so that a bad entry can be found among the others.
    throw SummitFormatError(std::string(error.what()) + " (object " + summit.id + ")");
  }
  return summit;
}

CloudSeaSummitList parseCloudSeaSummitList(std::string_view body) {
  const nlohmann::json document = base::parseJsonOrDiscarded(body);
  if (document.is_discarded() || !document.is_object()) {
    return {.problems = {"summit list: the answer is no JSON object"}};
  }
  CloudSeaSummitList list;
  const auto results = document.find("results");
  if (results == document.end() || results->is_null()) return list;
  if (!results->is_array()) return {.problems = {"summit list: \"results\" is no list"}};
  for (const nlohmann::json& object : *results) {
    try {
      list.summits.push_back(parseCloudSeaSummit(object));
    } catch (const SummitFormatError& error) {
      list.problems.emplace_back(error.what());
    }
  }
  return list;
}

std::optional<CloudSeaSummit> findSummitById(const std::vector<CloudSeaSummit>& summits,
                                             const std::optional<std::string>& id) {
  if (summits.empty()) return std::nullopt;
  if (id) {
    for (const CloudSeaSummit& summit : summits) {
      if (summit.id == *id) return summit;
    }
  }
  return summits.front();
}

}  // namespace orvane::planning
