#include "root/startup/install_sky_weather_tabs.h"

#include "aerospace/aircraft/live_aircraft_feed.h"
#include "home/date_time/day_events/moon_up_interval.h"
#include "planning/ephemeris/ephemeris_tab_bodies.h"
#include "planning/ephemeris/sky_objects/ui/sky_objects_tab_view.h"
#include "planning/ephemeris/transit_preview/ports.h"
#include "planning/ephemeris/weather_tab/ports.h"
#include "planning/ephemeris/weather_tab/ui/weather_tab_view.h"
#include "platform/core/log.h"
#include "weather/forecast/point_forecast_service.h"

namespace orvane::root {
namespace {

using aerospace::AircraftLiveConsumer;
using aerospace::LiveAircraftFeed;

void installTransitPreviewServices() {
  planning::ephemeris::TransitPreviewServicesPort services = planning::ephemeris::transitPreviewServicesPort.get();
  services.holdAircraftFeed = [] { LiveAircraftFeed::instance().acquire(AircraftLiveConsumer::transitPreview); };
  services.releaseAircraftFeed = [] {
    LiveAircraftFeed& feed = LiveAircraftFeed::instance();
    platform::logLine(feed.holds(AircraftLiveConsumer::transitPreview) ? "removed: transitPreview"
                                                                       : "remove ignored (not held): transitPreview");
    feed.release(AircraftLiveConsumer::transitPreview);
  };
  services.listenAircraftFeed = [](std::function<void()> listener) {
    return LiveAircraftFeed::instance().addListener(std::move(listener));
  };
  planning::ephemeris::transitPreviewServicesPort.fill(std::move(services));
}

// The hours the weather tab reads, at their wall-clock times in the display
// zone, where the tab looks for the planning hour.
planning::ephemeris::TabForecast tabForecastOf(const weather::PointForecast& forecast) {
  planning::ephemeris::TabForecast tab;
  tab.hours.reserve(forecast.hours.size());
  for (const weather::ForecastHour& hour : forecast.hours) {
    planning::ephemeris::TabForecastHour row{.time = base::WallClock::of(home::selectedZoneWallClock(hour.time))};
    row.temperature = hour.temperature;
    row.dewPoint = hour.dewPoint;
    row.relativeHumidity = hour.humidity;
    row.windSpeed = hour.windSpeed;
    row.windGusts = hour.windGusts;
    row.precipitationProbability = hour.precipitationProbability;
    row.directRadiation = hour.directRadiation;
    row.cloudCover = hour.cloudTotal;
    row.cloudLow = hour.cloudLow;
    row.cloudMid = hour.cloudMid;
    row.cloudHigh = hour.cloudHigh;
    row.usAqi = hour.usAqi;
    row.pm2_5 = hour.pm2_5;
    tab.hours.push_back(row);
  }
  return tab;
}

void installWeatherTabForecast() {
  planning::ephemeris::WeatherTabForecastPort port;
  port.fetchPointForecast = [](double latitude, double longitude) -> QCoro::Task<planning::ephemeris::TabForecast> {
    co_return tabForecastOf(co_await weather::fetchPointForecast(latitude, longitude));
  };
  port.fetchArchiveHours = [](base::DateTime start, base::DateTime end, double latitude,
                              double longitude) -> QCoro::Task<planning::ephemeris::TabForecast> {
    co_return tabForecastOf(co_await weather::fetchArchiveForecast(start, end, latitude, longitude));
  };
  planning::ephemeris::weatherTabForecastPort.fill(std::move(port));
}

}  // namespace

void installSkyWeatherTabs() {
  installTransitPreviewServices();
  installWeatherTabForecast();
  planning::EphemerisTabBodies& bodies = planning::ephemerisTabBodies();
  bodies.weather = [](planning::EphemerisPageContext& page, QWidget* parent) {
    return planning::ephemeris::buildWeatherTabBody(page, parent);
  };
  bodies.skyObjects = [](planning::EphemerisPageContext& page, QWidget* parent) {
    return planning::ephemeris::buildSkyObjectsTabBody(page, parent);
  };
}

}  // namespace orvane::root
