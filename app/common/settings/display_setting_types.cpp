/*
 * Maps the display choices to the texts kept in the preferences, and the week start to a day
 * number. The switches have no default label, so a compiler can warn about a member that was left
 * out; the return after each one answers for a value outside the enum. The texts are the stored
 * form, so renaming one leaves preferences saved earlier holding the old text.
 */
#include "common/settings/display_setting_types.h"

namespace orvane::common::inline settings {

std::string_view storedText(CoordinateFormat value) {
  switch (value) {
    case CoordinateFormat::decimal: return "decimal";
    // The stored text need not match the member's name, as here and for plusCode, so it can't be
    // derived from the name.
    case CoordinateFormat::decimalPlain: return "ddplain";
    case CoordinateFormat::dms: return "dms";
    case CoordinateFormat::ddm: return "ddm";
    case CoordinateFormat::mgrs: return "mgrs";
    case CoordinateFormat::utm: return "utm";
    case CoordinateFormat::plusCode: return "plus";
  }
  return "ddplain";
}

// With two members one test is enough; anything but `us` is stored as metric.
std::string_view storedText(UnitSystem value) { return value == UnitSystem::us ? "us" : "metric"; }

std::string_view storedText(TemperatureUnit value) {
  return value == TemperatureUnit::fahrenheit ? "fahrenheit" : "celsius";
}

std::string_view storedText(WindSpeedUnit value) {
  switch (value) {
    case WindSpeedUnit::kmh: return "kmh";
    case WindSpeedUnit::ms: return "ms";
    case WindSpeedUnit::mph: return "mph";
    case WindSpeedUnit::knots: return "knots";
    case WindSpeedUnit::beaufort: return "beaufort";
  }
  return "kmh";
}

std::string_view storedText(PressureUnit value) { return value == PressureUnit::inHg ? "inhg" : "hpa"; }

std::string_view storedText(ClockFormat value) {
  switch (value) {
    case ClockFormat::system: return "system";
    case ClockFormat::hour24: return "hour24";
    case ClockFormat::hour12: return "hour12";
    case ClockFormat::military: return "military";
  }
  return "system";
}

std::string_view storedText(AppDateFormat value) {
  switch (value) {
    case AppDateFormat::automatic: return "auto";
    case AppDateFormat::yyyyMmDdSlash: return "yyyyMmDdSlash";
    case AppDateFormat::yyyyMmDdDash: return "yyyyMmDdDash";
    case AppDateFormat::dMmmYyyy: return "dMmmYyyy";
    case AppDateFormat::ddMmYyyySlash: return "ddMmYyyySlash";
    case AppDateFormat::ddMmYyyyDash: return "ddMmYyyyDash";
    case AppDateFormat::ddMmYyyyDot: return "ddMmYyyyDot";
    case AppDateFormat::mmDdYyyy: return "mmDdYyyy";
    case AppDateFormat::mmmDYyyy: return "mmmDYyyy";
  }
  return "auto";
}

std::string_view storedText(WeekStart value) {
  switch (value) {
    case WeekStart::sunday: return "sunday";
    case WeekStart::monday: return "monday";
    case WeekStart::saturday: return "saturday";
  }
  return "sunday";
}

// The result is a day number, not the member's position: saturday is the third member, at index 2,
// but day 6.
int weekStartDayIndex(WeekStart value) {
  switch (value) {
    case WeekStart::sunday: return 0;
    case WeekStart::monday: return 1;
    case WeekStart::saturday: return 6;
  }
  return 0;
}

}  // namespace orvane::common::settings
