/*
 * Turns the text of an alerts answer into a sorted list of alerts in force. readActiveAlerts
 * parses the text, passes each feature to parseWeatherAlert, drops what is skipped or expired, and
 * sorts the rest by severity. A skipped feature comes back as none, whereas a malformed one throws
 * and ends the whole read.
 */
#include "weather/alerts/core/weather_alert_reader.h"

#include <algorithm>
#include <string>

#include "base/json_parse.h"
#include "weather/alerts/core/weather_alert_error.h"

namespace orvane::weather {
namespace {

using nlohmann::json;

// The member `key` of `object`; nullptr when it is missing or null, so that a
// null reads as an absent value throughout.
const json* presentMember(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// The text property `key`, none when absent; throws for another JSON type.
std::optional<std::string> textProperty(const json& properties, const char* key) {
  const json* value = presentMember(properties, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) {
    throw WeatherAlertError(std::string("\"") + key + "\" is " + value->type_name() + ", not a text");
  }
  return value->get<std::string>();
}

}  // namespace

std::optional<WeatherAlert> parseWeatherAlert(const json& feature) {
  if (!feature.is_object()) throw WeatherAlertError(std::string("the feature is ") + feature.type_name() + ", not an object");
  const json* properties = presentMember(feature, "properties");
  if (!properties) return std::nullopt;
  if (!properties->is_object()) {
    throw WeatherAlertError(std::string("\"properties\" is ") + properties->type_name() + ", not an object");
  }
  const auto status = textProperty(*properties, "status");
  // A missing status is accepted; only a different text rules the feature out.
  if (status && *status != "Actual") return std::nullopt;
  // An absent messageType compares unequal to "Cancel", so such a feature is kept.
  if (textProperty(*properties, "messageType") == "Cancel") return std::nullopt;

  WeatherAlert alert;
  const auto read = [&](const char* key, std::string& field) {
    // The field is written only when the text is present, which leaves the default of WeatherAlert
    // otherwise. An empty text does replace the default.
    if (auto text = textProperty(*properties, key)) field = std::move(*text);
  };
  read("event", alert.event);
  read("severity", alert.severity);
  read("urgency", alert.urgency);
  read("headline", alert.headline);
  read("description", alert.description);
  read("areaDesc", alert.areaDesc);
  // Times are more lenient than texts: a wrong type or an unreadable date gives none instead of an
  // error.
  alert.effective = parseAlertTime(presentMember(*properties, "effective"));
  alert.expires = parseAlertTime(presentMember(*properties, "expires"));
  return alert;
}

std::vector<WeatherAlert> readActiveAlerts(std::string_view text, const base::DateTime& now) {
  json answer;
  try {
    answer = base::parseJson(text);
  } catch (const json::exception&) {
    // The parser's own exception is replaced, so callers have one error type to catch for a bad
    // answer.
    throw WeatherAlertError("Invalid JSON from NWS");
  }
  if (!answer.is_object()) throw WeatherAlertError("Invalid JSON from NWS");

  std::vector<WeatherAlert> alerts;
  const json* features = presentMember(answer, "features");
  if (!features) return alerts;
  if (!features->is_array()) {
    throw WeatherAlertError(std::string("NWS alerts: \"features\" is ") + features->type_name() + ", not a list");
  }
  for (std::size_t index = 0; index < features->size(); ++index) {
    std::optional<WeatherAlert> alert;
    try {
      alert = parseWeatherAlert((*features)[index]);
    } catch (const WeatherAlertError& error) {
      // The index counts from 0, so a numeric event in the third feature reads: NWS alerts,
      // feature 2: "event" is number, not a text.
      throw WeatherAlertError("NWS alerts, feature " + std::to_string(index) + ": " + error.what());
    }
    if (alert && !isAlertExpired(*alert, now)) alerts.push_back(std::move(*alert));
  }
  // Stability keeps the answer's order within a rank: Severe A, Extreme B, Severe C have ranks 1,
  // 0, 1 and become B, A, C.
  std::stable_sort(alerts.begin(), alerts.end(), [](const WeatherAlert& a, const WeatherAlert& b) {
    return alertSeverityRank(a.severity) < alertSeverityRank(b.severity);
  });
  return alerts;
}

}  // namespace orvane::weather
