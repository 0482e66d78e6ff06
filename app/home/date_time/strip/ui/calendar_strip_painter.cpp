/*
 * Draws the calendar strip in one pass: the highlight box first, then a label for each visible
 * cell, then the day marks. The cell layout supplies each cell's x, fade and index j, and j leads
 * through cellDate to the date that the label and the marks are asked for. Vertical positions are
 * measured in the strip's height less 6 px and then moved down by those 6 px, so the top stays
 * free. Nothing is kept between paints; shouldRepaint compares the values that were set.
 */
#include "home/date_time/strip/ui/calendar_strip_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/painters/moon_phase_painter.h"
#include "home/date_time/strip/ui/strip_text.h"

namespace orvane::home {

namespace {

// Scales the alpha the colour already has: alpha 0.5 at opacity 0.5 gives 0.25.
QColor withOpacity(QColor colour, double opacity) {
  colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
  return colour;
}

// The phase picture of a day: the Moon picture clipped to its disc with the
// unlit part shaded over it, drawn whole at `alpha`.
void paintMoonIcon(QPainter& painter, const QImage& symbol, QPointF centre, double phaseAngle, double alpha) {
  // The square is sized so that 0.475 of its side is the disc's radius: 16 / 0.95 = 16.84, and
  // 0.475 * 16.84 = 8 px. The radiusFactor below must keep matching this, or the shade no longer
  // fits the clipped disc.
  const double side = 16 / 0.95;
  const QRectF square(centre.x() - side / 2, centre.y() - side / 2, side, side);
  const QRectF layer = square.adjusted(-2, -2, 2, 2);
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // Picture and shade are composed opaque in an image of their own and faded once at the end.
  // Fading each one separately would let the picture show through its shade. The image is sized in
  // device pixels so that it stays sharp on dense screens.
  QImage image((layer.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  {
    QPainter icon(&image);
    icon.setRenderHint(QPainter::Antialiasing);
    icon.setRenderHint(QPainter::SmoothPixmapTransform);
    // Lets the icon be drawn in the strip's coordinates although the image starts at the layer's
    // corner.
    icon.translate(-layer.topLeft());
    QPainterPath disc;
    disc.addEllipse(centre, 8, 8);
    icon.setClipPath(disc);
    icon.drawImage(square, symbol);
    // The phase painter receives only a size, so its origin is moved to the square's corner.
    icon.translate(square.topLeft());
    common::MoonPhasePainter phase;
    phase.radiusFactor = 0.475;
    phase.phaseAngle = phaseAngle;
    phase.brightLimbAngle = 0;
    phase.shadowColour = QColor(7, 7, 7, static_cast<int>(std::lround(0.76 * 255)));
    phase.terminatorSoftness = 0.01;
    phase.adjustShadowAlpha = true;
    phase.paint(icon, square.size());
  }
  painter.save();
  painter.setOpacity(painter.opacity() * alpha);
  painter.drawImage(layer.topLeft(), image);
  painter.restore();
}

}  // namespace

// In the day unit the box takes nearly the whole height, since it holds the label and the Moon: a
// 56 px strip gives 50 - 2 = 48. In the other units it wraps the label with 8 px to spare, up to
// the same limit.
double CalendarStripPainter::highlightHeight(double height) const {
  const double inner = height - 6;
  if (unit == CalendarUnit::day) return inner - 2;
  const QFont font = stripLabelFont(0.82 * bodyFontSize, QFont::DemiBold);
  const double label = QFontMetricsF(font).height();
  return std::min(inner - 2, label + 8);
}

void CalendarStripPainter::paint(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  const double h = size.height();
  // Written as negations so that a NaN size returns too.
  if (!(w > 0) || !(h > 0)) return;
  const common::ThemePalette& palette = common::currentPalette();
  const QColor accent = common::toQColor(palette.accent);
  const double inner = h - 6;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(QRectF(0, 0, w, h));

  const double highlight = highlightHeight(h);
  const QRectF box((w - cellWidth) / 2 + 3, (inner - highlight) / 2 + 6, cellWidth - 6, highlight);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(accent, 0.08));
  painter.drawRoundedRect(box, 9, 9);
  painter.setPen(QPen(withOpacity(accent, 0.25), 0.8));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(box, 9, 9);

  const QFont centreFont = stripLabelFont(0.82 * bodyFontSize, QFont::DemiBold);
  const QFont otherFont = stripLabelFont(0.82 * bodyFontSize, QFont::Normal);
  const QColor text = common::toQColor(palette.text);
  for (const CalendarCellPlace& cell : calendarStripCells(w, cellWidth, cellOffset)) {
    const base::DateTime date = cellDate(cell.j);
    const bool centre = cell.j == 0;
    const QFont& font = centre ? centreFont : otherFont;
    const QFontMetricsF metrics(font);
    const QString label = QString::fromStdString(calendarCellLabel(localeName, unit, date));
    const double labelWidth = metrics.horizontalAdvance(label);
    const double labelHeight = metrics.height();
    // Day labels move up to make room for the Moon: at 56 px their middle is at 0.32 * 50 + 6 = 22
    // and the Moon's at 0.68 * 50 + 6 = 40. Month and year labels sit at the middle, 31, as the
    // highlight does.
    const double top = (unit == CalendarUnit::day ? 0.32 * inner : inner / 2) + 6 - labelHeight / 2;
    painter.setFont(font);
    painter.setPen(centre ? withOpacity(accent, cell.alpha) : withOpacity(text, 0.72 * cell.alpha));
    painter.drawText(QRectF(cell.x - labelWidth / 2, top, labelWidth, labelHeight), Qt::AlignLeft | Qt::AlignTop,
                     label);
    if (unit != CalendarUnit::day) continue;

    const QPointF mark(cell.x, 0.68 * inner + 6);
    // The function is tested first because calling an empty std::function throws. The dot reaches
    // from 9 to 13 px below the mark's centre, just clear of the 8 px disc.
    if (days.hasPrincipalPhaseOnDay && days.hasPrincipalPhaseOnDay(date)) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(withOpacity(text, cell.alpha));
      painter.drawEllipse(QPointF(mark.x(), mark.y() + 11), 2, 2);
    }
    const std::optional<double> phase =
        days.moonPhaseAngleForDay ? days.moonPhaseAngleForDay(date) : std::optional<double>();
    if (phase && moonSymbol && !moonSymbol->isNull()) {
      paintMoonIcon(painter, *moonSymbol, mark, *phase, cell.alpha);
    } else {
      painter.setPen(Qt::NoPen);
      painter.setBrush(withOpacity(common::toQColor(palette.surfaceAlt), cell.alpha));
      painter.drawEllipse(mark, 8, 8);
    }
  }
  painter.restore();
}

// The functions in days cannot be compared, so dataRevision has to change whenever their answers
// do.
bool CalendarStripPainter::shouldRepaint(const CalendarStripPainter& previous) const {
  return !(centreDate == previous.centreDate) || unit != previous.unit || cellOffset != previous.cellOffset ||
         dataRevision != previous.dataRevision || cellWidth != previous.cellWidth ||
         localeName != previous.localeName || bodyFontSize != previous.bodyFontSize;
}

}  // namespace orvane::home
