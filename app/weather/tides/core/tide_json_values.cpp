/*
 * Gets numbers, texts and members out of JSON; a missing or mistyped value gives none or null, and
 * only tideListMember throws. tideMember returns a shared null for what is absent, and the value
 * readers turn it into none, so calls can be nested without checks between them. Returned
 * references point into the caller's JSON, which must outlive them, or to static values.
 */
#include "weather/tides/core/tide_json_values.h"

#include <charconv>
#include <cmath>

#include "base/text_trim.h"
#include "weather/tides/core/tide_read_error.h"

namespace orvane::weather {

std::optional<double> tideNumberOfText(std::string_view text) {
  text = base::trimmedText(text);
  if (text.empty()) return std::nullopt;
  // from_chars takes no leading "+"; services do not write one either.
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number, so "1.2 m" gives none. from_chars also reads "inf" and
  // "nan", which the last test turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> tideNumberOf(const nlohmann::json& value) {
  if (value.is_number()) {
    const double number = value.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    return number;
  }
  if (value.is_string()) return tideNumberOfText(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<std::string> tideTextOf(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  // Lets an id sent as a number serve as text: 8 becomes "8".
  if (value.is_number_integer() || value.is_number_unsigned()) return value.dump();
  if (value.is_number_float()) return value.dump();
  return std::nullopt;
}

const nlohmann::json& tideMember(const nlohmann::json& object, std::string_view key) {
  static const nlohmann::json kNull;
  if (!object.is_object()) return kNull;
  const auto found = object.find(key);
  return found == object.end() ? kNull : *found;
}

const nlohmann::json& tideListMember(const nlohmann::json& answer, std::string_view key, const std::string& source) {
  static const nlohmann::json kEmptyList = nlohmann::json::array();
  if (!answer.is_object()) throw TideReadError(source, "the answer is not a JSON object");
  const nlohmann::json& member = tideMember(answer, key);
  // A missing or null list counts as empty; requireTideJsonList serves answers that must have one.
  if (member.is_null()) return kEmptyList;
  if (!member.is_array()) throw TideReadError(source, "\"" + std::string(key) + "\" is not a list");
  return member;
}

}  // namespace orvane::weather
