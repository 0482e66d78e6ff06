#include "root/startup/install_space_weather_sources.h"

#include <QSysInfo>

#include "planning/sky_events/calendar/calendar_day_providers.h"
#include "root/calendar_sources/space_weather_calendar_sources.h"

namespace orvane::root {

void installSpaceWeatherSources() {
  if (QSysInfo::productType().toLower() == "ohos") return;
  auto& providers = planning::CalendarDayProviders::instance();
  // The registrations last for the process: the handles are let go of
  // without taking the providers out.
  providers.registerProvider(makeAuroraCalendarSource()).release();
  providers.registerProvider(makeWeatherCalendarSource()).release();
}

}  // namespace orvane::root
