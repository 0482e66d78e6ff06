#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/state/core/port_registry.h"

namespace orvane::home {

// The calendar functions the home date header takes its day notes from:
// each answers a short note of the date (a calendar date in the planning
// zone) for the locale ("de_CH", "zh_Hant"), or none when none applies.
// While a member is empty its note is absent.
struct DateHeaderCalendarPort {
  // A holiday or festival of the user's language and region.
  std::function<std::optional<std::string>(const base::DateTime& date, const std::string& localeName)> holidayNote{};
  // The East Asian calendar's note of the day, and the solar term falling on it.
  std::function<std::optional<std::string>(const base::DateTime& date, const std::string& localeName)>
      eastAsianCalendarNote{};
  std::function<std::optional<std::string>(const base::DateTime& date, const std::string& localeName)> solarTermNote{};
  // The astronomy engine's note for English only.
  std::function<std::optional<std::string>(const base::DateTime& date)> englishCalendarNote{};
};
inline common::Port<DateHeaderCalendarPort> dateHeaderCalendarPort{"home/header/DateHeaderCalendar",
                                                                   common::PortNeed::optional};

}  // namespace orvane::home
