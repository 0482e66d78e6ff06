/*
 * Turns three already parsed SWPC answers into the fields of the Sun's summary line. The readers
 * share no state, and each checks the JSON type before it looks a key up, so a wrong shape yields
 * none.
 */
#include "weather/sun_imagery/core/solar_summary.h"

#include <cmath>

#include "weather/space_weather/core/space_weather_text.h"
#include "weather/sun_imagery/core/goes_xray_products.h"

namespace orvane::weather {

std::optional<XrayClasses> readXrayClasses(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  const auto classOf = [&](const char* key) -> std::optional<std::string> {
    const auto found = answer.find(key);
    if (found == answer.end() || found->is_null()) return std::nullopt;
    return jsonValueText(*found);
  };
  return XrayClasses{classOf("current_class"), classOf("max_class")};
}

std::optional<double> readLatestKp(const nlohmann::json& answer) {
  if (!answer.is_array() || answer.empty() || !answer.back().is_object()) return std::nullopt;
  const nlohmann::json& row = answer.back();
  const auto kp = row.find("Kp");
  // A row without Kp goes on as an empty text, so it meets the same number check as an unreadable
  // one.
  const std::string text = kp == row.end() ? std::string() : jsonValueText(*kp);
  return lenientDouble(trimSpace(text));
}

std::optional<int> readRadioFlux(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  const auto flux = answer.find("flux");
  if (flux != answer.end() && flux->is_number()) {
    const double rounded = std::round(flux->get<double>());
    // Checked before the cast, since converting a double beyond int's range is undefined
    // behaviour; 167.5 passes as 168.
    if (!std::isfinite(rounded) || rounded < -2147483648.0 || rounded > 2147483647.0) return std::nullopt;
    return static_cast<int>(rounded);
  }
  return lenientInt(trimSpace(flux == answer.end() ? std::string() : jsonValueText(*flux)));
}

}  // namespace orvane::weather
