/*
 * Paints the layers of a horizontal timeline, where a fraction times the box width gives x. The
 * window shade fills the full height, while the daylight track and the rows put their bars in a
 * centred band half as high, then the present marker over it and the edge labels last. Row
 * intervals go through paintRangeSegments, which draws separate pills or, when colours are given,
 * blended runs. The palette arrives with each paint and takes no part in the shouldRepaint
 * comparisons.
 */
#include "planning/exposure/painters/shoot_timeline_bars.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "common/settings/argb_color_qt.h"
#include "common/widgets/painters/canvas_painting.h"
#include "planning/eclipse_catalogue/painters/range_edge_labels.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// Intervals thinner than this (pixels) are not drawn.
constexpr double kMinimumWidth = 0.5;
// The largest gap between two intervals of one pill (fraction of the span).
constexpr double kTouching = 0.0001;

QRectF barRect(QSizeF size, double left, double right) {
  return QRectF(left, timelineBarTop(size), right - left, timelineBarHeight(size));
}

// The marker is 2.5 px wide, and its corner radius of half that makes the ends round. It changes
// the painter's pen and brush without restoring them, so callers wrap it in save and restore.
void paintNowMarker(QPainter& painter, QSizeF size, std::optional<double> now, const common::ThemePalette& palette) {
  if (!now) return;
  const double x = *now * size.width();
  painter.setPen(Qt::NoPen);
  painter.setBrush(common::toQColor(palette.accent));
  painter.drawRoundedRect(barRect(size, x - 1.25, x + 1.25), 1.25, 1.25);
}

}  // namespace

void paintRangeSegments(QPainter& painter, QSizeF size, const QColor& defaultColour, const std::vector<QColor>& colours,
                        const std::vector<RangeSegment>& segments, double cornerRadius, double bandTop,
                        double bandHeight) {
  const double w = size.width();
  const auto box = [&](double left, double right) { return QRectF(left, bandTop, right - left, bandHeight); };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // Without colours nothing is merged, and segments that touch keep their own rounded ends.
  if (colours.empty()) {
    painter.setBrush(defaultColour);
    for (const RangeSegment& segment : segments) {
      // On a bar 800 px wide a segment of 0.0005 measures 0.4 px and is skipped.
      if ((segment.end - segment.start) * w >= kMinimumWidth) {
        painter.drawRoundedRect(box(segment.start * w, segment.end * w), cornerRadius, cornerRadius);
      }
    }
    painter.restore();
    return;
  }
  const auto colourOf = [&](std::size_t i) { return i < colours.size() ? colours[i] : defaultColour; };
  std::size_t j = 0;
  while (j < segments.size()) {
    // The run grows while the next segment starts within kTouching of the end of the one before:
    // 0.2 to 0.4 and 0.40005 to 0.6 join, 0.7 to 0.8 starts a new run. Only neighbours are
    // compared, so the segments must be in time order.
    std::size_t last = j;
    while (last + 1 < segments.size() && segments[last + 1].start <= segments[last].end + kTouching) ++last;
    const double left = segments[j].start * w, right = segments[last].end * w;
    if (right > left) {
      // This inner save and restore drops the clip again; otherwise it would also cut off the
      // following runs.
      painter.save();
      QPainterPath pill;
      pill.addRoundedRect(box(left, right), cornerRadius, cornerRadius);
      painter.setClipPath(pill);
      for (std::size_t i = j; i <= last; ++i) {
        const double s = segments[i].start * w, e = segments[i].end * w;
        // A segment too thin to paint still counts in its run and keeps its place in the colour
        // list.
        if (e - s < kMinimumWidth) continue;
        const QColor from = colourOf(i);
        // Ending on the next segment's colour avoids a step at the seam. With three touching
        // segments and two colours, the first blends from colour 0 to 1, the second is solid in
        // colour 1 and the third solid in the default.
        const QColor to = i < last && i + 1 < colours.size() ? colours[i + 1] : from;
        QLinearGradient fill(QPointF(s, 0), QPointF(e, 0));
        fill.setColorAt(0, from);
        fill.setColorAt(1, to);
        painter.fillRect(box(s, e), fill);
      }
      painter.restore();
    }
    j = last + 1;
  }
  painter.restore();
}

double timelineBarHeight(QSizeF size) { return 0.5 * size.height(); }

// A box 40 high has a bar of 20 with its top at 10.
double timelineBarTop(QSizeF size) { return (size.height() - timelineBarHeight(size)) / 2; }

void TimelineWindowShadePainter::paint(QPainter& painter, QSizeF size, const common::ThemePalette& palette) const {
  const QColor shade = platform::ui::withAlpha(common::toQColor(palette.statusBad), 0.18);
  const double w = size.width(), h = size.height();
  // The order is tested on the raw fractions, and clamping comes after. A window of 0.25 to 0.75
  // on 400 px shades 0 to 100 and 300 to 400; one that lies wholly after the span, such as 1.2 to
  // 1.5, has its start clamped to the right edge and shades everything.
  if (windowStart && windowEnd && *windowStart < *windowEnd) {
    const double xs = std::clamp(*windowStart * w, 0.0, w);
    const double xe = std::clamp(*windowEnd * w, 0.0, w);
    if (xs > 0) painter.fillRect(QRectF(0, 0, xs, h), shade);
    if (xe < w) painter.fillRect(QRectF(xe, 0, w - xe, h), shade);
    return;
  }
  painter.fillRect(QRectF(0, 0, w, h), shade);
}

bool TimelineWindowShadePainter::shouldRepaint(const TimelineWindowShadePainter& old) const {
  return windowStart != old.windowStart || windowEnd != old.windowEnd;
}

void DaylightTrackPainter::paint(QPainter& painter, QSizeF size, const common::ThemePalette& palette) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The span's end is passed before its start.
  common::paintDaylightGradient(painter, barRect(size, 0, size.width()), spanEnd, spanStart, latitude, longitude);
  paintNowMarker(painter, size, now, palette);
  // Both times stand inside the window: the end's before it, the start's after it.
  paintRangeEdgeLabels(painter, size, labelColor, windowEnd, windowEndLabel, windowStart, windowStartLabel,
                       labelSize);
  painter.restore();
}

bool DaylightTrackPainter::shouldRepaint(const DaylightTrackPainter& old) const {
  return spanStart != old.spanStart || spanEnd != old.spanEnd || latitude != old.latitude ||
         longitude != old.longitude || now != old.now || windowStartLabel != old.windowStartLabel ||
         windowStart != old.windowStart || windowEndLabel != old.windowEndLabel || windowEnd != old.windowEnd ||
         labelColor != old.labelColor || labelSize != old.labelSize;
}

void TimelineRowPainter::paint(QPainter& painter, QSizeF size, const common::ThemePalette& palette) const {
  const double w = size.width();
  // Half the bar's height as radius gives fully rounded ends, for the track and the pills alike.
  const double radius = timelineBarHeight(size) / 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(common::toQColor(palette.dimText), 0.18));
  painter.drawRoundedRect(barRect(size, 0, w), radius, radius);

  // Empty lists stand in for null pointers: null intervals leave just the bare track, and null
  // colours select the plain pills in baseColor.
  const std::vector<Interval> none;
  const std::vector<QColor> noColours;
  paintRangeSegments(painter, size, baseColor, intervalColors ? *intervalColors : noColours,
                     intervals ? *intervals : none, radius, timelineBarTop(size), timelineBarHeight(size));

  paintNowMarker(painter, size, now, palette);
  paintRangeEdgeLabels(painter, size, labelColor, startLabelAt, startLabel, endLabelAt, endLabel, labelSize);
  painter.restore();
}

// The two lists are compared by pointer, so changed intervals or colours need a new vector to be
// noticed, and an equal copy at another address counts as a change.
bool TimelineRowPainter::shouldRepaint(const TimelineRowPainter& old) const {
  return baseColor != old.baseColor || now != old.now || startLabel != old.startLabel ||
         startLabelAt != old.startLabelAt || endLabel != old.endLabel || endLabelAt != old.endLabelAt ||
         labelColor != old.labelColor || labelSize != old.labelSize || intervalColors != old.intervalColors ||
         intervals != old.intervals;
}

}  // namespace orvane::planning
