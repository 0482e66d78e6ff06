#include "root/startup/weather_to_planning.h"

#include <QDateTime>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "home/date_time/day_events/moon_up_interval.h"
#include "planning/eclipse_planner/core/eclipse_sky_condition.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/ports.h"
#include "planning/ephemeris/weather_tab/ports.h"
#include "planning/summits/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "weather/forecast/point_forecast_service.h"
#include "weather/forecast/sight_line_passes.h"
#include "weather/forecast/ui/cross_section_sheet.h"
#include "weather/forecast/ui/weather_timeline.h"
#include "weather/tides/tide_search_page_state.h"
#include "weather/tides/ui/tide_model_card.h"
#include "weather/tides/ui/tide_search_panel.h"
#include "weather/tides/ui/tide_station_card.h"

namespace orvane::root {
namespace {

// ---- The ephemeris page's tools -------------------------------------------

weather::WeatherForecastCategory categoryOf(planning::WeatherForecastInitialCategory section) {
  switch (section) {
    case planning::WeatherForecastInitialCategory::all: return weather::WeatherForecastCategory::all;
    case planning::WeatherForecastInitialCategory::basic: return weather::WeatherForecastCategory::basic;
    case planning::WeatherForecastInitialCategory::photography: return weather::WeatherForecastCategory::photography;
    case planning::WeatherForecastInitialCategory::airQuality: return weather::WeatherForecastCategory::airQuality;
  }
  return weather::WeatherForecastCategory::all;
}

// The weather and tide tools, and the tide search's results for its header.
void connectEphemerisTools() {
  // The weather timeline opens on the tile's category and the tool's range.
  planning::ephemerisToolView(planning::EmbedKind::weatherForecast) = [](const planning::EmbedArguments& arguments,
                                                                         QWidget* parent) {
    return weather::buildWeatherTimeline(categoryOf(arguments.weatherSection), arguments.weatherStart,
                                         arguments.weatherEnd, parent);
  };
  planning::ephemerisToolView(planning::EmbedKind::tideStation) = [](const planning::EmbedArguments&,
                                                                     QWidget* parent) -> QWidget* {
    return new weather::TideStationCard(true, parent);
  };
  planning::ephemerisToolView(planning::EmbedKind::tideModel) = [](const planning::EmbedArguments&,
                                                                   QWidget* parent) -> QWidget* {
    return new weather::TideModelCard(true, parent);
  };
  planning::ephemerisToolView(planning::EmbedKind::tideSearch) = [](const planning::EmbedArguments&,
                                                                    QWidget* parent) {
    return weather::buildTideSearchPanel(planning::EphemerisSlots::instance().toolExpansion, parent);
  };
  weather::TideSearchSession& session = weather::tideSearchSession();
  planning::EmbeddedResultList results{
      .searched = [] { return weather::tideSearchSession().searched; },
      .count = [] { return static_cast<int>(weather::tideSearchSession().hits.size()); },
      .selected = [] { return weather::tideSearchSession().selectedIndex; },
      .select = [](int index) { weather::tideSearchSession().selectHit(index); },
      .changes = &session,
  };
  planning::ephemerisTideSearchResultsPort.fill({.tideSearchResults = std::move(results)});
}

// ---- The ephemeris page's weather tab --------------------------------------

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

void connectWeatherTab() {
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

// ---- The cloud-sea card's sight-line rating --------------------------------

// What the sight-line rating saw: the clouds along the event's azimuth.
struct SightLineDetail : planning::CloudSeaHorizonDetail {
  explicit SightLineDetail(weather::CloudCrossSection s) : section(std::move(s)) {}
  weather::CloudCrossSection section;
};

// A summit's sunrise or sunset as the sight-line rating takes it: the place's
// wall clock (read like the profiles' hours) and the nearest hour's clouds;
// visibility and aerosols are not in the cloud-sea forecast.
weather::HorizonEvent horizonEventOf(const planning::BodyRiseSetEvent& event) {
  const base::WallClock& w = event.localTime;
  weather::HorizonEvent result;
  result.body = weather::SkyBody::sun;
  result.direction = event.kind == planning::RiseSetKind::rise ? weather::RiseSet::rise : weather::RiseSet::set;
  result.localTime = base::DateTime::local(w.year, w.month, w.day, w.hour, w.minute, w.second);
  result.azimuth = event.azimuth;
  result.nearestHour.localTime = result.localTime;
  result.nearestHour.time = base::DateTime::fromMicrosecondsSinceEpoch(event.weather.time.microsecondsSinceEpoch(), true);
  result.nearestHour.cloudLow = event.weather.lowCloudPct;
  result.nearestHour.cloudMid = event.weather.midCloudPct;
  result.nearestHour.cloudHigh = event.weather.highCloudPct;
  result.nearestHour.cloudTotal = event.weather.cloudCoverPct;
  return result;
}

QCoro::Task<std::vector<planning::CloudSeaSunRating>> rateSunEventLight(std::vector<planning::BodyRiseSetEvent> events,
                                                                        bool force, double latitude,
                                                                        double longitude) {
  std::vector<weather::HorizonEvent> horizon;
  horizon.reserve(events.size());
  for (const planning::BodyRiseSetEvent& event : events) horizon.push_back(horizonEventOf(event));
  std::vector<planning::CloudSeaSunRating> ratings;
  for (weather::SightEventAssessment& judged :
       co_await weather::assessSightEvents(std::move(horizon), force, latitude, longitude)) {
    ratings.push_back({judged.score, judged.section ? std::make_shared<const SightLineDetail>(std::move(*judged.section))
                                                    : planning::CloudSeaHorizonDetailHandle{}});
  }
  co_return ratings;
}

void connectCloudSeaLight() {
  planning::cloudSeaHorizonLightPort.fill({
      .rateSunEventLight = &rateSunEventLight,
      .showHorizonDetailSheet =
          [](const QWidget* context, planning::CloudSeaHorizonDetailHandle detail, QString hint, QString title) {
            const auto* seen = dynamic_cast<const SightLineDetail*>(detail.get());
            if (!seen || !context) return;
            platform::runDetached(weather::showCrossSectionSheet(context, seen->section, std::move(hint),
                                                                  std::move(title)));
          },
  });
}

// ---- The eclipse table's sky -----------------------------------------------

// The atmosphere of the place's forecast hour nearest to the time (ms).
// The table works on without it, so every failure ends in none.
QCoro::Task<std::optional<planning::AtmosphereEstimate>> forecastAtmosphereAt(std::int64_t timeMs, double latitude,
                                                                              double longitude) {
  try {
    const weather::PointForecast forecast = co_await weather::fetchPointForecast(latitude, longitude);
    const weather::ForecastHours& hours = forecast.hours;
    std::vector<std::int64_t> times;
    times.reserve(hours.size());
    for (const weather::ForecastHour& hour : hours) times.push_back(hour.time.millisecondsSinceEpoch());
    const auto best = planning::nearestForecastHour(times, timeMs);
    if (!best) co_return std::nullopt;
    const weather::ForecastHour& hour = hours[*best];
    co_return planning::atmosphereFromForecastHour(hour.aerosolOpticalDepth, hour.humidity, hour.visibilityKm,
                                                   hour.cloudHigh, hour.cloudLow, hour.cloudMid);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[eclipse] forecast atmosphere unavailable: ") + error.what());
  }
  co_return std::nullopt;
}

}  // namespace

void connectWeatherToPlanning() {
  connectEphemerisTools();
  connectWeatherTab();
  connectCloudSeaLight();
  planning::eclipseForecastHooksPort.fill({.fetchAtmosphereEstimate = forecastAtmosphereAt});
}

}  // namespace orvane::root
