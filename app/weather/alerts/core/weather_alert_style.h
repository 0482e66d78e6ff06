#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "weather/alerts/core/weather_alert.h"

namespace orvane::weather {

// The fixed, opaque colours of the alerts card, as 0xAARRGGBB.
inline constexpr std::uint32_t kAlertRed = 0xFFFF3B30u;
inline constexpr std::uint32_t kWatchYellow = 0xFFFFCC00u;
inline constexpr std::uint32_t kAlertOrange = 0xFFFF9500u;
inline constexpr std::uint32_t kAlertYellow = 0xFFFFD60Au;
inline constexpr std::uint32_t kAlertGreen = 0xFF34C759u;
inline constexpr std::uint32_t kAlertBlue = 0xFF64B5F6u;
inline constexpr std::uint32_t kAllClearGreen = 0xFF3FB950u;

// What an alert's icon shows.
enum class AlertIcon { tornado, thunderstorm, water, movingAir, snowflake, sun, cloud, warning };

// The icon of the alert's event (lower-cased), the first of: tornado,
// thunderstorm, flood, wind, snow/blizzard/winter, heat, fog; else a warning.
AlertIcon alertIcon(const WeatherAlert& alert);

// The Material icon name of an alert icon.
const char* alertIconName(AlertIcon icon);

// The alert's colour: the tornado, severe thunderstorm and flash flood
// warnings and watches by their event, else by the exact severity.
std::uint32_t alertColour(const WeatherAlert& alert);

// "—" for none; else the local time as month/day and a 24-hour clock with no
// leading zero on month and day ("7/4 09:05").
std::string formatAlertTime(const std::optional<base::DateTime>& time);

}  // namespace orvane::weather
