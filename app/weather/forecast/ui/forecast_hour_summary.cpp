#include "weather/forecast/ui/forecast_hour_summary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "base/number_text.h"
#include "common/format/date_formatters.h"
#include "common/format/value_formatters.h"
#include "common/settings/display_settings.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_format_context.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/forecast/weather_table_cells.h"

namespace orvane::weather {

namespace {

constexpr const char* kMissing = "--";

std::string orMissing(const std::optional<double>& value, const std::string& suffix = {}) {
  return value ? base::roundedText(*value) + suffix : kMissing;
}

}  // namespace

std::string forecastHourSummaryText(const common::FormatContext& format, common::WindSpeedUnit windUnit,
                                    const std::optional<PointForecast>& forecast,
                                    std::optional<std::size_t> nearestIndex,
                                    const std::optional<base::DateTime>& rangeStart,
                                    const std::optional<base::DateTime>& rangeEnd, bool daily) {
  if (!forecast) return {};
  if (rangeStart && rangeEnd && rangeEnd->isAfter(*rangeStart)) {
    std::optional<double> low, high;
    double cloud = 0;
    int count = 0;
    for (const ForecastHour& hour : forecast->hours) {
      if (hour.localTime.isBefore(*rangeStart) || hour.localTime.isAfter(*rangeEnd)) continue;
      if (hour.temperature) {
        low = std::min(low.value_or(*hour.temperature), *hour.temperature);
        high = std::max(high.value_or(*hour.temperature), *hour.temperature);
      }
      cloud += hour.cloudTotal;
      ++count;
    }
    std::string text = common::formatClockTime(format, *rangeStart) + "–" + common::formatClockTime(format, *rangeEnd);
    text += " · " + orMissing(low, "°") + " / " + orMissing(high, "°");
    text += " · " + (count > 0 ? base::roundedText(cloud / count) + "%" : std::string(kMissing));
    return text;
  }
  if (!nearestIndex || *nearestIndex >= forecast->hours.size()) return {};
  const ForecastHour& hour = forecast->hours[*nearestIndex];
  const std::string wind = hour.windSpeed ? common::formatWindSpeed(windUnit, *hour.windSpeed) : kMissing;
  if (daily) {
    return common::formatMonthDay(format, hour.localTime) + " · " +
           orMissing(hour.variables.value("temperature_2m_max"), "°") + " / " +
           orMissing(hour.variables.value("temperature_2m_min"), "°") + " · " + wind;
  }
  std::string text = common::formatClockTime(format, hour.localTime);
  text += " · " + orMissing(hour.temperature, "°");
  text += " · " + wind;
  text += " · AQI " + (hour.usAqi ? std::to_string(*hour.usAqi) : std::string(kMissing));
  return text;
}

ForecastHourSummary::ForecastHourSummary(QWidget* parent) : QWidget(parent) {
  setObjectName("forecastHourSummary");
  setFixedHeight(34);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  icon_ = new QLabel(this);
  icon_->setFixedSize(18, 18);
  row->addWidget(icon_);
  text_ = common::themedLabel({}, this, 0.85, 600, {}, false);
  row->addWidget(text_, 1);
}

void ForecastHourSummary::setSummary(const std::optional<PointForecast>& forecast,
                                     std::optional<std::size_t> nearestIndex,
                                     const std::optional<base::DateTime>& rangeStart,
                                     const std::optional<base::DateTime>& rangeEnd, bool daily) {
  const std::string text = forecastHourSummaryText(common::viewFormatContext(this),
                                                   common::DisplaySettings::instance().windSpeedUnit(), forecast,
                                                   nearestIndex, rangeStart, rangeEnd, daily);
  text_->setText(QString::fromStdString(text));
  icon_->clear();
  if (forecast && nearestIndex && *nearestIndex < forecast->hours.size()) {
    const WeatherTableCell cell = weatherCodeCell(forecast->hours[*nearestIndex], common::currentPalette());
    if (cell.icon && cell.color) {
      icon_->setPixmap(platform::ui::materialIconPixmap(cell.icon->c_str(), QColor::fromRgba(*cell.color), 18,
                                                        devicePixelRatioF()));
    }
  }
}

QString ForecastHourSummary::text() const { return text_->text(); }

}  // namespace orvane::weather
