#pragma once

#include <functional>

#include "astronomy/sky/sky_event_type.h"
#include "base/date_time.h"
#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::weather {

// The event reminders, which the plan records own. While the member is
// empty, a long press on an event of the sky cards sets no reminder.
struct SkyCardsRemindersPort {
  // Opens the editor of a new event reminder with `type` preselected, from the
  // view `context`.
  std::function<void(QWidget* context, astro::sky::EventType type)> openEventReminderEditor{};
};
inline common::Port<SkyCardsRemindersPort> skyCardsRemindersPort{"weather/cards/SkyCardsRemindersPort",
                                                                  common::PortNeed::optional};

// The hourly weather of a calendar day, which the forecast service loads.
// While the member is empty the calendar's weather detail shows no hourly
// view.
struct CalendarHourlyWeatherPort {
  // The view of the hourly weather of `day` (local date) at the place,
  // `today` telling which hours lie in the past.
  std::function<QWidget*(const base::DateTime& day, const base::DateTime& today, double latitude, double longitude)>
      buildHourlyWeatherView{};
};
inline common::Port<CalendarHourlyWeatherPort> calendarHourlyWeatherPort{"weather/cards/CalendarHourlyWeatherPort",
                                                                          common::PortNeed::optional};

}  // namespace orvane::weather
