#include "weather/tides/core/tide_json_fields.h"

#include <cmath>

#include "base/number_text.h"
#include "weather/tides/core/tide_read_error.h"
#include "weather/tides/core/tide_text_fields.h"

namespace orvane::weather {

const nlohmann::json* tideJsonMember(const nlohmann::json& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  const auto found = value.find(key);
  return found == value.end() ? nullptr : &*found;
}

const nlohmann::json& requireTideJsonList(const nlohmann::json& value, std::string_view key, const char* source) {
  if (!value.is_object()) throw TideReadError(source, "the answer is not a JSON object");
  const nlohmann::json* list = tideJsonMember(value, key);
  if (list == nullptr) throw TideReadError(source, "\"" + std::string(key) + "\" is missing");
  if (!list->is_array()) throw TideReadError(source, "\"" + std::string(key) + "\" is not a list");
  return *list;
}

std::optional<double> tideJsonNumber(const nlohmann::json* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_number()) {
    const double number = value->get<double>();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
  }
  if (value->is_string()) return parseTideDecimal(value->get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<std::string> tideJsonText(const nlohmann::json* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number_integer()) return std::to_string(value->get<long long>());
  if (value->is_number()) return base::shortestDecimalText(value->get<double>());
  return std::nullopt;
}

}  // namespace orvane::weather
