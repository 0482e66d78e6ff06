/*
 * Draws the measuring guides and lines over a photo, and a crosshair icon. Positions arrive as
 * fractions of the photo and are multiplied by the size passed to paint, so the same overlays fit
 * a box of any size. Guides are drawn first and lines after them, each with its cross markers and
 * then its label. The painter's state is saved and restored around each drawing step, so the
 * caller's pen, brush and font are kept.
 */
#include "planning/measure/ui/photo_measure_overlay_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QStringList>
#include <QTextOption>
#include <algorithm>

#include "planning/measure/core/photo_overlay_geometry.h"

namespace orvane::planning {

namespace {
constexpr int kMaxLabelLines = 2;
constexpr double kHaloOpacity = 0.55;
constexpr double kLabelOpacity = 0.85;
constexpr double kDimmedLineOpacity = 0.75;

QPointF toQt(PixelPoint p) { return {p.x, p.y}; }

// Keeps the first two lines, so "A\nB\nC" becomes "A\nB". Measuring and drawing both go through
// here, which keeps the box and its text in step.
QString clippedLabel(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  if (lines.size() > kMaxLabelLines) lines = lines.mid(0, kMaxLabelLines);
  return lines.join(QLatin1Char('\n'));
}

void strokeArms(QPainter& painter, QPointF point, double arm) {
  for (const auto& s : crossMarkerArms({point.x(), point.y()}, arm)) painter.drawLine(toQt(s.from), toQt(s.to));
}
}  // namespace

void PhotoMeasureOverlayPainter::drawCrossMarker(QPainter& painter, QPointF point, const QColor& colour, double arm,
                                                 double stroke) {
  painter.save();
  QColor halo(Qt::black);
  halo.setAlphaF(kHaloOpacity);
  // The dark halo goes down first and is 2 wider, so a stroke of 2 gets a rim of 1 on either side
  // and stays visible on a photo of similar colour.
  painter.setPen(QPen(halo, stroke + 2, Qt::SolidLine, Qt::RoundCap));
  strokeArms(painter, point, arm);
  painter.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap));
  strokeArms(painter, point, arm);
  painter.restore();
}

QSizeF PhotoMeasureOverlayPainter::labelBoxSize(const QString& text) const {
  const QSizeF textSize = QFontMetricsF(labelFont).size(0, clippedLabel(text));
  // Room for a margin of 5 at each side and 2 above and below: text of 60 by 30 gets a box of 70
  // by 34. drawLabelBox insets its text by the same amounts, so change them together.
  return {textSize.width() + 10, textSize.height() + 4};
}

void PhotoMeasureOverlayPainter::drawLabelBox(QPainter& painter, const QString& text, QPointF topLeft,
                                              const QColor& colour) const {
  const QSizeF box = labelBoxSize(text);
  painter.save();
  QColor fill = colour;
  // This replaces the colour's own alpha, so label boxes are equally opaque whatever colour is
  // passed in.
  fill.setAlphaF(kLabelOpacity);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(topLeft, box), 6, 6);
  painter.setFont(labelFont);
  painter.setPen(labelColour);
  QTextOption option;
  option.setTextDirection(direction);
  option.setWrapMode(QTextOption::NoWrap);
  option.setAlignment(direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
  painter.drawText(QRectF(topLeft + QPointF(5, 2), QSizeF(box.width() - 10, box.height() - 4)), clippedLabel(text),
                   option);
  painter.restore();
}

void PhotoMeasureOverlayPainter::paint(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  const double h = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor amber = QColor::fromRgba(kGuideAmber);
  for (const auto& guide : guides) {
    // A row of 0.25 in a box 400 high gives y = 100, with the label's top left corner at (36, 80),
    // to the right of the marker.
    const double y = guide.row * h;
    painter.setPen(QPen(amber, 2));
    painter.drawLine(QPointF(0, y), QPointF(w, y));
    drawCrossMarker(painter, {20, y}, amber, 11, 2);
    drawLabelBox(painter, QString::fromStdString(guide.label), {36, y - 20}, amber);
  }
  for (const auto& line : lines) {
    const QColor colour = QColor::fromRgba(line.colour);
    QColor drawn = colour;
    // Dimming multiplies the line's own alpha, so 0.8 becomes 0.6 on an unselected line and its
    // markers.
    if (!line.selected) drawn.setAlphaF(colour.alphaF() * kDimmedLineOpacity);
    const double width = line.selected ? 3 : 2;
    const QPointF s(line.start.x * w, line.start.y * h);
    const QPointF e(line.end.x * w, line.end.y * h);
    painter.setPen(QPen(drawn, width));
    painter.drawLine(s, e);
    const double arm = line.selected ? 16 : 13;
    drawCrossMarker(painter, s, drawn, arm, width);
    drawCrossMarker(painter, e, drawn, arm, width);
    const QString label = QString::fromStdString(line.label);
    const QSizeF box = labelBoxSize(label);
    const PixelPoint centre = lineLabelCentre({s.x(), s.y()}, {e.x(), e.y()}, w, h);
    // The label's size has to be known first, because the corner is worked out from the centre,
    // the box and the photo's size.
    const PixelPoint corner = clampedLabelCorner(centre, {box.width(), box.height()}, w, h);
    drawLabelBox(painter, label, toQt(corner), colour);
  }
  painter.restore();
}

void CrosshairIconPainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setPen(QPen(colour, 1));
  // The strokes are computed from the icon's size while the pen stays 1 wide, so a larger icon
  // does not get thicker lines.
  for (const auto& s : crosshairStrokes(size.width(), size.height())) painter.drawLine(toQt(s.from), toQt(s.to));
  painter.restore();
}

}  // namespace orvane::planning
