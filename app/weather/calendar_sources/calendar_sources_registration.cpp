#include "weather/calendar_sources/calendar_sources_registration.h"

#include <QSysInfo>

#include "common/widgets/cards/calendar_day_providers.h"
#include "weather/calendar_sources/sky_day_calendar_sources.h"
#include "weather/calendar_sources/space_weather_calendar_sources.h"

namespace orvane::weather {

void registerCalendarSources() {
  auto& providers = common::CalendarDayProviders::instance();
  // The registrations last for the process: the handles are let go of
  // without taking the providers out.
  if (QSysInfo::productType().toLower() != "ohos") {
    providers.registerProvider(makeAuroraCalendarSource()).release();
    providers.registerProvider(makeWeatherCalendarSource()).release();
  }
  providers.registerProvider(makeMoonCalendarSource()).release();
  providers.registerProvider(makeNightCalendarSource()).release();
}

}  // namespace orvane::weather
