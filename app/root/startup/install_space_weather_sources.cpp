#include "root/startup/install_space_weather_sources.h"

#include <QSysInfo>

#include "home/desktop_menu/ports.h"
#include "planning/sky_events/calendar/calendar_day_providers.h"
#include "root/calendar_sources/space_weather_calendar_sources.h"
#include "user_data/coordinates/core/coordinate_text.h"

namespace orvane::root {

void installSpaceWeatherSources() {
  if (QSysInfo::productType().toLower() == "ohos") return;
  auto& providers = planning::CalendarDayProviders::instance();
  // The registrations last for the process: the handles are let go of
  // without taking the providers out.
  providers.registerProvider(makeAuroraCalendarSource()).release();
  providers.registerProvider(makeWeatherCalendarSource()).release();
}

void installCoordinateTextReader() {
  home::DesktopMenuEditPort edit = home::desktopMenuEditPort.get();
  edit.parseCoordinateText = [](const std::string& text,
                                std::optional<common::GeoPoint> reference) -> std::optional<common::GeoPoint> {
    const auto parsed =
        user_data::parseCoordinateText(text, reference ? std::optional(reference->latitude) : std::nullopt,
                                       reference ? std::optional(reference->longitude) : std::nullopt);
    if (!parsed) return std::nullopt;
    return common::GeoPoint{parsed->latitude, parsed->longitude};
  };
  home::desktopMenuEditPort.fill(std::move(edit));
}

}  // namespace orvane::root
