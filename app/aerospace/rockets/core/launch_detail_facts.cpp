/*
 * Small text helpers for a launch's details: status and precision names are compared in lower
 * case, and pad coordinates are written into a map search link.
 */
#include "aerospace/rockets/core/launch_detail_facts.h"

#include <array>
#include <charconv>
#include <utility>

namespace orvane::aerospace {

namespace {

// Changes only A to Z, so the result does not depend on the locale and other bytes pass through.
std::string asciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

bool isLaunchGo(const RocketLaunch& launch) { return asciiLower(launch.statusAbbrev).starts_with("go"); }

std::optional<std::string> launchPrecisionMessageKey(const std::string& precisionName) {
  static constexpr std::array<const char*, 7> kUnits = {"minute", "hour", "day", "week", "month", "year", "second"};
  const std::string lower = asciiLower(precisionName);
  for (const char* unit : kUnits) {
    if (lower == unit) return std::string("rocket_precision_") + unit;
  }
  return std::nullopt;
}

// to_chars ignores the locale, so the decimal mark stays a dot and cannot be confused with the
// comma between the coordinates.
std::string shortestDecimalText(double value) {
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (error != std::errc()) return "0";
  return std::string(buffer.data(), end);
}

// Trailing slashes are dropped from the base first, so the path never starts with a double slash.
std::string padMapSearchUrl(std::string base, double latitude, double longitude) {
  while (base.ends_with('/')) base.pop_back();
  return base + "/maps/search/?api=1&query=" + shortestDecimalText(latitude) + "," + shortestDecimalText(longitude);
}

}  // namespace orvane::aerospace
