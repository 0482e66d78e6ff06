#include "weather/space_weather/core/noaa_scales.h"

#include "weather/space_weather/core/solar_wind_series.h"
#include "weather/space_weather/core/space_weather_product_error.h"
#include "weather/space_weather/core/space_weather_text.h"

namespace orvane::weather {
namespace {

using nlohmann::json;

constexpr const char* kProduct = "noaa-scales.json";

// The member as an object, null when it is missing or null; another type
// fails the answer.
const json* objectMember(const json& object, const char* key, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  if (!it->is_object()) throw SpaceWeatherProductError(std::string(kProduct) + ": " + where + " is not an object");
  return &*it;
}

// A value taken as text: a text as it stands, any other value as JSON writes
// it; none when missing or null.
std::optional<std::string> textMember(const json* object, const char* key) {
  if (object == nullptr) return std::nullopt;
  const auto it = object->find(key);
  if (it == object->end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

std::string scaleText(const json& day, const char* letter) {
  const json* scale = objectMember(day, letter, std::string("day \"0\" \"") + letter + "\"");
  const std::optional<std::string> level = textMember(scale, "Scale");
  // The feed writes a level it has none for as "null" or leaves it blank.
  if (!level || *level == "null" || trimSpace(*level).empty()) return "0";
  return *level;
}

}  // namespace

NoaaScalesSnapshot parseNoaaScales(const json& document) {
  if (!document.is_object()) throw SpaceWeatherProductError(std::string(kProduct) + ": the document is not an object");
  const json* today = objectMember(document, "0", "day \"0\"");
  if (today == nullptr) throw SpaceWeatherProductError(std::string(kProduct) + ": day \"0\" is missing");
  const json* tomorrow = objectMember(document, "1", "day \"1\"");

  NoaaScalesSnapshot snapshot;
  const std::optional<std::string> date = textMember(today, "DateStamp");
  const std::optional<std::string> time = textMember(today, "TimeStamp");
  if (date && time) snapshot.issueTime = parseSolarWindTime(*date + "T" + *time + "Z");
  snapshot.r = scaleText(*today, "R");
  snapshot.s = scaleText(*today, "S");
  snapshot.g = scaleText(*today, "G");
  if (tomorrow != nullptr) {
    const json* r = objectMember(*tomorrow, "R", "day \"1\" \"R\"");
    const json* s = objectMember(*tomorrow, "S", "day \"1\" \"S\"");
    snapshot.rMinorProb = textMember(r, "MinorProb");
    snapshot.rMajorProb = textMember(r, "MajorProb");
    snapshot.sProb = textMember(s, "Prob");
  }
  return snapshot;
}

ScaleSeverity scaleSeverity(std::string_view level) {
  const int value = lenientInt(trimSpace(level)).value_or(0);
  if (value <= 0) return ScaleSeverity::none;
  if (value <= 2) return ScaleSeverity::moderate;
  return ScaleSeverity::severe;
}

}  // namespace orvane::weather
