#include "root/startup/install_weather_sky_day_sources.h"

#include "planning/sky_events/calendar/calendar_day_providers.h"
#include "root/calendar_sources/sky_day_calendar_sources.h"

namespace orvane::root {

void installWeatherSkyDaySources() {
  auto& providers = planning::CalendarDayProviders::instance();
  // The registrations last for the process: the handles are let go of
  // without taking the providers out.
  providers.registerProvider(makeMoonCalendarSource()).release();
  providers.registerProvider(makeNightCalendarSource()).release();
}

}  // namespace orvane::root
