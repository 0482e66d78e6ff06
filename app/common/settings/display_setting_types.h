#pragma once

#include <string_view>

namespace orvane::common::inline settings {

// The choices of the display settings. Each member is stored in the
// preferences as its own text (storedText); the member order is the index.

// How coordinates are written.
enum class CoordinateFormat { decimal, decimalPlain, dms, ddm, mgrs, utm, plusCode };
// Metric (metres, kilometres) or US customary (feet, miles) lengths.
enum class UnitSystem { metric, us };
enum class TemperatureUnit { celsius, fahrenheit };
// Units of wind and travel speeds.
enum class WindSpeedUnit { kmh, ms, mph, knots, beaufort };
enum class PressureUnit { hpa, inHg };
// How times of day are written: the platform's choice, 24-hour, 12-hour, or
// military (0705).
enum class ClockFormat { system, hour24, hour12, military };
// How dates are written: `automatic` (stored "auto") uses the locale's own
// patterns, the others are fixed layouts named after their field order.
enum class AppDateFormat {
  automatic,
  yyyyMmDdSlash,
  yyyyMmDdDash,
  dMmmYyyy,
  ddMmYyyySlash,
  ddMmYyyyDash,
  ddMmYyyyDot,
  mmDdYyyy,
  mmmDYyyy,
};
// First day of the week in calendars.
enum class WeekStart { sunday, monday, saturday };

// The unit defaults of a region (applied while the units follow the region).
struct RegionalUnitDefaults {
  UnitSystem unitSystem = UnitSystem::metric;
  TemperatureUnit temperatureUnit = TemperatureUnit::celsius;
  WindSpeedUnit windSpeedUnit = WindSpeedUnit::kmh;
  WindSpeedUnit speedUnit = WindSpeedUnit::kmh;
  PressureUnit pressureUnit = PressureUnit::hpa;

  friend bool operator==(const RegionalUnitDefaults&, const RegionalUnitDefaults&) = default;
};

// The units and formats of the display settings with the flags that let the
// units follow the region until the user picks one; initial values as a fresh
// installation has them.
struct DisplayFormats {
  CoordinateFormat coordinateFormat = CoordinateFormat::decimalPlain;
  UnitSystem unitSystem = UnitSystem::metric;
  TemperatureUnit temperatureUnit = TemperatureUnit::celsius;
  WindSpeedUnit windSpeedUnit = WindSpeedUnit::kmh;
  WindSpeedUnit speedUnit = WindSpeedUnit::kmh;  // travel speeds; never knots or beaufort
  PressureUnit pressureUnit = PressureUnit::hpa;
  bool unitSystemAuto = true;
  bool temperatureAuto = true;
  bool windSpeedAuto = true;
  bool speedAuto = true;
  bool pressureAuto = true;
  bool weekStartAuto = true;  // calendars take the first weekday from the locale
  ClockFormat clockFormat = ClockFormat::system;
  AppDateFormat dateFormat = AppDateFormat::automatic;
  WeekStart weekStart = WeekStart::sunday;

  friend bool operator==(const DisplayFormats&, const DisplayFormats&) = default;
};

// The text each member is stored as ("ddplain", "inhg", "auto", ...).
std::string_view storedText(CoordinateFormat value);
std::string_view storedText(UnitSystem value);
std::string_view storedText(TemperatureUnit value);
std::string_view storedText(WindSpeedUnit value);
std::string_view storedText(PressureUnit value);
std::string_view storedText(ClockFormat value);
std::string_view storedText(AppDateFormat value);
std::string_view storedText(WeekStart value);

// Day index of the week start for calendar grids: Sunday 0, Monday 1, Saturday 6.
int weekStartDayIndex(WeekStart value);

}  // namespace orvane::common::settings
