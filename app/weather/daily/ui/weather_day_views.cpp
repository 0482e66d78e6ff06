/*
 * Shows one day of the weather calendar in two ways: as a small mark painted into a cell, and as a
 * column of widgets for the selected day. Both take a record that may be null and whose values may
 * each be missing. Its isForecast flag, set from the date when the record was merged, drives the
 * forecast marking in both.
 */
#include "weather/daily/ui/weather_day_views.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "common/l10n/view_message.h"
#include "common/settings/display_settings.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/cards/ui/calendar_day_views.h"
#include "weather/cards/ui/weather_calendar_detail.h"

namespace orvane::weather {
namespace {

// The unit setting is read on each call, so 20 degrees Celsius shows as 20° or 68° by the setting
// of that moment.
QString temperatureText(std::optional<double> celsius) {
  if (!celsius) return QStringLiteral("–");
  const bool fahrenheit = common::DisplaySettings::instance().temperatureUnit() == common::TemperatureUnit::fahrenheit;
  const double shown = fahrenheit ? *celsius * 9 / 5 + 32 : *celsius;
  return QString::fromStdString(base::roundedText(shown)) + QStringLiteral("°");
}

}  // namespace

void paintWeatherCellMark(QPainter& painter, const QRectF& box, const DailyWeatherRecord* record) {
  if (!record) return;
  const double side = std::min(box.height(), 18.0);
  const QRectF iconBox(box.center().x() - side / 2, box.top(), side, side);
  const QColor dim = platform::ui::Theme::application().colors().dimText;
  if (record->weatherCode) {
    // The weather card's icon of the code, drawn in place.
    WeatherIconView icon(*record->weatherCode, side);
    // Widgets have whole-pixel sizes, so a side of 17.4 is rounded up to 18 to avoid cutting the
    // icon.
    const int pixels = static_cast<int>(std::ceil(side));
    icon.resize(pixels, pixels);
    painter.save();
    painter.translate(iconBox.topLeft());
    // DrawChildren without DrawWindowBackground leaves the cell's own background visible. The
    // offset stays zero because the translation, unlike a QPoint, can hold fractions.
    icon.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.restore();
  } else if (record->cloudCoverMean) {
    platform::ui::paintMaterialIcon(painter, iconBox, "cloud", dim, side);
  }
  // This stands outside the branches above, so a forecast day with neither code nor cloud cover
  // still gets its bar.
  if (record->isForecast) painter.fillRect(QRectF(box.center().x() - 5, box.bottom() - 2, 10, 2), dim);
}

// The box becomes a child of `parent`, and its rows are children of the box. Without a record
// `hourly` is ignored as well.
QWidget* buildWeatherDayDetails(QWidget* parent, const DailyWeatherRecord* record,
                                const std::optional<WeatherCalendarDetailConfig>& hourly) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  if (!record) {
    layout->addWidget(dayDetailNoData(common::viewMessage(box, "calx_no_data"), box));
    return box;
  }
  if (record->weatherCode) {
    layout->addWidget(new WeatherIconView(*record->weatherCode, 40, true, box), 0, Qt::AlignHCenter);
  }
  layout->addWidget(forecastMark(record->isForecast, 40, box), 0, Qt::AlignHCenter);
  // From here on a missing value keeps its line and shows a dash, whereas a missing code drops the
  // icon altogether.
  layout->addWidget(dayDetailLine(common::viewMessage(box, "weather_cp_cloud"),
                                  record->cloudCoverMean
                                      ? QString::fromStdString(base::roundedText(*record->cloudCoverMean)) + " %"
                                      : QStringLiteral("–"),
                                  box));
  layout->addWidget(dayDetailLine(
      common::viewMessage(box, "calx_precipitation"),
      record->precipitationSum
          ? dayPrecipitationText(*record->precipitationSum, common::DisplaySettings::instance().unitSystem())
          : QStringLiteral("–"),
      box));
  layout->addWidget(dayDetailLine(common::viewMessage(box, "calx_temp_high_low"),
                                  temperatureText(record->temperatureMax) + " / " +
                                      temperatureText(record->temperatureMin),
                                  box));
  // The label follows the day's date, not the service: a past day answered by the forecast service
  // takes the "text_observed" label.
  layout->addWidget(dayDetailLine(common::viewMessage(box, record->isForecast ? "text_forecast" : "text_observed"),
                                  QStringLiteral("Open-Meteo"), box));
  if (hourly) layout->addWidget(new WeatherCalendarDetail(*hourly, nullptr, box));
  return box;
}

}  // namespace orvane::weather
