#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace orvane::weather {

// One extra layer's record of a calendar day, as the calendar's layer loaders
// deliver it; the calendar keeps them by calendarDayKey. The kinds below are
// told apart with dynamic_cast.
struct CalendarDayExtra {
  virtual ~CalendarDayExtra() = default;
};

// The day's weather: forecast (true) or observed values.
struct CalendarDayWeather : CalendarDayExtra {
  bool forecast = false;
  std::optional<int> weatherCode{};            // WMO weather code
  std::optional<double> cloudCover{};          // percent
  std::optional<double> precipitation{};       // mm
  std::optional<double> temperatureHigh{};     // in the loader's unit
  std::optional<double> temperatureLow{};      // in the loader's unit
};

// The day's geomagnetic activity: the three-hour Kp samples (an entry is
// absent where the source has none) and ap values.
struct CalendarDayKp : CalendarDayExtra {
  std::vector<std::optional<double>> kpSamples{};
  std::vector<std::optional<int>> apValues{};
  bool forecast = false;
};

// The night's darkness, counted in 10-minute steps between the ends of
// astronomical twilight: minutes of night with the Moon below the horizon, and
// of those the minutes with the Milky-Way core up while the Moon is down or at
// most 2.5 % lit.
struct CalendarNightDarkness : CalendarDayExtra {
  int darkMinutes = 0;
  int milkyWayMinutes = 0;
};

// What the moon-phase picture of the day draws: the phase angle (degrees, 0
// full, 180 new) and the bright limb's position angle (degrees).
struct CalendarMoonPhase : CalendarDayExtra {
  double phaseAngle = 0;
  double brightLimbAngle = 0;
};

// The key of a calendar day: year × 10000 + month × 100 + day.
constexpr int calendarDayKey(int year, int month, int day) { return year * 10000 + month * 100 + day; }

// The records of one layer by day key.
using CalendarDayExtras = std::map<int, std::shared_ptr<const CalendarDayExtra>>;

}  // namespace orvane::weather
