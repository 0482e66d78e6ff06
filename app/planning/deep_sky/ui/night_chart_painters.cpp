/*
 * Draws the night planner's charts from plain values: marked calendar columns, a daylight band, a
 * target's bar and a timeline of events. Band, bar and timeline scale fractions of the night by
 * the width given to paint, while the column markers work from fixed left and right edges. Band
 * and bar share the same vertical strip, so they line up when drawn at equal heights. Painting
 * changes no member, and every state change to the painter made here is enclosed in save and
 * restore.
 */
#include "planning/deep_sky/ui/night_chart_painters.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>

#include "common/widgets/painters/canvas_painting.h"

namespace orvane::planning {

namespace {

// Scales the alpha the colour already has instead of replacing it: an alpha of 0.5 with opacity
// 0.5 gives 0.25.
QColor withOpacity(QColor colour, double opacity) {
  colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
  return colour;
}

// The band from a quarter to three quarters of the height.
QRectF bandOf(QSizeF size) { return QRectF(0, size.height() / 4, size.width(), size.height() / 2); }

}  // namespace

// With edges 10 and 110 and 5 columns the step is 20, so column 2 is centred at 10 + 2.5 × 20 =
// 60. The lower bounds of 1 keep the step positive when the width or the column count is zero.
double NightColumnMarkersPainter::columnCentre(int column) const {
  const double step = std::max(right - left, 1.0) / std::max(columns, 1);
  return left + (column + 0.5) * step;
}

void NightColumnMarkersPainter::paint(QPainter& painter, QSizeF) const {
  painter.save();
  const auto line = [&](std::optional<int> column, const QColor& colour, double width) {
    if (!column) return;
    painter.setPen(QPen(colour, width));
    const double x = columnCentre(*column);
    painter.drawLine(QPointF(x, 0), QPointF(x, chartHeight));
  };
  line(firstMarked, text, 1.5);
  // Comparing the optionals also covers two absent columns, which would draw nothing anyway.
  // Today's line comes last, so it lies on top of a first mark in the same column.
  if (secondMarked != today) line(secondMarked, dimText, 1);
  line(today, dateToday, 1.5);
  painter.restore();
}

bool NightColumnMarkersPainter::shouldRepaint(const NightColumnMarkersPainter& old) const { return !(old == *this); }

void NightBandPainter::paint(QPainter& painter, QSizeF size) const {
  common::paintDaylightGradient(painter, bandOf(size), end, start, latitude, longitude);
  paintMarkLabelBefore(painter, size, firstLabel, labelStyle);
  paintMarkLabelAfter(painter, size, secondLabel, labelStyle);
  paintNowMarker(painter, size, nowFraction, accent);
}

bool NightBandPainter::shouldRepaint(const NightBandPainter& old) const { return !(old == *this); }

// Expects the spans in ascending order of start, since each one is compared with its predecessor
// alone. Spans 0.1–0.2, 0.2–0.3 and 0.5–0.6 give the runs {0, 1} and {2, 2}.
std::vector<std::pair<std::size_t, std::size_t>> TargetSpanBarPainter::runs() const {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    // An overlap makes the difference negative, so overlapping spans join a run as well.
    if (!found.empty() && spans[i].start - spans[found.back().second].end <= 0.0001) {
      found.back().second = i;
    } else {
      found.push_back({i, i});
    }
  }
  return found;
}

void TargetSpanBarPainter::paint(QPainter& painter, QSizeF size) const {
  const QRectF band = bandOf(size);
  // Half the band's height, which makes the ends semicircles: a height of 20 gives a band of 10
  // and a radius of 5.
  const double radius = size.height() / 4;
  const double w = size.width();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(dimText, 0.18));
  painter.drawRoundedRect(band, radius, radius);
  const auto spanRect = [&](const Span& span) {
    return QRectF(span.start * w, band.top(), (span.end - span.start) * w, band.height());
  };
  if (spanColours.empty()) {
    painter.setBrush(fill);
    for (const Span& span : spans) {
      if (span.end > span.start) painter.drawRoundedRect(spanRect(span), radius, radius);
    }
  } else {
    // A colour list shorter than the spans is allowed; the spans beyond it take the fill colour.
    const auto colourOf = [&](std::size_t i) { return i < spanColours.size() ? spanColours[i] : fill; };
    for (const auto& [first, last] : runs()) {
      const QRectF runRect(spans[first].start * w, band.top(), (spans[last].end - spans[first].start) * w,
                           band.height());
      if (runRect.width() <= 0) continue;
      painter.save();
      QPainterPath clip;
      clip.addRoundedRect(runRect, radius, radius);
      // Clipping to the whole run rounds its outer ends while the joints between its spans stay
      // square and without gaps.
      painter.setClipPath(clip);
      for (std::size_t i = first; i <= last; ++i) {
        const QRectF rect = spanRect(spans[i]);
        QLinearGradient gradient(rect.topLeft(), rect.topRight());
        gradient.setColorAt(0, colourOf(i));
        // Ending on the next span's starting colour avoids a step at the joint. The last span has
        // no successor, so it keeps one colour.
        gradient.setColorAt(1, i < last ? colourOf(i + 1) : colourOf(i));
        painter.fillRect(rect, gradient);
      }
      painter.restore();
    }
  }
  // Restored first, so the labels and the now marker start from the caller's painter settings.
  painter.restore();
  paintMarkLabelBefore(painter, size, firstLabel, labelStyle);
  paintMarkLabelAfter(painter, size, secondLabel, labelStyle);
  paintNowMarker(painter, size, nowFraction, accent);
}

bool TargetSpanBarPainter::shouldRepaint(const TargetSpanBarPainter& old) const { return !(old == *this); }

void NightTimelinePainter::paint(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen guidePen(withOpacity(moon, 0.5), 1);
  guidePen.setDashPattern({3, 4});  // 3 px dashes every 7 px
  painter.setPen(guidePen);
  for (double fraction : guides) painter.drawLine(QPointF(fraction * w, 0), QPointF(fraction * w, size.height()));

  for (const Span& span : spans) {
    const double x1 = span.start * w;
    const double x2 = span.end * w;
    // With a first row at 40 and rows 20 high, row 2 lies at 80.
    const double y = firstRowTop + span.row * rowHeight;
    // A pen of width 0 is cosmetic in Qt: it stays one device pixel wide under any scaling.
    painter.setPen(QPen(withOpacity(span.colour, 0.5), 0));
    painter.drawLine(QPointF(x1, 18), QPointF(x1, y + 3));
    painter.drawLine(QPointF(x2, 18), QPointF(x2, y + 3));
    painter.setPen(QPen(span.colour, 1));
    painter.drawLine(QPointF(x1, y), QPointF(x2, y));
    painter.drawLine(QPointF(x1, y - 3), QPointF(x1, y + 3));
    painter.drawLine(QPointF(x2, y - 3), QPointF(x2, y + 3));
    // The leader runs from the middle of the span to the middle of its label, which may have been
    // placed off to one side.
    painter.drawLine(QPointF((x1 + x2) / 2, y), QPointF(span.labelLeft + span.labelWidth / 2, y + 4));
  }
  for (const Point& point : points) {
    const double x = point.fraction * w;
    painter.setPen(QPen(event, 1.5));
    painter.drawLine(QPointF(x, 1), QPointF(x, 21));
    painter.setPen(Qt::NoPen);
    painter.setBrush(event);
    painter.drawEllipse(QPointF(x, 13), 3, 3);
    painter.setPen(QPen(event, 1));
    // Point rows count from the chart's top, not from the first span row: with rows 16 high, the
    // leader for row 1 ends at 38.
    painter.drawLine(QPointF(x, 21), QPointF(point.labelLeft + point.labelWidth / 2, point.row * rowHeight + 22));
  }
  painter.restore();
}

}  // namespace orvane::planning
