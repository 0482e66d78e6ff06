/*
 * Reads loosely typed feed values without throwing on a missing member or an unexpected type.
 * Lookups return pointers into the caller's JSON, valid only while that object lives unchanged,
 * and the number and text readers accept the null pointer a failed lookup gives.
 */
#include "aerospace/aircraft/core/feed_json_values.h"

#include <charconv>

#include "base/text_trim.h"

namespace orvane::aerospace {

using nlohmann::json;

std::optional<double> feedNumber(const json* value) {
  if (!value) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  if (!value->is_string()) return std::nullopt;
  const std::string& text = value->get_ref<const std::string&>();
  double parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole text must be consumed: "12.5" reads as 12.5, while "12.5 ft", " 12" and "+12" give
  // none.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return parsed;
}

const json* feedMember(const json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

const json* firstPresent(const json& object, std::initializer_list<std::string_view> keys) {
  for (const std::string_view key : keys) {
    // Stops at the first non-null value even if it is unreadable as a number, whereas
    // firstReadable moves on to the next key.
    if (const json* value = feedMember(object, key); value && !value->is_null()) return value;
  }
  return nullptr;
}

std::optional<double> firstReadable(const json& object, std::initializer_list<std::string_view> keys) {
  for (const std::string_view key : keys) {
    if (const auto number = feedNumber(feedMember(object, key))) return number;
  }
  return std::nullopt;
}

std::string feedText(const json* value) {
  if (!value || value->is_null()) return {};
  if (value->is_string()) return std::string(base::trimmedText(value->get_ref<const std::string&>()));
  // Other types use their JSON form: 7700 becomes "7700" and true becomes "true".
  return std::string(base::trimmedText(value->dump()));
}

std::optional<std::string> feedOptionalText(const json* value) {
  std::string text = feedText(value);
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace orvane::aerospace
