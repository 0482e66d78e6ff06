#include "user_data/plans/core/plan_document.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "base/json_parse.h"
#include "common/geo/map_datum.h"

namespace orvane::user_data {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string trimmed(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// The whole text as a real (strtod's forms), none when anything is left over.
std::optional<double> wholeReal(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end != begin + text.size()) return std::nullopt;
  return value;
}

// The first "[-+]?\d+(?:\.\d+)?" in the text.
std::optional<double> firstNumberIn(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isDigit(text[i])) continue;
    std::size_t start = i;
    if (start > 0 && (text[start - 1] == '-' || text[start - 1] == '+')) --start;
    std::size_t end = i;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (end + 1 < text.size() && text[end] == '.' && isDigit(text[end + 1])) {
      ++end;
      while (end < text.size() && isDigit(text[end])) ++end;
    }
    return std::strtod(text.substr(start, end - start).c_str(), nullptr);
  }
  return std::nullopt;
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

const nlohmann::json* member(const nlohmann::json& map, const char* key) {
  if (!map.is_object()) return nullptr;
  const auto found = map.find(key);
  return found == map.end() || found->is_null() ? nullptr : &*found;
}

std::string shortText(const nlohmann::json& value) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 40) + "...";
  return text;
}

std::optional<common::GeoPoint> pointOf(const nlohmann::json& map, const char* latKey, const char* lngKey) {
  const nlohmann::json* lat = member(map, latKey);
  const nlohmann::json* lng = member(map, lngKey);
  if (!lat || !lng) return std::nullopt;
  const auto latitude = readPlanNumber(*lat);
  const auto longitude = readPlanNumber(*lng);
  if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude)) return std::nullopt;
  if (*latitude == 0 && *longitude == 0) return std::nullopt;
  return common::GeoPoint{*latitude, *longitude};
}

// Reads the section's key with `read`; a present value that does not read
// becomes a problem naming it.
class SectionReader {
 public:
  SectionReader(const nlohmann::json& section, const char* name, std::vector<std::string>& problems)
      : section_(section), name_(name), problems_(problems) {}

  std::optional<double> number(const char* key) { return read(key, "not a number", readPlanNumber); }
  std::optional<double> length(const char* key) { return read(key, "not a length", readPlanLength); }

  std::optional<bool> boolean(const char* key) {
    const nlohmann::json* value = member(section_, key);
    if (!value) return std::nullopt;
    if (value->is_boolean()) return value->get<bool>();
    problem(key, "not true or false", *value);
    return std::nullopt;
  }

  std::optional<std::int64_t> integer(const char* key) {
    const auto value = number(key);
    if (!value) return std::nullopt;
    // Beyond +-2^62 no time or ISO is meant.
    if (std::fabs(*value) > 4.6e18) {
      problem(key, "out of range", *member(section_, key));
      return std::nullopt;
    }
    return static_cast<std::int64_t>(std::trunc(*value));
  }

  std::optional<common::GeoPoint> point(const char* wLat, const char* wLng, const char* lat, const char* lng) {
    auto found = readPlanPoint(section_, wLat, wLng, lat, lng);
    if (!found && member(section_, lat) && member(section_, lng) && !pointOf(section_, lat, lng)) {
      // 0, 0 is how plans say "no point"; anything else that did not read is named.
      const auto a = readPlanNumber(*member(section_, lat));
      const auto b = readPlanNumber(*member(section_, lng));
      if (!(a && b && *a == 0 && *b == 0)) problem(lat, "not a point", *member(section_, lat));
    }
    return found;
  }

  void problem(const char* key, const char* what, const nlohmann::json& value) {
    problems_.push_back(std::string(name_) + "." + key + ": " + what + ": " + shortText(value));
  }

 private:
  std::optional<double> read(const char* key, const char* what, std::optional<double> (*reader)(const nlohmann::json&)) {
    const nlohmann::json* value = member(section_, key);
    if (!value) return std::nullopt;
    const auto result = reader(*value);
    if (!result || !std::isfinite(*result)) {
      problem(key, what, *value);
      return std::nullopt;
    }
    return result;
  }

  const nlohmann::json& section_;
  const char* name_;
  std::vector<std::string>& problems_;
};

nlohmann::json sectionOf(const nlohmann::json& document, const char* name, std::vector<std::string>& problems) {
  const nlohmann::json* section = member(document, name);
  if (!section) return nlohmann::json::object();
  if (section->is_object()) return *section;
  problems.push_back(std::string(name) + ": not an object: " + shortText(*section));
  return nlohmann::json::object();
}

}  // namespace

std::optional<double> readPlanNumber(const nlohmann::json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const std::string text = trimmed(value.get_ref<const std::string&>());
  if (auto whole = wholeReal(text)) return whole;
  return firstNumberIn(text);
}

std::optional<double> readPlanLength(const nlohmann::json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  // A height typed as text is its first number, in feet when the text says so.
  const std::string text = lowered(value.get<std::string>());
  const auto number = firstNumberIn(text);
  if (!number) return std::nullopt;
  const bool feet = text.find("ft") != std::string::npos || text.find("feet") != std::string::npos ||
                    text.find('\'') != std::string::npos;
  return feet ? *number * 0.3048 : *number;
}

std::optional<common::GeoPoint> readPlanPoint(const nlohmann::json& map, const char* wLat, const char* wLng,
                                              const char* lat, const char* lng) {
  if (auto wgs = pointOf(map, wLat, wLng)) return wgs;
  if (auto display = pointOf(map, lat, lng)) return common::gcj02ToWgs84(*display);
  return std::nullopt;
}

std::optional<LegacyTideSite> readLegacyTideSite(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string text = trimmed(value.get_ref<const std::string&>());
  if (text.empty()) return std::nullopt;
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab = text.find('\t'); ; tab = text.find('\t', start)) {
    fields.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  if (fields.size() < 9) return std::nullopt;
  const auto longitude = readPlanNumber(nlohmann::json(trimmed(fields[4])));
  const auto latitude = readPlanNumber(nlohmann::json(trimmed(fields[5])));
  if (!longitude || !latitude || !(std::fabs(*longitude) <= 180) || !(std::fabs(*latitude) <= 90)) {
    return std::nullopt;
  }
  return LegacyTideSite{text, {*latitude, *longitude}};
}

std::optional<TideStationRecord> readTideStationRecord(const nlohmann::json& value) {
  static constexpr std::array<std::string_view, 10> kProviders = {
      "noaa", "dfo", "hko", "kartverket", "dmi", "meteogalicia", "jma", "cwa", "marineInstitute", "linz"};
  if (!value.is_object()) return std::nullopt;
  const nlohmann::json* id = member(value, "id");
  const nlohmann::json* provider = member(value, "provider");
  if (!id || !id->is_string() || id->get_ref<const std::string&>().empty()) return std::nullopt;
  if (!provider || !provider->is_string()) return std::nullopt;
  const std::string& providerName = provider->get_ref<const std::string&>();
  if (std::find(kProviders.begin(), kProviders.end(), providerName) == kProviders.end()) return std::nullopt;
  TideStationRecord record;
  record.id = id->get<std::string>();
  record.provider = providerName;
  if (const nlohmann::json* lat = member(value, "lat")) record.latitude = readPlanNumber(*lat);
  if (const nlohmann::json* lng = member(value, "lng")) record.longitude = readPlanNumber(*lng);
  if (const nlohmann::json* name = member(value, "name"); name && name->is_string()) record.name = name->get<std::string>();
  return record;
}

PlanDocument readPlanDocument(const nlohmann::json& document) {
  PlanDocument plan;
  if (!document.is_object()) {
    plan.problems.push_back("plan: not a JSON object: " + shortText(document));
    return plan;
  }
  plan.map = sectionOf(document, "map", plan.problems);
  plan.tools = sectionOf(document, "tools", plan.problems);
  plan.ephemeris = sectionOf(document, "ephemeris", plan.problems);

  SectionReader map(plan.map, "map", plan.problems);
  plan.mapTarget = map.point("latW", "lngW", "lat", "lng");
  plan.mapZoom = map.number("zoom");
  plan.mapBearing = map.number("bearing");
  plan.mapTilt = map.number("tilt");

  SectionReader tools(plan.tools, "tools", plan.problems);
  plan.cameraPoint = tools.point("lat1W", "lng1W", "lat1", "lng1");
  plan.scenePoint = tools.point("lat2W", "lng2W", "lat2", "lng2");
  plan.cameraHeightAdjustment = tools.length("cameraHeightAdjustment");
  plan.cameraSurfaceHeight = tools.length("cameraSurfaceHeight").value_or(0);
  plan.sceneHeight = tools.length("sceneHeight");
  plan.cameraOrientation = tools.boolean("cameraOrientation");
  plan.cameraGroundElevation = tools.length("cameraGroundElevation");
  plan.sceneGroundElevation = tools.length("sceneGroundElevation");
  plan.centerBearing = tools.number("centerBearing");
  plan.centerElevation = tools.number("centerElevation");
  if (const nlohmann::json* station = member(plan.tools, "tideStation")) {
    plan.tideStation = readTideStationRecord(*station);
    if (!plan.tideStation) tools.problem("tideStation", "not a tide station record", *station);
  }
  plan.focalLength = tools.number("focalLength");
  plan.horizontalAngleOfView = tools.number("horizontalAngleOfView");
  plan.focalSensorWidth = tools.number("focalSensorWidth");
  plan.focalSensorHeight = tools.number("focalSensorHeight");
  plan.aperture = tools.number("aperture");
  plan.shutter = tools.number("shutter");
  plan.iso = tools.integer("iso");

  SectionReader ephemeris(plan.ephemeris, "ephemeris", plan.problems);
  if (!plan.sceneHeight) plan.sceneHeight = ephemeris.length("subjectHeight");
  if (const nlohmann::json* site = member(plan.ephemeris, "tideSiteName")) {
    plan.legacyTideSite = readLegacyTideSite(*site);
  }
  if (const nlohmann::json* automatic = member(plan.ephemeris, "autoUpdateTime")) {
    plan.autoUpdateTime = automatic->is_boolean() && automatic->get<bool>();
  }
  if (const auto time = ephemeris.integer("currentTime"); time && *time >= 1) plan.currentTime = time;
  return plan;
}

PlanDocument readPlanDocumentText(std::string_view text) {
  const nlohmann::json document = base::parseJsonOrDiscarded(text);
  if (document.is_discarded()) {
    PlanDocument plan;
    plan.problems.push_back("plan: not JSON text");
    return plan;
  }
  return readPlanDocument(document);
}

}  // namespace orvane::user_data
