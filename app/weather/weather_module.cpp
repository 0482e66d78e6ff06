/*
 * Hands the weather area's views and functions to the rest of the application through ports, which
 * take a struct of functions, and page factories, most of them found by a string key. The lambdas
 * set here run when a page or view is asked for, and each call makes a new widget. One call runs
 * the local groups for the sky cards, the forecast and firefall, then those that other parts of
 * the area bring themselves. Routes are registered by a call of their own, since they need the
 * caller's registry.
 */
#include "weather/weather_module.h"

#include <cstddef>
#include <string>
#include <utility>

#include "common/sky/ports.h"
#include "common/widgets/cards/feature_card_pages.h"
#include "common/widgets/controls/view_text.h"
#include "map/surface/ports.h"
#include "weather/alerts/ui/active_weather_alerts_card.h"
#include "weather/aurora/ui/aurora_card.h"
#include "weather/bodies/ui/asteroid_catalog_view.h"
#include "weather/calendar_sources/calendar_sources_registration.h"
#include "weather/camera_cloud/camera_cloud_registration.h"
#include "weather/camera_cloud/ui/camera_cloud_map_layer_registration.h"
#include "weather/cards/photography_row_values.h"
#include "weather/cards/ports.h"
#include "weather/cards/ui/day_overview_card.h"
#include "weather/cards/ui/milky_way_card.h"
#include "weather/cards/ui/sky_event_texts.h"
#include "weather/cards/ui/sun_moon_card.h"
#include "weather/cards/ui/weather_calendar_detail.h"
#include "weather/cloud_profile/ui/cloud_profile_card.h"
#include "weather/firefall/firefall_forecast_load.h"
#include "weather/firefall/ports.h"
#include "weather/firefall/ui/firefall_body.h"
#include "weather/firefall/ui/firefall_card.h"
#include "weather/forecast/ports.h"
#include "weather/forecast/ui/afterglow_card.h"
#include "weather/forecast/ui/horizon_bodies_card.h"
#include "weather/forecast/ui/model_freshness_line.h"
#include "weather/forecast/ui/shoot_tonight_card.h"
#include "weather/forecast/ui/sky_clarity_card.h"
#include "weather/forecast/ui/sun_moon_visibility_card.h"
#include "weather/forecast/ui/weather_panel_view.h"
#include "weather/forecast/weather_model_choice.h"
#include "weather/night_sky/ui/night_sky_map_layer_registration.h"
#include "weather/range_planner/ui/weather_range_page.h"
#include "weather/space_weather/space_weather_registration.h"
#include "weather/sun_imagery/ui/flare_history_card.h"
#include "weather/sun_imagery/ui/live_sun_page.h"
#include "weather/tides/tides_registration.h"
#include "weather/ui/routes.h"

namespace orvane::weather {
namespace {

using common::widgets::featureCardPageFactory;

WeatherPanelServices panelServices() {
  // The services are a value made anew on each call, so emptying the messages below changes this
  // panel's set alone.
  WeatherPanelServices services = WeatherPanelServices::standard(nullptr);
  // The panel reads its messages where it stands.
  services.messages = {};
  return services;
}

// The nearest view at or above the context, whose messages the row speaks.
const QWidget* viewOf(const QObject* context) {
  // The walk starts at the context itself, so a context that is a widget is its own answer. A null
  // context skips the loop and gives null, as does a chain of parents without a widget.
  for (const QObject* at = context; at != nullptr; at = at->parent()) {
    if (const auto* view = qobject_cast<const QWidget*>(at)) return view;
  }
  return nullptr;
}

// The caption marks its time in UTF-16 units of a QString, while the row holds UTF-8, so both
// numbers are counted again in bytes. For "Über 21:40" the highlight starts at 5 with length 5;
// the text before it is 6 bytes long, so timeStart becomes 6 and timeLength stays 5.
common::EventRowText eventRowText(const QObject* context, const common::DayEvent& event, const base::DateTime& now) {
  const common::NextEventCaption caption = eventCaptionFor(viewOf(context), event, now);
  common::EventRowText row;
  row.text = caption.text.toStdString();
  // A negative start means the caption has no time to highlight; the row then keeps its default
  // start and length.
  if (caption.highlightStart >= 0) {
    row.timeStart = static_cast<std::size_t>(caption.text.left(caption.highlightStart).toUtf8().size());
    // The length is measured too, not copied: a narrow no-break space inside the time is one unit
    // in the caption but three bytes in the row.
    row.timeLength = static_cast<std::size_t>(caption.text.mid(caption.highlightStart, caption.highlightLength).toUtf8().size());
  }
  return row;
}

// The three sky cards the front page pins or shows in place, and the rows
// of the sky events they list.
void registerSkyCards() {
  common::skyCardEventRowPort.fill({.eventRowText = eventRowText});
  common::widgets::dayViewPanelFactory() = [] { return new DayOverviewCard; };
  common::widgets::sunMoonPanelFactory() = [] { return new SunMoonCard; };
  common::widgets::milkyWayPanelFactory() = [] { return new MilkyWayCard; };
  // The calendar badges' day detail ends with the same hourly weather as the weather calendar's.
  calendarHourlyWeatherPort.fill(
      {.buildHourlyWeatherView = [](const base::DateTime& day, const base::DateTime& today, double latitude,
                                    double longitude) -> QWidget* {
        // No parent is passed, unlike for the run note in registerForecast, so the caller has to
        // place the view in a parent or delete it.
        return new WeatherCalendarDetail({day, today, latitude, longitude});
      }});
}

void registerForecast() {
  // The stored choice is restored before the forecast factories are set, so no page made through
  // them can come ahead of it.
  restoreWeatherModelChoice();
  // The Windy section names the service's own model ids and product kinds.
  map::mapLayerForecastRunNotePort.fill(
      {.buildForecastModelRunNote = [](std::string modelId, std::string kind, QWidget* parent) -> QWidget* {
        // Only the exact kind "marine" selects the marine host; any other text, an empty one
        // included, falls to the forecast host.
        const OmMetaHost host = kind == "marine" ? OmMetaHost::marine : OmMetaHost::forecast;
        return new ModelFreshnessLine({std::move(modelId), host}, common::captionTextStyle(parent), parent);
      }});
  photographyRowValuesPort.fill({.valuesOf = &photographyRowValues});
  featureCardPageFactory("weather") = [] {
    // panelServices() is called inside the lambda, so the services are put together when the page
    // is made, not at start-up.
    return new WeatherPanelView({.timelineMode = WeatherTimelineGranularity::hourly,
                                 .initialCategory = WeatherForecastCategory::all,
                                 .embedded = false},
                                panelServices());
  };
  // The key is the whole link between a page and the code that asks for it. The compiler does not
  // check it, so a key changed here must change wherever it is looked up.
  featureCardPageFactory("shoot_tonight") = [] { return new ShootTonightCard; };
  featureCardPageFactory("sky_clarity") = [] { return new SkyClarityCard; };
  featureCardPageFactory("burning_clouds") = [] { return new AfterglowCard; };
  featureCardPageFactory("horizon_bodies") = [] { return new HorizonBodiesCard; };
  featureCardPageFactory("sun_moon_visible") = [] { return new SunMoonVisibilityCard; };
  featureCardPageFactory("cloud_profile") = [] { return new CloudProfileCard; };
  featureCardPageFactory("weather_range") = [] { return new WeatherRangePage; };
}

void registerFirefall() {
  firefallForecastPort.fill(FirefallForecastPort{.refreshFirefall = refreshFirefall,
                                                 .buildFirefallContent = buildFirefallBody});
  featureCardPageFactory("firefall") = [] { return new FirefallCard; };
}

}  // namespace

// registerWeatherModule does not call this, so the application has to make both calls to get the
// pages and their routes.
void registerWeatherAreaRoutes(platform::ui::RouteRegistry& registry) { registerWeatherRoutes(registry); }

void registerWeatherModule() {
  registerSkyCards();
  registerForecast();
  registerCameraCloudForecast();
  fillCameraCloudLegendPort();
  fillAuroraLegendPort();
  registerFirefall();
  featureCardPageFactory("active_alerts") = [] { return new ActiveWeatherAlertsCard(); };
  featureCardPageFactory("aurora") = [] { return new AuroraCard(); };
  featureCardPageFactory("asteroid_catalog") = [] { return new AsteroidCatalogView(true); };
  featureCardPageFactory("history_flare") = [] { return new FlareHistoryCard(); };
  featureCardPageFactory("live_sun") = [] { return new LiveSunPage(); };
  registerSpaceWeather();
  registerTides();
  registerCalendarSources();
}

}  // namespace orvane::weather
