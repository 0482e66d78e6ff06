/*
 * Writes the script calls sent to map pages and reads the point a page answers with. joinedCall
 * assembles a call from a name and its arguments, and argumentText writes each argument; the two
 * public call builders differ in their separator and in how they quote text. The zoom helpers
 * limit a zoom to each page's range.
 */
#include "map/engines/core/page_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "map/surface/core/weather_map_script.h"

namespace orvane::map {
namespace {

// The text callable formats just the string case; the other types look the same on both kinds of
// page. A new type in PageArgument needs its own branch unless that callable accepts it.
template <typename Text>
std::string argumentText(const PageArgument& argument, Text&& text) {
  return std::visit(
      [&](const auto& value) -> std::string {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "null";
        } else if constexpr (std::is_same_v<T, bool>) {
          return value ? "true" : "false";
        } else if constexpr (std::is_same_v<T, double>) {
          // NaN and infinity have no JSON form, so they are sent as null.
          return std::isfinite(value) ? shortestReal(value) : "null";
        } else if constexpr (std::is_same_v<T, long long>) {
          return std::to_string(value);
        } else {
          return text(value);
        }
      },
      argument);
}

// The name is copied without quoting, so it must already be a valid function name.
template <typename Text>
std::string joinedCall(std::string_view name, const std::vector<PageArgument>& arguments, std::string_view separator,
                       Text&& text) {
  std::string out(name);
  out += '(';
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) out += separator;
    out += argumentText(arguments[i], text);
  }
  out += ')';
  return out;
}

std::string jsonText(const std::string& text) {
  // Invalid UTF-8 is replaced rather than thrown: a title is shown, not parsed.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<double> decimal(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars does not skip blanks, hence the trimming above. It can stop early and accepts "inf"
  // and "nan", so the end and the value are both checked: "12px" is refused.
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::string pageFunctionCall(std::string_view name, const std::vector<PageArgument>& arguments) {
  return joinedCall(name, arguments, ",", jsonText);
}

std::string googleQuoted(std::string_view text) {
  std::string out = "'";
  // One pass over the input, so the backslashes added here are not escaped again: it's becomes
  // 'it\'s'. Bytes of multi-byte UTF-8 characters match no case and pass through unchanged.
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\'':
        out += "\\'";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  out += '\'';
  return out;
}

std::string googleCall(std::string_view name, const std::vector<PageArgument>& arguments) {
  return joinedCall(name, arguments, ", ", [](const std::string& text) { return googleQuoted(text); });
}

// Out-of-range zooms move to the nearest limit: 3 stays 3 here but becomes 6 for the Korea page.
double googlePageZoom(double zoom) { return std::clamp(zoom, 0.0, 21.0); }
double koreaPageZoom(double zoom) { return std::clamp(zoom, 6.0, 19.0); }

// Quotes are dropped first because the answer may arrive as a JSON string: "37.5,127" gives (37.5,
// 127). Exactly one comma is required, so "1,2,3" gives nothing. The numbers keep the order of the
// answer.
std::optional<std::pair<double, double>> pointOfPageAnswer(std::string_view answer) {
  std::string text;
  std::copy_if(answer.begin(), answer.end(), std::back_inserter(text), [](char c) { return c != '"'; });
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) return std::nullopt;
  const auto first = decimal(std::string_view(text).substr(0, comma));
  const auto second = decimal(std::string_view(text).substr(comma + 1));
  if (!first || !second) return std::nullopt;
  return std::pair{*first, *second};
}

}  // namespace orvane::map
