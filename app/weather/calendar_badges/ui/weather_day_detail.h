#pragma once

#include <QString>
#include <QWidget>

#include "base/date_time.h"
#include "common/l10n/app_localizations.h"
#include "weather/cards/calendar/calendar_day_extra.h"

namespace orvane::weather {

// The weather block of the sky calendar's day detail: the weather icon (40),
// the cloud-level badge and the observed/forecast row; then the lines of the
// cloud cover, the precipitation (when known) and the high and low
// temperatures (when both are known), and the hourly weather of the day at
// the place. A day without a weather record or without cloud cover shows the
// detail's "calx_no_data" text. Texts come from the cards messages above
// `context`, which also parents the block.
QWidget* buildWeatherDayDetail(QWidget* context, const base::DateTime& day, const weather::CalendarDayExtra* record,
                               const base::DateTime& today, double latitude, double longitude);

// The status row of a day's values, semi-bold at 0.85 of the body size:
// observed data with a check-circle outline and "text_observed" in #4ED47A,
// forecast data with a clock and "text_forecast" in the dim text colour.
QWidget* forecastStatusRow(QWidget* context, bool forecast);

// The name of a cloud level: 3 "text_clear", 2 "text_partly_cloudy", 1
// "text_cloudy", any other "text_overcast".
QString cloudCategoryLabel(const common::AppLocalizations& cards, int level);

}  // namespace orvane::weather
