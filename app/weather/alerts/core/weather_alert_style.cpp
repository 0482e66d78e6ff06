/*
 * Turns an alert's fields into the icon, colour and time text that the alert views show. Icon and
 * colour are both chosen by looking for words in the lower-cased event, in a fixed order where the
 * first match decides, so moving a test changes results. An event without a match falls back to a
 * general warning icon, and for the colour to the alert's severity. The functions keep no state
 * and depend only on their arguments, apart from the local time zone used for times.
 */
#include "weather/alerts/core/weather_alert_style.h"

#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace orvane::weather {
namespace {

std::string lowerCased(std::string_view text) {
  std::string lower(text);
  // std::tolower takes an int that must fit an unsigned char, so a byte above 127 in UTF-8 text
  // has to be cast before the call.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool containsAny(const std::string& text, std::initializer_list<std::string_view> words) {
  for (const std::string_view word : words) {
    if (text.find(word) != std::string::npos) return true;
  }
  return false;
}

bool contains(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

}  // namespace

AlertIcon alertIcon(const WeatherAlert& alert) {
  // An event that names two hazards takes the earlier test: "Snow and High Wind" gives movingAir,
  // because "wind" is tested before "snow".
  const std::string event = lowerCased(alert.event);
  if (contains(event, "tornado")) return AlertIcon::tornado;
  if (contains(event, "thunderstorm")) return AlertIcon::thunderstorm;
  if (contains(event, "flood")) return AlertIcon::water;
  if (contains(event, "wind")) return AlertIcon::movingAir;
  if (containsAny(event, {"snow", "blizzard", "winter"})) return AlertIcon::snowflake;
  if (contains(event, "heat")) return AlertIcon::sun;
  if (contains(event, "fog")) return AlertIcon::cloud;
  return AlertIcon::warning;
}

const char* alertIconName(AlertIcon icon) {
  switch (icon) {
    case AlertIcon::tornado: return "tornado";
    case AlertIcon::thunderstorm: return "thunderstorm";
    case AlertIcon::water: return "water";
    case AlertIcon::movingAir: return "air";
    case AlertIcon::snowflake: return "ac_unit";
    case AlertIcon::sun: return "wb_sunny";
    case AlertIcon::cloud: return "cloud";
    case AlertIcon::warning: return "warning_amber";
  }
  return "warning_amber";
}

std::uint32_t alertColour(const WeatherAlert& alert) {
  const std::string event = lowerCased(alert.event);
  const bool warning = contains(event, "warning");
  const bool watch = contains(event, "watch");
  const bool tornado = contains(event, "tornado");
  const bool severeStorm = contains(event, "severe thunderstorm");
  // Event rules come before severity: "Severe Thunderstorm Watch" is kAlertYellow even at severity
  // "Extreme". A "Flash Flood Watch" matches no event rule, so its severity decides.
  if (tornado && warning) return kAlertRed;
  if (tornado && watch) return kWatchYellow;
  if (severeStorm && warning) return kAlertOrange;
  if (severeStorm && watch) return kAlertYellow;
  if (contains(event, "flash flood") && warning) return kAlertGreen;
  if (tornado) return kAlertRed;
  // Severity is compared as received, unlike the lower-cased event: "severe" would match nothing
  // here and end as kAlertBlue.
  if (alert.severity == "Extreme") return kAlertRed;
  if (alert.severity == "Severe") return kAlertOrange;
  if (alert.severity == "Moderate") return kAlertYellow;
  return kAlertBlue;
}

std::string formatAlertTime(const std::optional<base::DateTime>& time) {
  if (!time) return "—";
  const base::DateTime local = time->toLocal();
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d %02d:%02d", local.month(), local.day(), local.hour(), local.minute());
  return text;
}

}  // namespace orvane::weather
