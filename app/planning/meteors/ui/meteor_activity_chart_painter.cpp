/*
 * Paints the activity chart in one pass, back to front, so later layers such as the peak and
 * instant markers lie over the curve and the altitude lines. A MeteorChartPlot built from the size
 * and the range turns instants into x for the curve, the counts, the altitudes and the markers,
 * which keeps them lined up in time. Vertically there are three separate scales: modelled rates,
 * observed counts and altitudes. Rates, grid values and the counts inside the range are worked out
 * again on each paint, while the altitude series arrive ready in the painter's fields.
 */
#include "planning/meteors/ui/meteor_activity_chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "common/settings/theme_state.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/painters/canvas_painting.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using common::withOpacity;
using platform::ui::Theme;

namespace {

constexpr QRgb kMoonDarkSide = 0xFF2A2A30;
// Both the rate and the count scale end at 1.12 times their largest value, so that value sits at 1
// / 1.12, about 89 % of the plot height, and does not touch the top edge.
constexpr double kScaleHeadroom = 1.12;

// Text whose top-left corner is at `at`.
void drawTextAt(QPainter& painter, QPointF at, const QString& text, const QFont& font, const QColor& colour) {
  painter.setFont(font);
  painter.setPen(colour);
  // drawText with a point takes the text's baseline, so the font's ascent is added to turn the
  // wanted top edge into a baseline.
  painter.drawText(QPointF(at.x(), at.y() + QFontMetricsF(font).ascent()), text);
}

// Chart labels are 0.6 of the base size in whole pixels: a base of 14 gives 8.4, rounded to 8. The
// floor of 1 matters because Qt rejects a pixel size of zero or less.
QFont labelFont(const QWidget* themed, double baseFontSize, int weight = 400) {
  QFont font = Theme::of(themed).font(1.0, weight);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(0.6 * baseFontSize))));
  return font;
}

// The path stays open; callers that fill it close it themselves. An empty list gives an empty
// path, and a single point gives only a move, which strokes nothing.
QPainterPath polyline(const std::vector<QPointF>& points) {
  QPainterPath path;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0) {
      path.moveTo(points[i]);
    } else {
      path.lineTo(points[i]);
    }
  }
  return path;
}

}  // namespace

QColor meteorRadiantColour() { return QColor::fromRgba(0xFFBF5AF2); }
QColor meteorObservedColour() { return QColor::fromRgba(0xFF4CD964); }

void paintAltitudeSeries(QPainter& painter, const MeteorChartPlot& plot, const std::vector<AltitudeSample>& series,
                         const QColor& colour) {
  // Without a positive span there is no time scale to place the samples on.
  if (series.empty() || plot.spanSeconds <= 0) return;
  std::vector<QPointF> points;
  points.reserve(series.size());
  for (const AltitudeSample& sample : series) points.emplace_back(plot.xAt(sample.time), plot.yForAltitude(sample.altitude));
  painter.save();
  // Samples outside the range are still part of the line, as when the full-screen view narrows the
  // range but keeps the whole series. The clip cuts the line at the plot's edge, so it runs right
  // up to it. Intersecting respects a clip the caller has set, and restore() takes this one off
  // again.
  painter.setClipRect(QRectF(QPointF(plot.left, plot.top), QPointF(plot.right, plot.bottom)), Qt::IntersectClip);
  QPen pen(withOpacity(colour, 0.9), 1.6);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(polyline(points));
  painter.restore();
}

// The phase is built by covering: a dark disc, the lit colour over all of it, then the shadow in
// the dark colour again. A fraction of 0.003 therefore stays wholly dark, 0.5 gets all three
// layers and 0.997 is left fully lit without a shadow.
void paintMoonPhaseDisc(QPainter& painter, QPointF centre, double radius, double fraction, bool waxing,
                        const QColor& lit, const QColor& outline) {
  const QColor dark = QColor::fromRgba(kMoonDarkSide);
  QPainterPath disc;
  disc.addEllipse(centre, radius, radius);
  painter.fillPath(disc, dark);
  if (fraction > 0.005) {
    painter.save();
    // Keeps the shadow, which is a polygon of straight segments, from spilling over the round
    // edge.
    painter.setClipPath(disc, Qt::IntersectClip);
    painter.fillPath(disc, lit);
    if (fraction < 0.995) {
      std::vector<QPointF> points;
      for (const ShapePoint& point : moonShadowShape(radius, fraction, waxing)) {
        // The shape's points are relative to the disc's centre, so they are moved there before
        // filling.
        points.emplace_back(centre.x() + point.x, centre.y() + point.y);
      }
      QPainterPath shadow = polyline(points);
      shadow.closeSubpath();
      painter.fillPath(shadow, dark);
    }
    painter.restore();
  }
  // These are set after the restore, so the outline pen and the empty brush remain on the painter
  // when the function returns. Code that draws next has to set its own.
  painter.setPen(QPen(outline, 0.8));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(disc);
}

void MeteorActivityChartPainter::paint(QPainter& painter, QSizeF size, const QWidget* themed) const {
  const platform::ui::ThemeColors& colours = Theme::of(themed).colors();
  // The Moon's colour comes from the palette and not from the theme's colours. The legend reads
  // the same palette entry, which keeps its swatch equal to the line and the discs.
  const QColor moon = QColor::fromRgba(common::currentPalette().moon.value);
  const MeteorChartPlot plot = MeteorChartPlot::forArea(size.width(), size.height(), rangeStart, rangeEnd);
  // An empty range or an area with no room left for the plot draws nothing. Leaving before save()
  // keeps the save and restore calls balanced.
  if (plot.spanSeconds <= 0 || plot.width() <= 0 || plot.height() <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QFont small = labelFont(themed, baseFontSize);
  const QColor gridColour = withOpacity(colours.border, 0.5);

  // 1. Day and night along the bottom of the plot for spans up to three weeks.
  if (showsDayNightStrip(plot.spanSeconds)) {
    common::paintDaylightGradient(painter, QRectF(QPointF(plot.left, plot.bottom - 10), QPointF(plot.right, plot.bottom)),
                                  rangeEnd, rangeStart, latitude, longitude, true,
                                  dayNightStripSamples(plot.spanSeconds));
  }

  // 2-3. The modelled rates and their grid.
  const std::vector<ZhrSample> samples = modelZhrSamples(shower, rangeStart, rangeEnd);
  const double most = modelZhrScaleMax(samples);
  // Turns a rate into y, measured up from the plot's bottom. With a maximum of 100 and a plot 224
  // high, a rate of 50 gives 50 / 112 = 0.446, so 100 px above the bottom. The clamp holds values
  // outside the scale at the plot's edges, and the maximum must be above zero because it is a
  // divisor.
  const auto yForZhr = [&](double zhr) {
    return plot.bottom - std::clamp(zhr / (kScaleHeadroom * most), 0.0, 1.0) * plot.height();
  };
  for (int value : zhrGridValues(most)) {
    const double y = yForZhr(value);
    painter.setPen(QPen(gridColour, 1));
    painter.drawLine(QPointF(kMeteorChartLeft, y), QPointF(plot.right, y));
    // Starting 6 px above the line roughly centres the small text on it.
    drawTextAt(painter, QPointF(2, y - 6), QString::number(value), small, colours.dimText);
  }

  // 4. The curve, its area filled faintly.
  std::vector<QPointF> curvePoints;
  curvePoints.reserve(samples.size());
  for (const ZhrSample& sample : samples) curvePoints.emplace_back(plot.xAt(sample.time), yForZhr(sample.zhr));
  const QPainterPath curve = polyline(curvePoints);
  // The filled area is a copy of the curve led down to the bottom right corner and back along the
  // bottom. The curve itself stays open, so stroking it draws no line along the base or up the
  // sides.
  QPainterPath area = curve;
  area.lineTo(plot.right, plot.bottom);
  area.lineTo(kMeteorChartLeft, plot.bottom);
  area.closeSubpath();
  painter.fillPath(area, withOpacity(colours.accent, 0.12));
  QPen curvePen(colours.accent, 2.4);
  curvePen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(curvePen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(curve);

  // 5. The observed counts on their own scale, labelled on the right.
  const std::vector<ObservedDayCount> inside = countsInWindow(observed, rangeStart, rangeEnd);
  if (!inside.empty()) {
    // Starting at 1 keeps the division below defined when each count in the range is zero.
    int largest = 1;
    for (const ObservedDayCount& count : inside) largest = std::max(largest, count.count);
    // The largest count always lands at the same 89 % of the height, whatever the rates are.
    // Heights of the green line and the curve therefore cannot be compared as numbers, only their
    // shapes.
    const auto yForCount = [&](double count) {
      return plot.bottom - std::clamp(count / (kScaleHeadroom * largest), 0.0, 1.0) * plot.height();
    };
    const QColor green = meteorObservedColour();
    std::vector<QPointF> points;
    for (const ObservedDayCount& count : inside) {
      // A day's count is placed 12 hours after the day value, the middle of the day when that
      // value is its start.
      points.emplace_back(plot.xAt(count.day + base::Duration::hours(12)), yForCount(count.count));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(green);
    // The dots make a lone count visible, as a line through one point draws nothing.
    for (const QPointF& point : points) painter.drawEllipse(point, 2.4, 2.4);
    QPen countPen(withOpacity(green, 0.9), 1.8);
    countPen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(countPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(polyline(points));
    // The right-hand scale is labelled at its two ends only, zero and the largest count.
    for (int value : {0, largest}) {
      const double y = yForCount(value);
      painter.setPen(QPen(withOpacity(green, 0.7), 1));
      painter.drawLine(QPointF(plot.right, y), QPointF(plot.right + 3, y));
      drawTextAt(painter, QPointF(plot.right + 5, y - 5), QString::number(value), small, green);
    }
  }

  // 6. The radiant's altitude, then the Moon's.
  paintAltitudeSeries(painter, plot, purpleAltitudes, meteorRadiantColour());
  paintAltitudeSeries(painter, plot, moonAltitudes, moon);

  // 7. The Moon's phase at its highest of each day (full screen only).
  if (fullScreen) {
    const std::vector<AltitudeSample> discs = moonDiscSamples(moonAltitudes, rangeStart, rangeEnd);
    if (!discs.empty()) {
      const double radius = 1.5 * moonDiscSize(plot.width(), discs.size());
      // The clip reaches one radius and 1 px beyond the plot on each side, so a disc centred on
      // the edge is shown whole with its outline: a radius of 6 gives 7 px.
      const double grow = 1 + radius;
      painter.save();
      painter.setClipRect(QRectF(QPointF(plot.left - grow, plot.top - grow), QPointF(plot.right + grow, plot.bottom + grow)),
                          Qt::IntersectClip);
      for (const AltitudeSample& sample : discs) {
        // The phase is estimated for each disc's own instant, so the discs change across the
        // range.
        const MoonEstimate phase = estimateMoon(sample.time);
        paintMoonPhaseDisc(painter, QPointF(plot.xAt(sample.time), plot.yForAltitude(sample.altitude)), radius,
                           phase.illuminatedFraction, phase.waxing, moon, withOpacity(colours.dimText, 0.5));
      }
      painter.restore();
    }
  }

  // 9. The peak.
  if (plot.contains(peak)) {
    const double x = plot.xAt(peak);
    painter.setPen(QPen(withOpacity(colours.dimText, 0.7), 1));
    painter.drawLine(QPointF(x, MeteorChartPlot::kTop), QPointF(x, plot.bottom));
    const QString label = messages ? QString::fromStdString(messages->message("meteor_peak_short")) : QString();
    // Measured in the font it is drawn with, so that half the width centres the label on the line.
    // Without messages the label is empty and only the line appears.
    const double labelWidth = QFontMetricsF(small).horizontalAdvance(label);
    drawTextAt(painter, QPointF(x - labelWidth / 2, 4), label, small, colours.dimText);
  }

  // 10. The selected instant.
  if (plot.contains(instant)) {
    const double x = plot.xAt(instant);
    painter.setPen(QPen(colours.text, 1.5));
    painter.drawLine(QPointF(x, MeteorChartPlot::kTop), QPointF(x, plot.bottom));
    const QString label = messages ? QString::fromStdString(messages->message("comet_now")) : QString();
    drawTextAt(painter, QPointF(x + 3, plot.bottom - 12), label, labelFont(themed, baseFontSize, 700), colours.text);
  }

  // 11. The date axis.
  for (const base::DateTime& date : dateAxisDates(rangeStart, rangeEnd)) {
    const double x = plot.xAt(date);
    painter.setPen(QPen(gridColour, 1));
    painter.drawLine(QPointF(x, plot.bottom), QPointF(x, plot.bottom + 3));
    drawTextAt(painter, QPointF(x - 10, plot.bottom + 4), QString::fromStdString(dateAxisLabel(date)), small,
               colours.dimText);
  }
  painter.restore();
}

bool MeteorActivityChartPainter::shouldRepaint(const MeteorActivityChartPainter& old) const {
  return baseFontSize != old.baseFontSize || rangeStart != old.rangeStart || rangeEnd != old.rangeEnd ||
         peak != old.peak || instant != old.instant || observed.size() != old.observed.size() ||
         shower.code != old.shower.code || moonAltitudes != old.moonAltitudes ||
         purpleAltitudes != old.purpleAltitudes || fullScreen != old.fullScreen;
}

}  // namespace orvane::planning
