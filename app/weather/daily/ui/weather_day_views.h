#pragma once

#include <QPainter>
#include <QRectF>
#include <QWidget>

#include <optional>

#include "weather/cards/weather_calendar_detail_state.h"
#include "weather/daily/core/daily_weather_record.h"

namespace orvane::weather {

// The weather calendar's drawing of a day: the cell mark (the weather code's
// icon, a cloud when only the cloud cover is known, a dim bar under forecast
// days; nothing without a record).
void paintWeatherCellMark(QPainter& painter, const QRectF& box, const DailyWeatherRecord* record);

// The selected day's details: icon, cloud cover, precipitation and the
// temperature range in the display units, ending with the day's hourly
// weather (WeatherCalendarDetail) when `hourly` names the day and place;
// "No data" without a record.
QWidget* buildWeatherDayDetails(QWidget* parent, const DailyWeatherRecord* record,
                                const std::optional<WeatherCalendarDetailConfig>& hourly = std::nullopt);

}  // namespace orvane::weather
