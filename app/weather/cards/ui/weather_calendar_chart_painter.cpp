#include "weather/cards/ui/weather_calendar_chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cstdio>

#include "common/widgets/painters/canvas_painting.h"
#include "platform/ui/theme.h"
#include "weather/cards/ui/card_chart_style.h"

namespace orvane::weather {
namespace {

constexpr double kStripGap = 4;
constexpr double kStripHeight = 16;
constexpr double kLabelRoom = 14;
constexpr double kLabelSize = 9;

double clampedCover(double percent) { return std::clamp(percent, 0.0, 100.0); }

QString twoDigitHour(int hour) {
  std::array<char, 4> text{};
  std::snprintf(text.data(), text.size(), "%02d", hour);
  return QString::fromLatin1(text.data());
}

}  // namespace

void paintCloudColumn(QPainter& painter, const QRectF& box, const WeatherCalendarHour& hour) {
  if (!hour.cloudCover) return;
  const double cover = clampedCover(*hour.cloudCover);
  if (cover <= 0) return;
  const double column = box.height() * cover / 100;
  struct Layer {
    double cover;
    QColor colour;
  };
  std::vector<Layer> layers;
  const auto add = [&](const std::optional<double>& value, QRgb rgb, double opacity) {
    if (value && *value > 0) layers.push_back({clampedCover(*value), platform::ui::withAlpha(QColor::fromRgb(rgb), opacity)});
  };
  add(hour.cloudCoverLow, 0xDDE6EA, 1.0);
  add(hour.cloudCoverMid, 0xA8D7BE, 0.82);
  add(hour.cloudCoverHigh, 0x8FAAC2, 0.72);
  if (layers.empty()) {
    painter.fillRect(QRectF(box.left(), box.bottom() - column, box.width(), column),
                     platform::ui::withAlpha(QColor::fromRgb(0xB4C5C8), 0.78));
    return;
  }
  double sum = 0;
  for (const Layer& layer : layers) sum += layer.cover;
  double bottom = box.bottom();
  for (const Layer& layer : layers) {
    const double band = column * layer.cover / sum;
    painter.fillRect(QRectF(box.left(), bottom - band, box.width(), band), layer.colour);
    bottom -= band;
  }
}

void WeatherCalendarChartPainter::paint(QPainter& painter, QSizeF size, const QWidget* context) const {
  const double width = size.width();
  const double height = size.height();
  if (hours.empty() || width <= 0 || height <= 0) return;
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(context).colors();
  const double area = std::max(1.0, height - kLabelRoom - kStripHeight - kStripGap);
  const double column = width / static_cast<double>(hours.size());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath panel;
  panel.addRoundedRect(QRectF(0, 0, width, height), 6, 6);
  painter.fillPath(panel, colours.surfaceAlt);

  painter.save();
  painter.setClipRect(QRectF(0, 0, width, area));
  for (std::size_t j = 0; j < hours.size(); ++j) {
    const double x0 = static_cast<double>(j) * column;
    // Half a pixel more, so that neighbouring columns leave no seam.
    const QRectF box(x0, 0, column + 0.5, area);
    paintCloudColumn(painter, box, hours[j]);
    if (hours[j].precipitation && *hours[j].precipitation > 0) {
      painter.fillRect(QRectF(x0, 0, column + 0.5, 3), QColor::fromRgb(0x4F9DFF));
    }
  }
  painter.restore();

  const int steps = std::max(24, 4 * static_cast<int>(hours.size()));
  common::paintDaylightGradient(painter, QRectF(0, area + kStripGap, width, kStripHeight),
                                hours.back().time.add(base::Duration::hours(1)), hours.front().time, latitude,
                                longitude, false, steps);

  QFont font = cardChartFont(kLabelSize, 400, context);
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  painter.setPen(colours.dimText);
  std::optional<double> lastRight;
  for (std::size_t j = 0; j < hours.size(); ++j) {
    const QString text = twoDigitHour(hours[j].localTime.hour());
    const double textWidth = metrics.horizontalAdvance(text);
    const double x = std::clamp(static_cast<double>(j) * column + column / 2 - textWidth / 2, 0.0,
                                std::max(0.0, width - textWidth));
    if (lastRight && x < *lastRight + 4) continue;
    // Line height 1.0: the text box is the font size high.
    painter.drawText(QRectF(x, area + 21, textWidth, kLabelSize), Qt::AlignLeft | Qt::AlignVCenter, text);
    lastRight = x + textWidth;
  }

  painter.setPen(QPen(cardGridColour(context), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(panel);
  painter.restore();
}

bool WeatherCalendarChartPainter::shouldRepaint(const WeatherCalendarChartPainter& old) const {
  return latitude != old.latitude || longitude != old.longitude || hours != old.hours;
}

}  // namespace orvane::weather
