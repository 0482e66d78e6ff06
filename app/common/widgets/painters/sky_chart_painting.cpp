#include "common/widgets/painters/sky_chart_painting.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "astronomy/sky/galactic_equator_tilt.h"
#include "astronomy/sky/milky_way_night_events.h"
#include "common/context/planning_dates.h"
#include "common/context/sky_body_positions.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/sky/sky_gradient.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/painters/core/sky_chart_geometry.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {

constexpr std::size_t kCorePoint = 5;  // the arc point at galactic longitude 0
constexpr double kArcDotSpacing = 10;
constexpr double kArcHorizon = -6;
constexpr double kDarkSky = -18;
constexpr double kMarkerFontSize = 16;

QColor skyColor(double altitude) { return QColor::fromRgba(skyColorForSunAltitude(altitude)); }

QColor lerp(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgba(lerpColorLinear(a.rgba(), b.rgba(), t));
}

// The instant a chart marks: `date` at the positions' display-zone time of day.
base::DateTime chartMarkerTime(const SkyBodyPositions& positions, const base::DateTime& date) {
  const base::DateTime wall = planningWallClock(positions.time());
  return base::DateTime::local(date.year(), date.month(), date.day(), wall.hour(), wall.minute(), wall.second(),
                               wall.millisecond());
}

// The clock time of a marker centred on x, kept whole inside the chart, its
// bottom 8 px above `bottom`.
void paintMarkerClock(QPainter& painter, const QWidget* context, double width, double x, double bottom,
                      const base::DateTime& marked) {
  const QFont font = chartFont(context, kMarkerFontSize);
  const QFontMetricsF metrics(font);
  const QString label = QString::fromStdString(formatClockTime(formatContextOf(context), marked));
  const double w = metrics.horizontalAdvance(label);
  const double left = x - w / 2 < 0 ? 0 : std::min(x - w / 2, width - w);
  painter.setFont(font);
  painter.setPen(platform::ui::Theme::of(context).colors().accent);
  painter.drawText(QPointF(left, bottom - 8 - metrics.descent()), label);
}

}  // namespace

QFont chartFont(const QWidget* context, double pixelSize, int weight) {
  QFont font = platform::ui::Theme::of(context).font(1.0, weight);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize * textScaleOf(context)))));
  return font;
}

void paintSkyBand(QPainter& painter, const QRectF& rect, std::vector<std::pair<double, double>> stops) {
  if (stops.empty() || rect.width() <= 0) return;
  std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const QColor first = skyColor(stops.front().second);
  const QColor last = skyColor(stops.back().second);
  painter.save();
  painter.setPen(Qt::NoPen);
  const double r = rect.height() / 2;
  painter.setBrush(first);
  painter.drawEllipse(QPointF(rect.left(), rect.center().y()), r, r);
  painter.setBrush(last);
  painter.drawEllipse(QPointF(rect.right(), rect.center().y()), r, r);
  QLinearGradient gradient(rect.left(), 0, rect.right(), 0);
  for (const auto& [position, altitude] : stops) gradient.setColorAt(std::clamp(position, 0.0, 1.0), skyColor(altitude));
  painter.setBrush(gradient);
  painter.drawRect(rect);
  painter.restore();
}

void paintChartDots(QPainter& painter, const std::vector<QPointF>& points, double radius, const QColor& color) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  for (const QPointF& p : points) painter.drawEllipse(p, radius, radius);
  painter.restore();
}

void paintCoreShape(QPainter& painter, double x, const std::vector<astro::sky::SkyArcPoint>& arcPoints,
                    const QColor& inner, const QColor& outer) {
  if (arcPoints.size() <= kCorePoint + 1) return;
  const double c = chartAltitudeY(arcPoints[kCorePoint].altitude);
  const double tilt =
      astro::sky::galacticEquatorTilt(arcPoints[kCorePoint], arcPoints[kCorePoint - 1], arcPoints[kCorePoint + 1]);
  painter.save();
  painter.translate(x, c);
  painter.rotate(-tilt);
  painter.setPen(Qt::NoPen);
  for (std::size_t j = 0; j < arcPoints.size(); ++j) {
    if (arcPoints[j].altitude <= kArcHorizon) continue;
    const double k = j <= kCorePoint ? static_cast<double>(j) : static_cast<double>(arcPoints.size() - j);
    painter.setBrush(lerp(inner, outer, (5 - k) / 5));
    painter.drawEllipse(QPointF(kArcDotSpacing * (static_cast<double>(j) - kCorePoint), 0), k + 1, k + 1);
  }
  painter.restore();
}

bool paintChartTimeMarker(QPainter& painter, const QWidget* context, double width, const QRectF& band,
                          const SkyBodyPositions& positions, const base::DateTime& date,
                          const std::function<std::optional<double>(double)>& xOf, bool drawCore) {
  const base::DateTime marked = chartMarkerTime(positions, date);
  const std::optional<double> at = xOf(dayFractionOf(marked));
  if (!at) return false;
  const double u = *at;
  const auto& colors = platform::ui::Theme::of(context).colors();
  const ThemePalette& palette = currentPalette();

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.text, 1));
  painter.drawLine(QPointF(u, band.top()), QPointF(u, band.bottom()));
  QPainterPath pointer;
  pointer.moveTo(u, band.top() - 2);
  pointer.lineTo(u - 5, band.top() - 8);
  pointer.lineTo(u + 5, band.top() - 8);
  pointer.closeSubpath();
  painter.fillPath(pointer, colors.text);

  paintMarkerClock(painter, context, width, u, band.top(), marked);

  const astro::sky::SkyBodyNumbers& bodies = positions.numbers();
  if (bodies.sunAltitude >= 0) {
    paintChartDots(painter, {QPointF(u, chartAltitudeY(bodies.sunAltitude))}, 5, toQColor(palette.sun));
  }
  if (bodies.moonAltitude >= 0) {
    paintChartDots(painter, {QPointF(u, chartAltitudeY(bodies.moonAltitude))}, 5, toQColor(palette.moon));
  }
  if (drawCore && bodies.sunAltitude <= kDarkSky && bodies.coreAltitude > kArcHorizon) {
    const std::vector<astro::sky::SkyArcPoint> arc =
        astro::sky::milkyWayCoreArcPoints(positions.time().millisecondsSinceEpoch(),
                                          timeZoneOffsetHours(positions.time()), positions.latitude(),
                                          positions.longitude());
    const double c = chartAltitudeY(arc[kCorePoint].altitude);
    painter.setPen(QPen(colors.text, 1));
    painter.drawLine(QPointF(u, c + 1), QPointF(u, kChartBandTop));
    paintCoreShape(painter, u, arc, QColor::fromRgba(0x9944FF44u), QColor::fromRgba(0x99AEAA44u));
  }
  painter.restore();
  return true;
}

void paintDaytimeTimeMarker(QPainter& painter, const QWidget* context, double width, double bandTop,
                            const SkyBodyPositions& positions, const base::DateTime& date,
                            const std::function<double(double)>& xOf) {
  const base::DateTime marked = chartMarkerTime(positions, date);
  const double x = xOf(dayFractionOf(marked));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath pointer;
  pointer.moveTo(x, bandTop - 2);
  pointer.lineTo(x - 5, bandTop - 8);
  pointer.lineTo(x + 5, bandTop - 8);
  pointer.closeSubpath();
  painter.fillPath(pointer, platform::ui::Theme::of(context).colors().text);
  paintMarkerClock(painter, context, width, x, bandTop, marked);
  painter.restore();
}

}  // namespace orvane::common::widgets
