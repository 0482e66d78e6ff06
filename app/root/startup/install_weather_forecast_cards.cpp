/*
 * Binds five front-page card ids to functions that each make a new card, and fills the calendar's
 * port with a builder of the hourly view for a given day and place. No widget is made during the
 * installation itself; that happens when a factory or the port is called.
 */
#include "root/startup/install_weather_forecast_cards.h"

#include "home/front_page/card_panel_hooks.h"
#include "weather/cards/ports.h"
#include "weather/cards/ui/weather_calendar_detail.h"
#include "weather/forecast/ui/afterglow_card.h"
#include "weather/forecast/ui/horizon_bodies_card.h"
#include "weather/forecast/ui/shoot_tonight_card.h"
#include "weather/forecast/ui/sky_clarity_card.h"
#include "weather/forecast/ui/sun_moon_visibility_card.h"

namespace orvane::root {

void installWeatherForecastCards() {
  home::featureCardPageFactory("shoot_tonight") = [] { return new weather::ShootTonightCard; };
  home::featureCardPageFactory("sky_clarity") = [] { return new weather::SkyClarityCard; };
  home::featureCardPageFactory("burning_clouds") = [] { return new weather::AfterglowCard; };
  home::featureCardPageFactory("horizon_bodies") = [] { return new weather::HorizonBodiesCard; };
  home::featureCardPageFactory("sun_moon_visible") = [] { return new weather::SunMoonVisibilityCard; };
  // The calendar badges' day detail ends with the same hourly weather as the weather calendar's.
  weather::calendarHourlyWeatherPort.fill(
      {.buildHourlyWeatherView = [](const base::DateTime& day, const base::DateTime& today, double latitude,
                                    double longitude) -> QWidget* {
        // No parent is passed, so the caller has to put the view into a widget tree or delete it.
        return new weather::WeatherCalendarDetail({day, today, latitude, longitude});
      }});
}

}  // namespace orvane::root
