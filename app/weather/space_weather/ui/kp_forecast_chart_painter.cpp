/*
 * Paints the chart in layers from back to front: scale lines, bars, the threshold, captions, time
 * lines, the day and night band and the time labels. Bars are placed by their index times the slot
 * width, while the lines for now and the planning time are placed by time through the geometry, so
 * the two agree only for equally spaced points. The vertical scale is the same for the grid, the
 * bars and the threshold.
 */
#include "weather/space_weather/ui/kp_forecast_chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "common/widgets/painters/canvas_painting.h"
#include "platform/ui/theme.h"
#include "weather/cards/ui/card_chart_style.h"
#include "weather/space_weather/core/kp_forecast_chart_geometry.h"
#include "weather/space_weather/core/kp_storm_colour.h"
#include "weather/space_weather/ui/kp_forecast_caption.h"

namespace orvane::weather {
namespace {

using Geometry = KpForecastChartGeometry;
// Room above the plot for the captions and below it for the band and the time labels. At a height
// of 150 px this leaves 150 - 16 - 18 = 116 px for the bars.
constexpr double kTop = 16;
constexpr double kBottomMargin = 18;
constexpr double kThresholdKp = 5;

}  // namespace

void KpForecastChartPainter::paint(QPainter& painter, QSizeF size, const QWidget* context) const {
  if (points.empty()) return;
  std::vector<std::int64_t> times;
  times.reserve(points.size());
  for (const KpPoint& point : points) times.push_back(point.time.millisecondsSinceEpoch());
  const Geometry geometry(times, size.width());
  const double left = Geometry::kLeftMargin;
  const double plotWidth = geometry.plotWidth();
  const double right = left + plotWidth;
  const double plotHeight = size.height() - kTop - kBottomMargin;
  const double bottom = kTop + plotHeight;
  const double slot = geometry.barWidth();
  // Maps Kp to y, growing downwards, with values outside 0 to 9 held at the edges. With a 116 px
  // plot, Kp 9 is at 16, Kp 5 at about 67.6 and Kp 0 at 132.
  const auto yOf = [&](double kp) { return kTop + (1 - std::clamp(kp, 0.0, 9.0) / 9) * plotHeight; };

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QFont smallFont = cardChartFont(0.6 * fontSize, 400, context);
  const QFontMetricsF smallMetrics(smallFont);
  // The time labels at the end rely on this font without setting it again, so a step in between
  // that sets another must restore it, as paintKpForecastCaption does.
  painter.setFont(smallFont);

  for (const int k : {0, 3, 6, 9}) {
    const double y = yOf(k);
    painter.setPen(QPen(gridColour, 0.6));
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    const QString text = QString::number(k);
    painter.setPen(labelColour);
    // drawText takes the baseline, so half the height is taken off and the ascent added to centre
    // the number on its line. It ends 4 px left of the plot.
    painter.drawText(QPointF(left - 4 - smallMetrics.horizontalAdvance(text),
                             y - smallMetrics.height() / 2 + smallMetrics.ascent()),
                     text);
  }

  for (std::size_t j = 0; j < points.size(); ++j) {
    const double top = yOf(points[j].kp);
    if (top >= bottom) continue;  // a value of 0 or below has no bar
    // The bar fills the middle 70 % of its slot: a slot 10 px wide has a bar from 1.5 to 8.5.
    const QRectF bar(left + static_cast<double>(j) * slot + 0.15 * slot, top, 0.7 * slot, bottom - top);
    // Limited to half of each side so that very low or narrow bars keep a valid shape; a bar 1 px
    // high gets a radius of 0.5.
    const double radius = std::min({2.0, bar.width() / 2, bar.height() / 2});
    QPainterPath path;
    path.addRoundedRect(bar, radius, radius);
    const QColor colour = QColor::fromRgba(kpStormColour(points[j].kp));
    if (points[j].observed) {
      painter.fillPath(path, colour);
    } else {
      painter.fillPath(path, platform::ui::withAlpha(colour, 0.45));
      painter.setPen(QPen(colour, 1));
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(path);
    }
  }

  const double thresholdY = yOf(kThresholdKp);
  painter.setPen(QPen(platform::ui::withAlpha(QColor::fromRgba(0xFFFDD835u), 0.9), 1, Qt::SolidLine, Qt::FlatCap));
  // Dashes of 4 px with gaps of 4 px, the last one cut at the plot's right edge.
  for (double x = left; x < right; x += 8) {
    painter.drawLine(QPointF(x, thresholdY), QPointF(std::min(x + 4, right), thresholdY));
  }

  const std::int64_t nowMs = now.millisecondsSinceEpoch();
  const bool nowInRange = geometry.contains(nowMs);
  if (!everyNthLabels && leftLabel && rightLabel) {
    // When now is outside the axis, the left caption gets the whole plot and the right one an
    // empty span, which paintKpForecastCaption declines to draw.
    const double split = nowInRange ? geometry.xOf(nowMs) : right;
    paintKpForecastCaption(painter, *leftLabel, left, split, fontSize, labelColour, context);
    paintKpForecastCaption(painter, *rightLabel, split, right, fontSize, labelColour, context);
  }

  // With a planning time set, now is only a faint line and the strong cursor below marks the
  // planning time. Without one, the strong cursor marks now.
  if (planningTime && nowInRange) {
    const double x = geometry.xOf(nowMs);
    painter.setPen(QPen(platform::ui::withAlpha(cursorColour, 0.3), 1));
    painter.drawLine(QPointF(x, kTop), QPointF(x, bottom));
  }
  const std::int64_t cursorMs = planningTime ? planningTime->millisecondsSinceEpoch() : nowMs;
  if (geometry.contains(cursorMs)) {
    const double x = geometry.xOf(cursorMs);
    painter.setPen(QPen(cursorColour, 1.6));
    painter.drawLine(QPointF(x, kTop), QPointF(x, bottom));
  }

  if (latitude && longitude && points.size() >= 2) {
    const std::int64_t half = geometry.slotMarginMs() / 2;
    common::widgets::paintDaylightGradient(
        painter, QRectF(left, bottom, plotWidth, 4),
        base::DateTime::fromMillisecondsSinceEpoch(times.back() + half, true),
        base::DateTime::fromMillisecondsSinceEpoch(times.front() - half, true), *latitude, *longitude, false);
  }

  if (timeLabel) {
    // These lists run parallel to `points`, so the index in each label from kpChartLabels also
    // finds its text. Day and text come from the same local time and cannot disagree about the
    // date.
    std::vector<int> days;
    std::vector<QString> texts;
    std::vector<double> widths;
    for (const KpPoint& point : points) {
      const base::DateTime local = point.time.toLocal();
      days.push_back(local.day());
      texts.push_back(timeLabel(local));
      widths.push_back(smallMetrics.horizontalAdvance(texts.back()));
    }
    painter.setPen(labelColour);
    for (const KpChartLabel& label : kpChartLabels(days, widths, slot, everyNthLabels)) {
      painter.drawText(QPointF(label.left, bottom + 4 + smallMetrics.ascent()), texts[label.index]);
    }
  }
  painter.restore();
}

// A field added to the painter triggers no repaint by itself until it is compared here.
bool kpChartNeedsRepaint(const KpForecastChartPainter& current, const KpForecastChartPainter& previous) {
  return current.fontSize != previous.fontSize || current.points != previous.points ||
         current.planningTime != previous.planningTime || current.labelColour != previous.labelColour;
}

}  // namespace orvane::weather
