/*
 * Draws the graphic rows of an hour table with QPainter. The strip, tint and overhead painters
 * split the box width evenly among their hours and draw nothing when the list is null or empty.
 * Painters keep only their inputs, and each paint restores the painter state it changed. Hour
 * lists and images are compared by pointer when deciding on a repaint, so changed data must arrive
 * as a new object.
 */
#include "weather/forecast/ui/range_hour_row_painters.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>

#include "common/format/length_formatters.h"
#include "weather/forecast/core/window_timeline.h"

namespace orvane::weather {

namespace {

QColor withAlphaF(QColor c, double a) {
  c.setAlphaF(static_cast<float>(a));
  return c;
}

QColor partColour(PrecipitationKind kind) {
  switch (kind) {
    case PrecipitationKind::rain:
      return OverheadRowPainter::kRain;
    case PrecipitationKind::showers:
      return OverheadRowPainter::kShowers;
    case PrecipitationKind::snowfall:
      return OverheadRowPainter::kSnowfall;
  }
  return OverheadRowPainter::kRain;
}

}  // namespace

const QColor OverheadRowPainter::kRain(79, 157, 255);
const QColor OverheadRowPainter::kShowers(199, 125, 255);
const QColor OverheadRowPainter::kSnowfall(169, 228, 255);
const QColor OverheadRowPainter::kFreezingLevel(255, 200, 61);

void HeightAxisLabelsPainter::paint(QPainter& painter, QSizeF size) const {
  QFont font = style;
  // Needs a style sized in pixels, since QFont reports -1 for one sized in points. The floor of 1
  // keeps the size valid for setPixelSize; 11 px at a scaling of 1.3 is 14.3 and becomes 14.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.pixelSize() * textScaling))));
  const QFontMetricsF metrics(font);
  painter.save();
  painter.setFont(font);
  painter.setPen(colour);
  for (std::size_t j = 0; j < labels.size() && j < fractions.size(); ++j) {
    const double textHeight = metrics.height();
    // Centres the text on its fraction, then keeps it inside the box. In a box 100 px high with 12
    // px text, fraction 0 moves from -6 to 0 and fraction 1 from 94 to 88. The inner max keeps the
    // upper bound from dropping below 0, as std::clamp requires.
    const double y = std::clamp(fractions[j] * size.height() - textHeight / 2, 0.0,
                                std::max(size.height() - textHeight, 0.0));
    const double x = size.width() - 6 - metrics.horizontalAdvance(labels[j]);
    // drawText takes the baseline, so the ascent is added to the top edge.
    painter.drawText(QPointF(x, y + metrics.ascent()), labels[j]);
  }
  painter.restore();
}

bool HeightAxisLabelsPainter::shouldRepaint(const HeightAxisLabelsPainter& previous) const {
  return textScaling != previous.textScaling || labels != previous.labels;
}

void HourStripPainter::paint(QPainter& painter, QSizeF size) const {
  if (!hours || hours->empty()) return;
  const double cw = size.width() / static_cast<double>(hours->size());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (std::size_t j = 0; j < hours->size(); ++j) {
    const double x = static_cast<double>(j) * cw;
    // Leaves 1 px free on each side: with 24 hours across 240 px, the first column fills 1 to 9.
    painter.fillRect(QRectF(QPointF(x + 1, 0), QPointF(x + cw - 1, size.height())),
                     QColor::fromRgba(sunAltitudeColour((*hours)[j].sunAltitude)));
  }
  painter.restore();
}

void DaylightTintPainter::paint(QPainter& painter, QSizeF size) const {
  if (!hours || hours->empty()) return;
  const double cw = size.width() / static_cast<double>(hours->size());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (std::size_t j = 0; j < hours->size(); ++j) {
    const double x = static_cast<double>(j) * cw;
    painter.fillRect(QRectF(x, 0, cw, size.height()),
                     withAlphaF(QColor::fromRgba(sunAltitudeColour((*hours)[j].sunAltitude)), 0.22));
  }
  painter.setPen(QPen(withAlphaF(border, 0.35), 0.5));
  // Starts at 1 so that lines fall only between hours, not on the outer edge.
  for (std::size_t j = 1; j < hours->size(); ++j) {
    const double x = static_cast<double>(j) * cw;
    painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
  }
  painter.restore();
}

// Repeats the transform of paint and must change along with it. For direction 0 in a 20 by 20 box
// the point (0, -8.4) turns to (0, 8.4) and lands at (10, 18.4), below the centre.
std::optional<QPointF> WindArrowPainter::tip(QSizeF size) const {
  if (!direction) return std::nullopt;
  const double s = std::min(size.width(), size.height());
  QTransform t;
  t.translate(size.width() / 2, size.height() / 2);
  t.rotate(*direction + 180);  // clockwise on the screen's y-down axes
  return t.map(QPointF(0, -0.42 * s));
}

void WindArrowPainter::paint(QPainter& painter, QSizeF size) const {
  if (!direction) return;
  const double s = std::min(size.width(), size.height());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(size.width() / 2, size.height() / 2);
  // The arrow is drawn pointing up; the extra half turn changes where the wind comes from into
  // where it goes.
  painter.rotate(*direction + 180);
  QPen pen(colour, 1.6);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.drawLine(QPointF(0, 0.42 * s), QPointF(0, -0.42 * s));
  painter.drawLine(QPointF(0, -0.42 * s), QPointF(-0.26 * s, -0.14 * s));
  painter.drawLine(QPointF(0, -0.42 * s), QPointF(0.26 * s, -0.14 * s));
  painter.restore();
}

bool OverheadRowPainter::shouldRepaint(const OverheadRowPainter& previous) const {
  return image.get() != previous.image.get() || hours.get() != previous.hours.get() ||
         groundElevation != previous.groundElevation;
}

void OverheadRowPainter::paint(QPainter& painter, QSizeF size) const {
  if (!hours || hours->empty()) return;
  const double w = size.width();
  const double h = size.height();
  const double cw = w / static_cast<double>(hours->size());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(QRectF(0, 0, w, h));
  painter.fillRect(QRectF(0, 0, w, h), QColor(0, 0, 0, 46));
  if (image && !image->isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, w, h), *image);
  }
  // Height grid.
  painter.setPen(QPen(withAlphaF(border, 0.55), 0.6));
  for (const double height : axisHeights(common::usesImperialUnits())) {
    // heightFraction is flipped because y grows downwards: a fraction of 0.25 in a 200 px row lies
    // at y 150.
    const double y = (1 - heightFraction(height)) * h;
    painter.drawLine(QPointF(0, y), QPointF(w, y));
  }
  // Precipitation bars, stacked up from the bottom edge.
  painter.setPen(Qt::NoPen);
  for (std::size_t j = 0; j < hours->size(); ++j) {
    // A missing hour leaves its column without bars; the others stay in place because x comes from
    // the index.
    if (!(*hours)[j]) continue;
    double bottom = h;
    for (const PrecipitationPart& part : precipitationBar(*(*hours)[j], h)) {
      const double x = static_cast<double>(j) * cw;
      // The bar takes the middle 60 % of its column: at 10 px per hour, index 2 spans 22 to 28.
      painter.fillRect(QRectF(QPointF(x + 0.2 * cw, bottom - part.height), QPointF(x + 0.8 * cw, bottom)),
                       withAlphaF(partColour(part.kind), 0.9));
      bottom -= part.height;
    }
  }
  // Freezing level.
  QPen line(kFreezingLevel, 2);
  line.setCapStyle(Qt::RoundCap);
  line.setJoinStyle(Qt::RoundJoin);
  painter.setPen(line);
  // Without this, a brush set by the caller would fill the area under the open curve.
  painter.setBrush(Qt::NoBrush);
  QPainterPath path;
  for (const auto& piece : freezingLevelPieces(*hours, groundElevation, w, h)) {
    // Each piece starts a new subpath, so no line bridges the gap between two pieces. front()
    // relies on every piece having at least one point.
    path.moveTo(piece.front().first, piece.front().second);
    for (std::size_t i = 1; i < piece.size(); ++i) path.lineTo(piece[i].first, piece[i].second);
  }
  painter.drawPath(path);
  painter.setClipping(false);
  painter.setPen(QPen(border, 1));
  // Half a pixel in, the 1 px pen covers exactly the first pixel row, and the line after it the
  // last.
  painter.drawLine(QPointF(0, 0.5), QPointF(w, 0.5));
  painter.drawLine(QPointF(0, h - 0.5), QPointF(w, h - 0.5));
  painter.restore();
}

}  // namespace orvane::weather
