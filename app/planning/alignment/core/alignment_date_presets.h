#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace orvane::planning {

// A calendar day of the selected display time zone.
struct CivilDay {
  int year = 2000;
  int month = 1;
  int day = 1;
  auto operator<=>(const CivilDay&) const = default;
};

// The day `days` after (or before) a day.
CivilDay addCivilDays(const CivilDay& day, int days);
// Days from `from` to `to`.
int civilDaysBetween(const CivilDay& from, const CivilDay& to);
// ISO weekday, Monday 1 .. Sunday 7.
int civilWeekday(const CivilDay& day);

// One entry of the find panel's date list: its message key and its day.
struct AlignmentDatePresetDay {
  std::string_view labelKey;
  CivilDay day;
  std::optional<double> moonIlluminationPercent;  // the first entry only
  bool pick = false;  // the last entry, which asks for a date
  bool operator==(const AlignmentDatePresetDay&) const = default;
};

// How instants meet the display zone's calendar.
struct AlignmentDateClock {
  // The display-zone day of an instant (milliseconds since the epoch).
  std::function<CivilDay(std::int64_t epochMs)> dayOfInstant;
  // The instant of 12:00 wall-clock time of a day in the display zone.
  std::function<std::int64_t(const CivilDay& day)> noonOf;
};

// The planning day (with the Moon's illumination at its noon), today,
// tomorrow, next Saturday and Sunday, the seasons within 183 days (Sun
// events only), the first waxing and waning crescent runs within 45 days,
// the next quarters, the days around the next full Moon, and the picker.
std::vector<AlignmentDatePresetDay> alignmentDatePresetDays(const CivilDay& planningDay, std::int64_t nowMs,
                                                            bool sunEvent, const AlignmentDateClock& clock);

}  // namespace orvane::planning
