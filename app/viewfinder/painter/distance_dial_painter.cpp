/*
 * Paints the dial in three layers, ticks first, then the unit, then the value, so the text lies
 * over the ladder. Ticks and value both come from the one distance in metres; the unit system
 * changes only the texts.
 */
#include "viewfinder/painter/distance_dial_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "common/settings/display_settings.h"
#include "common/widgets/controls/box_decoration.h"

namespace orvane::viewfinder {

DistanceDialPainter DistanceDialPainter::inDisplayUnits(double metres) {
  // The setting is read once here and kept in the painter, so a later change of units needs a new
  // painter.
  return DistanceDialPainter(metres, common::DisplaySettings::instance().unitSystem() == common::UnitSystem::us);
}

void DistanceDialPainter::paint(QPainter& painter, QSizeF size, const platform::ui::ThemeColors& colors) const {
  const double centreX = size.width() / 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const DistanceDialTick& tick : distanceDialTicks(metres_, size.width(), size.height())) {
    painter.setPen(QPen(common::withOpacity(Qt::white, tick.opacity), tick.lineWidth));
    painter.drawLine(QPointF(centreX - tick.halfLength, tick.y), QPointF(centreX + tick.halfLength, tick.y));
  }

  QFont unitFont = painter.font();
  unitFont.setPixelSize(9);
  unitFont.setWeight(QFont::DemiBold);
  painter.setFont(unitFont);
  painter.setPen(common::withOpacity(Qt::white, 0.6));
  // The offset from the top is a share of the width, not of the height: a dial 100 px wide has its
  // unit text at y = 32.
  const QRectF unitBox(0, 0.32 * size.width(), size.width(), QFontMetricsF(unitFont).height());
  painter.drawText(unitBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, distanceDialUnitText(usUnits_));

  // The painter's font is the unit font by now, so size and weight must both be replaced below.
  QFont valueFont = painter.font();
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
  valueFont.setFeature(QFont::Tag("tnum"), 1);  // before 6.7 the fonts in use draw digits at one width already
#endif
  valueFont.setPixelSize(14);
  valueFont.setWeight(QFont::ExtraBold);
  painter.setFont(valueFont);
  painter.setPen(colors.accent);
  painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter | Qt::TextDontClip,
                   QString::fromStdString(distanceDialValueText(metres_, usUnits_)));
  painter.restore();
}

}  // namespace orvane::viewfinder
