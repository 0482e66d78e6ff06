#pragma once

#include <memory>

#include "common/widgets/cards/calendar_data_source.h"
#include "weather/daily/core/daily_weather_record.h"
#include "weather/space_weather/geomagnetic_activity_store.h"

namespace orvane::weather {

// One calendar day's geomagnetic record.
struct AuroraCalendarDay : common::CalendarDayData {
  explicit AuroraCalendarDay(GeomagneticDay record) : day(std::move(record)) {}
  GeomagneticDay day;
};

// One calendar day's weather record.
struct WeatherCalendarCell : common::CalendarDayData {
  explicit WeatherCalendarCell(DailyWeatherRecord value) : record(value) {}
  DailyWeatherRecord record;
};

// The calendar's aurora mode over the geomagnetic activity store. A load
// refreshes the live products, loads the archive years of the days more than
// 30 days before today and then one GFZ span over the days that still have
// no record; the cells are the store's days (a calendar date read as that UTC
// day). Used on the UI loop.
std::shared_ptr<common::CalendarDataSource> makeAuroraCalendarSource(
    GeomagneticActivityStore& store = GeomagneticActivityStore::instance());

// The calendar's weather mode over the Open-Meteo daily series
// (dailyWeatherCells with today's local midnight as the reference).
std::shared_ptr<common::CalendarDataSource> makeWeatherCalendarSource();

}  // namespace orvane::weather
