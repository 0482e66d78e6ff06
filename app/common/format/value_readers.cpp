#include "common/format/value_readers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <random>
#include <utility>

#include "base/json_parse.h"

namespace orvane::common::inline format {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string textFormOf(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace


std::optional<double> asDoubleOrNull(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  return value.get<double>();
}

std::optional<double> parseJsonDouble(const nlohmann::json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  return parseDecimalText(trimmed(value.get_ref<const std::string&>()));
}


std::optional<GeoPoint> pointFromLooseValues(const nlohmann::json& latitude, const nlohmann::json& longitude) {
  const std::optional<double> lat = parseJsonDouble(latitude);
  const std::optional<double> lng = parseJsonDouble(longitude);
  if (!lat || !lng || !std::isfinite(*lat) || !std::isfinite(*lng)) return std::nullopt;
  if (*lat == 0 && *lng == 0) return std::nullopt;
  return GeoPoint{*lat, *lng};
}

std::optional<std::string> trimmedTextOrNull(const nlohmann::json& value) {
  if (value.is_null()) return std::nullopt;
  const std::string text = textFormOf(value);
  const std::string_view t = trimmed(text);
  if (t.empty()) return std::nullopt;
  return std::string(t);
}

std::optional<std::string> trimmedOrNull(const nlohmann::json& value) { return trimmedTextOrNull(value); }

std::string nonEmptyOr(std::string_view text, std::string fallback) {
  const std::string_view t = trimmed(text);
  return t.empty() ? std::move(fallback) : std::string(t);
}

nlohmann::json asJsonMap(const nlohmann::json& value) {
  return value.is_object() ? value : nlohmann::json::object();
}

std::optional<nlohmann::json> parseJsonObjectOrNone(std::string_view text) {
  nlohmann::json decoded = base::parseJsonOrDiscarded(text);
  if (!decoded.is_object()) return std::nullopt;
  return decoded;
}

nlohmann::json decodeJsonObjectOrEmpty(std::string_view text) {
  return parseJsonObjectOrNone(text).value_or(nlohmann::json::object());
}

std::optional<base::DateTime> tryParseDateTime(std::string_view text) { return base::DateTime::tryParse(text); }

std::string randomShortId(std::size_t length) {
  static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mutex mutex;
  static std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string id(length, ' ');
  std::lock_guard lock(mutex);
  for (char& c : id) c = kAlphabet[pick(generator)];
  return id;
}

}  // namespace orvane::common::format
