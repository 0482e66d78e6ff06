/*
 * Draws the day altitude chart from back to front: grid, body curves, centre line, then the
 * markers with their labels. Each curve is sampled across the strip window around centreTime,
 * mapped to pixels by chartAltitudeY() and split at the horizon into a solid and a dashed part.
 * The markers take the current positions instead of the samples, except the followed target, which
 * is asked for its position at centreTime. The Sun's label has to be placed first, because the
 * target or core label must keep clear of it. The fade field scales the opacity of everything
 * drawn.
 */
#include "home/date_time/readouts/ui/day_altitude_chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "home/date_time/readouts/position_readouts.h"
#include "home/date_time/strip/core/altitude_chart_geometry.h"
#include "home/date_time/strip/core/strip_window.h"

namespace orvane::home {

namespace {

// 72 intervals need 73 samples, since both ends of the window are drawn; on a 360 px wide chart
// they lie 5 px apart.
constexpr int kCurveIntervals = 72;
const QColor kTargetColour = QColor::fromRgb(0xFFD84D);

QColor withOpacity(QColor colour, double opacity) {
  // Scales the colour's own alpha instead of replacing it, so a translucent theme colour stays
  // translucent: alpha 0.5 at opacity 0.45 gives about 0.225.
  colour.setAlphaF(static_cast<float>(std::clamp(colour.alphaF() * opacity, 0.0, 1.0)));
  return colour;
}

QPainterPath pathOf(const std::vector<std::vector<ChartPoint>>& contours) {
  QPainterPath path;
  for (const std::vector<ChartPoint>& contour : contours) {
    // Calling front() on an empty contour would be undefined. Each contour starts with its own
    // moveTo, so no line joins it to the one before.
    if (contour.empty()) continue;
    path.moveTo(contour.front().x, contour.front().y);
    for (std::size_t i = 1; i < contour.size(); ++i) path.lineTo(contour[i].x, contour[i].y);
  }
  return path;
}

void paintCurve(QPainter& painter, const std::vector<std::optional<ChartPoint>>& points, double horizonY,
                const QColor& colour, double width, double fade) {
  const HorizonSplit split = splitAtHorizon(points, horizonY);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(withOpacity(colour, fade), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(pathOf(split.above));
  std::vector<std::vector<ChartPoint>> dashes;
  for (const std::vector<ChartPoint>& contour : split.below) {
    for (std::vector<ChartPoint>& dash : dashContour(contour, 4, 7)) dashes.push_back(std::move(dash));
  }
  // Flat caps keep each dash at its own length; the round caps above would add half the pen width
  // at both ends and narrow the gaps.
  painter.setPen(QPen(withOpacity(colour, 0.45 * fade), width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  painter.drawPath(pathOf(dashes));
}

// A marker at the centre line with its label beside it; returns the label's rectangle.
QRectF paintMarker(QPainter& painter, double centreX, double height, const HorizontalPosition& position,
                   const QColor& colour, double opacity, double fontSize, bool labelLeft,
                   const std::optional<QRectF>& avoid) {
  const double y = chartAltitudeY(position.altitude, height);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(colour, opacity));
  painter.drawEllipse(QPointF(centreX, y), 6, 6);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(withOpacity(Qt::white, opacity), 2));
  painter.drawEllipse(QPointF(centreX, y), 6, 6);

  QFont font;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize))));
  font.setWeight(QFont::DemiBold);
  const QFontMetricsF metrics(font);
  const QString text = QString::fromStdString(readoutText(position.altitude, position.azimuth));
  const double w = metrics.horizontalAdvance(text);
  const double h = metrics.height();
  // The label starts 10 px from the centre, past the dot's 6 px radius. On the left its own width
  // comes off too: centre 180 and width 90 give a label from 80 to 170.
  ChartRect label{labelLeft ? centreX - 10 - w : centreX + 10, y - h / 2, w, h};
  if (avoid) {
    label = placeLabelClear(label, ChartRect{avoid->left(), avoid->top(), avoid->width(), avoid->height()});
  }
  const QRectF rect(label.left, label.top, label.width, label.height);
  painter.setFont(font);
  painter.setPen(withOpacity(colour, opacity));
  painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
  return rect;
}

}  // namespace

// NaN needs its own test, since NaN >= 0 is false and would read as below the horizon.
double markerOpacity(double altitude) { return std::isnan(altitude) || altitude >= 0 ? 1 : 0.45; }

// The core marker comes in as the sky darkens: the Sun at -9 gives 0.5, at -18 or lower 1, and on
// or above the horizon 0.
double coreMarkerOpacity(double sunAltitude) { return std::clamp(sunAltitude / -18, 0.0, 1.0); }

void DayAltitudeChartPainter::paint(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  const double h = size.height();
  // Returning before save() keeps the painter's saved states balanced when there is no room to
  // draw.
  if (w <= 0 || h - 8 <= 0) return;
  const common::ThemePalette& palette = common::currentPalette();
  const QColor text = common::toQColor(palette.text);
  const double horizonY = chartAltitudeY(0, h);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  for (const double altitude : {90.0, 45.0, 0.0, -45.0, -90.0}) {
    const bool horizon = altitude == 0;
    painter.setPen(QPen(withOpacity(text, (horizon ? 0.22 : 0.12) * fade), horizon ? 1.2 : 1.0));
    const double y = chartAltitudeY(altitude, h);
    painter.drawLine(QPointF(0, y), QPointF(w, y));
  }

  const StripWindow strip = StripWindow::around(centreTime, window);
  const auto curve = [&](const std::function<std::optional<double>(const base::DateTime&)>& altitudeAt) {
    std::vector<std::optional<ChartPoint>> points;
    for (int j = 0; j <= kCurveIntervals; ++j) {
      const std::optional<double> altitude = altitudeAt(strip.sampleTime(j, kCurveIntervals));
      if (altitude) {
        points.push_back(ChartPoint{j * w / kCurveIntervals, chartAltitudeY(*altitude, h)});
      } else {
        // An empty entry keeps the missing sample visible to splitAtHorizon(); leaving it out
        // would put its neighbours side by side.
        points.push_back(std::nullopt);
      }
    }
    return points;
  };
  paintCurve(painter, curve([&](const base::DateTime& t) { return sampledSunAltitude(days, t); }), horizonY,
             common::toQColor(palette.sun), 2.5, fade);
  paintCurve(painter, curve([&](const base::DateTime& t) { return sampledMoonAltitude(days, t); }), horizonY,
             common::toQColor(palette.moon), 2.0, fade);
  paintCurve(painter, curve([&](const base::DateTime& t) { return sampledCoreAltitude(days, t); }), horizonY,
             common::toQColor(palette.milkyWayCore), 2.0, fade);
  if (followedTarget) {
    paintCurve(painter, curve([&](const base::DateTime& t) -> std::optional<double> {
                 const std::optional<HorizontalPosition> position = followedTarget->positionAt(t);
                 if (!position) return std::nullopt;
                 return position->altitude;
               }),
               horizonY, kTargetColour, 2.2, fade);
  }

  const double centreX = w / 2;
  painter.setPen(QPen(withOpacity(Qt::white, 0.3 * fade), 1.0));
  painter.drawLine(QPointF(centreX, 4), QPointF(centreX, h - 4));

  const HorizontalPosition sun{positions.sunAltitude, positions.sunAzimuth};
  // The Sun label goes left and the Moon label right, so these two cannot overlap. The returned
  // rectangle is kept for the third label, which also goes left.
  const QRectF sunLabel = paintMarker(painter, centreX, h, sun, common::toQColor(palette.sun),
                                      fade * markerOpacity(sun.altitude), bodyFontSize, true, std::nullopt);
  const HorizontalPosition moon{positions.moonAltitude, positions.moonAzimuth};
  paintMarker(painter, centreX, h, moon, common::toQColor(palette.moon), fade * markerOpacity(moon.altitude),
              bodyFontSize, false, std::nullopt);
  std::optional<HorizontalPosition> target;
  if (followedTarget) target = followedTarget->positionAt(centreTime);
  if (target) {
    paintMarker(painter, centreX, h, *target, kTargetColour, fade * markerOpacity(target->altitude), bodyFontSize,
                true, sunLabel);
  } else if (const double opacity = coreMarkerOpacity(positions.sunAltitude); opacity > 0) {
    // The core takes the left side only when no target has a position at centreTime. Its opacity
    // follows the Sun's altitude, not its own as with the other markers.
    const HorizontalPosition core{positions.coreAltitude, positions.coreAzimuth};
    paintMarker(painter, centreX, h, core, common::toQColor(palette.milkyWayCore), fade * opacity, bodyFontSize,
                true, sunLabel);
  }
  painter.restore();
}

// The sampled days are compared through dataRevision alone, so new day data has to come with a new
// revision to count as a change.
bool DayAltitudeChartPainter::shouldRepaint(const DayAltitudeChartPainter& previous) const {
  return !(centreTime == previous.centreTime) || window != previous.window || fade != previous.fade ||
         dataRevision != previous.dataRevision || followedTarget != previous.followedTarget;
}

}  // namespace orvane::home
