/*
 * Draws the small bars and gauges of a table cell, each showing a forecast value as a share of a
 * full scale. The fill and colour functions find a bar's field and scale by its index, and
 * drawValueBars calls such functions for each bar it draws. Cloud cover goes through GaugeRows
 * instead, which carries a running y from row to row, so the order of its calls is the order on
 * screen. Outline colours are read from the current palette while drawing.
 */
#include "weather/forecast/ui/weather_cell_bars.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "weather/forecast/core/weather_cell_gauges.h"
#include "weather/forecast/weather_table_cells.h"

namespace orvane::weather {

namespace {

QColor borderAt(double opacity) {
  QColor colour = common::toQColor(common::currentPalette().border);
  colour.setAlphaF(static_cast<float>(opacity));
  return colour;
}

// Pairs a field of the hour, held as a member pointer so that one piece of code can read them all,
// with the value that fills its bar.
struct BarScale {
  std::optional<double> ForecastHour::*value;
  double full;
};

constexpr std::array<BarScale, 3> kAirQuality{
    {{&ForecastHour::pm2_5, 75}, {&ForecastHour::pm10, 150}, {&ForecastHour::dust, 250}}};
constexpr std::array<BarScale, 3> kPrecipitation{
    {{&ForecastHour::rain, 8}, {&ForecastHour::showers, 8}, {&ForecastHour::snowfall, 3}}};

// An index outside the table gives null, which the callers turn into no fill or an invalid colour.
const BarScale* scaleAt(const std::array<BarScale, 3>& scales, int i) {
  return i >= 0 && i < static_cast<int>(scales.size()) ? &scales[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

void drawValueBars(QPainter& painter, QSizeF size, int count, const std::function<std::optional<double>(int)>& fillOf,
                   const std::function<QColor(int)>& colourOf) {
  if (count < 1) return;
  const double bottom = size.height() - 3;
  // Width left for each bar after the gaps and both margins: 48 px and 3 bars give (48 - 4 - 8) /
  // 3 = 12, with bars at x 4, 18 and 32 and the last ending at 44.
  const double f = (size.width() - 2.0 * (count - 1) - 8) / count;
  const QPen track(borderAt(0.72), 0.8);
  for (int j = 0; j < count; ++j) {
    const double x = 4 + j * (f + 2);
    painter.setPen(track);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(x, 7), QPointF(x + f, bottom)));
    const std::optional<double> r = fillOf(j);
    // The track is already drawn, and colourOf is not asked for a bar without a fill.
    if (!r) continue;
    painter.fillRect(QRectF(QPointF(x, bottom - *r * (bottom - 7)), QPointF(x + f, bottom)), colourOf(j));
  }
}

std::optional<double> airQualityBarFill(const ForecastHour& hour, int i) {
  const BarScale* scale = scaleAt(kAirQuality, i);
  return scale ? barFraction(hour.*(scale->value), scale->full) : std::nullopt;
}

QColor airQualityBarColour(const ForecastHour& hour, int i) {
  const BarScale* scale = scaleAt(kAirQuality, i);
  if (!scale || !(hour.*(scale->value))) return QColor();
  // Whole percent of the full scale, capped at 100: PM2.5 of 30 is 30 / 75, a severity of 40, and
  // 90 gives 100.
  const double severity = std::clamp(std::round(*(hour.*(scale->value)) / scale->full * 100), 0.0, 100.0);
  return QColor::fromRgba(riskColour(severity));
}

std::optional<double> precipitationBarFill(const ForecastHour& hour, int i) {
  const BarScale* scale = scaleAt(kPrecipitation, i);
  return scale ? barFraction(hour.*(scale->value), scale->full) : std::nullopt;
}

QColor precipitationBarColour(int i) {
  static const std::array<QColor, 3> colours{QColor(0x29, 0x79, 0xFF), QColor(0x00, 0x96, 0x88),
                                             QColor(0x81, 0xD4, 0xFA)};
  return i >= 0 && i < 3 ? colours[static_cast<std::size_t>(i)] : QColor();
}

void GaugeRows::drawGaugeRow(std::optional<double> value, double h, const QColor& colour) {
  painter_.setPen(QPen(borderAt(0.86), 1));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRectF(x0_, y_, width_, h));
  if (value && !std::isnan(*value) && std::clamp(*value, 0.0, 100.0) > 0) {
    const double gap = 0.01 * width_;
    // Ten cells and nine gaps span the row exactly: width 100 gives gaps of 1 and cells of 9.1.
    const double cell = (width_ - 9 * gap) / 10;
    for (int j = 0; j < 10; ++j) {
      const double fill = cloudSegmentFill(*value, j);
      if (fill > 0) painter_.fillRect(QRectF(x0_ + j * (cell + gap), y_, fill * cell, h), colour);
    }
  }
  // Stands outside the condition so that a row without a value still takes its place and the rows
  // below don't move up.
  y_ += h;
}

void drawCloudCoverRows(QPainter& painter, QSizeF size, const ForecastHour& hour) {
  const double g = size.height() - 10;
  const double gapBig = 0.15 * g;
  const double gapSmall = 0.05 * g;
  // The rows take 3 + 2 + 2 + 2 = 9 units. At height 60, g is 50 and the gaps take 7.5 and twice
  // 2.5, leaving 37.5 / 9, about 4.17, a unit; the last row ends at y 57, 3 above the bottom.
  const double u = (g - 2 * gapSmall - gapBig) / 9;
  GaugeRows rows(painter, size.width());
  rows.drawGaugeRow(hour.cloudTotal, 3 * u, QColor(0xB4, 0xC5, 0xC8));
  rows.skip(gapBig);
  rows.drawGaugeRow(hour.cloudHigh, 2 * u, QColor(0x8F, 0xAA, 0xC2));
  rows.skip(gapSmall);
  rows.drawGaugeRow(hour.cloudMid, 2 * u, QColor(0xA8, 0xD7, 0xBE));
  rows.skip(gapSmall);
  rows.drawGaugeRow(hour.cloudLow, 2 * u, QColor(0xDD, 0xE6, 0xEA));
}

}  // namespace orvane::weather
