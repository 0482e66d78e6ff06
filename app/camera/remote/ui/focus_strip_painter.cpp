/*
 * Paints a rounded track with sliding tick marks and a centred readout from one stored set of
 * fields. The update method replaces that set and says whether a redraw is due, while paint only
 * reads it, so the same fields can be painted any number of times. Painter state is saved first
 * and restored last, and in between the clip goes on for the ticks and the side glow and comes off
 * for the outline and the readout.
 */
#include "camera/remote/ui/focus_strip_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace orvane::camera {

namespace {

constexpr double kTickSpacing = 10;
constexpr double kPhasePixels = 2;  // one phase unit slides the ticks this far

}  // namespace

bool FocusStripPainter::update(Fields fields) {
  // Compared before the move below, which empties the incoming strings. The accent is stored too,
  // but a change of it alone answers false.
  const bool changed = fields.phase != fields_.phase || fields.direction != fields_.direction ||
                       fields.readoutText != fields_.readoutText || fields.readoutUnit != fields_.readoutUnit ||
                       fields.unavailable != fields_.unavailable;
  fields_ = std::move(fields);
  return changed;
}

void FocusStripPainter::paint(QPainter& painter, const QRectF& rect) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double radius = rect.height() / 2;
  QPainterPath track;
  track.addRoundedRect(rect, radius, radius);
  painter.setClipPath(track);
  painter.fillPath(track, QColor(255, 255, 255, fields_.unavailable ? 10 : 22));

  // Ticks slide with the phase; every fifth is long.
  const double offset = std::fmod(fields_.phase * kPhasePixels, kTickSpacing * 5);
  const QColor tick = fields_.unavailable ? QColor(255, 255, 255, 50) : QColor(255, 255, 255, 140);
  painter.setPen(QPen(tick, 1.2));
  const double centreY = rect.center().y();
  // Starts on a multiple of five, 100 px left of the track, so the left end stays filled even at
  // an offset near +50.
  int index = -10;
  for (double x = rect.left() + offset - kTickSpacing * 10; x < rect.right() + kTickSpacing;
       x += kTickSpacing, ++index) {
    const double half = (index % 5 == 0) ? rect.height() * 0.28 : rect.height() * 0.14;
    painter.drawLine(QPointF(x, centreY - half), QPointF(x, centreY + half));
  }

  // The direction of the last step: an accent edge on that side.
  if (fields_.direction != 0 && !fields_.unavailable) {
    QColor glow = fields_.accent;
    glow.setAlpha(90);
    const double width = rect.width() * 0.18;
    const QRectF side = fields_.direction > 0 ? QRectF(rect.right() - width, rect.top(), width, rect.height())
                                              : QRectF(rect.left(), rect.top(), width, rect.height());
    // The track clip is still on, so this plain rectangle takes the rounded end of the strip.
    painter.fillRect(side, glow);
  }

  // The outline is centred on the track's edge, so the clip would cut off its outer half.
  painter.setClipping(false);
  painter.setPen(QPen(fields_.unavailable ? QColor(255, 255, 255, 40) : fields_.accent, 1));
  painter.drawPath(track);

  if (!fields_.readoutText.empty()) {
    const QString text = QString::fromStdString(fields_.readoutText + " " + fields_.readoutUnit);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // Leaves 8 px beside the text and 6 px above and below: a 40 px strip gets a 28 px pill.
    const QRectF label(0, 0, metrics.horizontalAdvance(text) + 16, rect.height() - 12);
    QRectF box = label;
    box.moveCenter(rect.center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 200));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(fields_.unavailable ? QColor(255, 255, 255, 90) : QColor(Qt::white));
    painter.drawText(box, Qt::AlignCenter, text);
  }
  painter.restore();
}

}  // namespace orvane::camera
