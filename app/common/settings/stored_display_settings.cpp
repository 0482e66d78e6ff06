#include "common/settings/stored_display_settings.h"

#include <array>

#include "platform/core/preferences.h"

namespace orvane::common::inline settings {
namespace {

// Finds the member whose stored text equals `text`; `fallback` when none does.
template <typename Enum, std::size_t N>
Enum memberOf(const std::optional<std::string>& text, const std::array<Enum, N>& members, Enum fallback) {
  if (!text) return fallback;
  for (Enum member : members) {
    if (storedText(member) == *text) return member;
  }
  return fallback;
}

WindSpeedUnit windSpeedOf(const std::optional<std::string>& text) {
  return memberOf(text,
                  std::array{WindSpeedUnit::ms, WindSpeedUnit::mph, WindSpeedUnit::knots, WindSpeedUnit::beaufort},
                  WindSpeedUnit::kmh);
}

// Travel speeds come back as km/h, m/s or mph only.
WindSpeedUnit travelSpeedOf(const std::optional<std::string>& text) {
  const WindSpeedUnit unit = windSpeedOf(text);
  return unit == WindSpeedUnit::knots || unit == WindSpeedUnit::beaufort ? WindSpeedUnit::kmh : unit;
}

}  // namespace

CoordinateFormat parseCoordinateFormatText(const std::optional<std::string>& text) {
  return memberOf(text,
                  std::array{CoordinateFormat::decimal, CoordinateFormat::decimalPlain, CoordinateFormat::dms,
                             CoordinateFormat::ddm, CoordinateFormat::mgrs, CoordinateFormat::utm,
                             CoordinateFormat::plusCode},
                  CoordinateFormat::decimalPlain);
}

DisplayFormats readStoredDisplaySettings(const platform::Preferences& store) {
  DisplayFormats f;
  f.unitSystem = memberOf(store.getString("unit_system"), std::array{UnitSystem::us}, UnitSystem::metric);
  f.unitSystemAuto = !store.containsKey("unit_system");

  f.coordinateFormat = parseCoordinateFormatText(store.getString("coordinate_format"));

  f.temperatureUnit = memberOf(store.getString("temperature_unit"), std::array{TemperatureUnit::fahrenheit},
                               TemperatureUnit::celsius);
  f.temperatureAuto = !store.containsKey("temperature_unit");

  const bool hasWind = store.containsKey("wind_speed_unit");
  const bool hasSpeed = store.containsKey("speed_unit");
  const auto windText = store.getString("wind_speed_unit");
  f.windSpeedUnit = windSpeedOf(windText);
  f.windSpeedAuto = !hasWind;
  // Installations from before travel speeds had their own key use the wind
  // speed's choice for them too.
  f.speedUnit = travelSpeedOf(hasSpeed ? store.getString("speed_unit") : windText);
  f.speedAuto = !hasSpeed && !hasWind;

  f.pressureUnit = memberOf(store.getString("pressure_unit"), std::array{PressureUnit::inHg}, PressureUnit::hpa);
  f.pressureAuto = !store.containsKey("pressure_unit");

  f.clockFormat = memberOf(store.getString("clock_format"),
                           std::array{ClockFormat::hour24, ClockFormat::hour12, ClockFormat::military},
                           ClockFormat::system);

  f.dateFormat = memberOf(store.getString("date_format"),
                          std::array{AppDateFormat::yyyyMmDdSlash, AppDateFormat::yyyyMmDdDash,
                                     AppDateFormat::dMmmYyyy, AppDateFormat::ddMmYyyySlash,
                                     AppDateFormat::ddMmYyyyDash, AppDateFormat::ddMmYyyyDot,
                                     AppDateFormat::mmDdYyyy, AppDateFormat::mmmDYyyy},
                          AppDateFormat::automatic);

  f.weekStart = memberOf(store.getString("week_start"), std::array{WeekStart::monday, WeekStart::saturday},
                         WeekStart::sunday);
  f.weekStartAuto = !store.containsKey("week_start");
  return f;
}

}  // namespace orvane::common::settings
