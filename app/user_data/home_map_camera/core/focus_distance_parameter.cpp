#include "user_data/home_map_camera/core/focus_distance_parameter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace orvane::user_data {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<double> parseFiniteNumber(std::string_view text) {
  text = trimmed(text);
  // from_chars takes no leading "+"; a signed number still reads as one.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<FocusDistanceRequest> readFocusDistanceParameter(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  const std::string_view text = trimmed(*value);
  if (text.empty()) return std::nullopt;
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "scene" || lower == "subject") return FocusDistanceRequest{.followScene = true};
  const std::optional<double> metres = parseFiniteNumber(text);
  if (!metres || *metres <= 0) return std::nullopt;
  return FocusDistanceRequest{.followScene = false, .fixedMetres = *metres};
}

}  // namespace orvane::user_data
