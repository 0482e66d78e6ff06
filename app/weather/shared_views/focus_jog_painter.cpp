#include "weather/shared_views/focus_jog_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <algorithm>

#include "common/settings/theme_platform.h"
#include "weather/shared_views/core/capture_view_geometry.h"

namespace orvane::weather {
namespace {

QFont jogFont(int pixelSize, QFont::Weight weight) {
  QFont font;
  font.setFamily(QString::fromStdString(common::appFontFamily().value_or("Nunito")));
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

QColor white(double opacity) {
  QColor c(Qt::white);
  c.setAlphaF(static_cast<float>(opacity));
  return c;
}

}  // namespace

void paintFocusGlyph(QPainter& painter, QPointF at, FocusGlyph glyph, const QColor& colour) {
  const double a = at.x();
  const double b = at.y();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (glyph == FocusGlyph::mountain) {
    QPainterPath path(QPointF(a - 6.44, b + 3.5));
    path.lineTo(a - 2.1, b - 5.04);
    path.lineTo(a + 0.28, b - 0.28);
    path.lineTo(a + 2.24, b - 2.66);
    path.lineTo(a + 6.44, b + 3.5);
    path.closeSubpath();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
  } else {
    QPainterPath bloom(QPointF(a - 3.85, b - 1.4));
    bloom.quadTo(a - 4.34, b - 7, a - 1.47, b - 3.08);
    bloom.quadTo(a, b - 8.4, a + 1.47, b - 3.08);
    bloom.quadTo(a + 4.34, b - 7, a + 3.85, b - 1.4);
    bloom.quadTo(a + 2.8, b + 1.26, a, b + 1.54);
    bloom.quadTo(a - 2.8, b + 1.26, a - 3.85, b - 1.4);
    bloom.closeSubpath();
    for (const int s : {-1, 1}) {
      const double v = 7.0 * s;
      QPainterPath leaf(QPointF(a + 0.06 * v, b + 2.1));
      leaf.quadTo(a + 0.7 * v, b + 2.1, a + 0.92 * v, b + 6.02);
      leaf.quadTo(a + 0.4 * v, b + 6.44, a + 0.06 * v, b + 2.94);
      leaf.closeSubpath();
      bloom.addPath(leaf);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(bloom);
  }
  painter.restore();
}

void FocusJogPainter::paint(QPainter& painter, const QSizeF& size) const {
  const double width = size.width();
  const double height = size.height();
  const double cx = width / 2;
  const double cy = height / 2;

  const QFont titleFont = jogFont(14, QFont::ExtraBold);
  const QFont subtitleFont = jogFont(9, QFont::DemiBold);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF subtitleMetrics(subtitleFont);
  const double titleWidth = title ? titleMetrics.horizontalAdvance(*title) : 0;
  const double subtitleWidth = subtitle ? subtitleMetrics.horizontalAdvance(*subtitle) : 0;
  const double textWidth = std::max(titleWidth, subtitle ? subtitleWidth + 3 : 0.0);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const FocusJogTick& tick : focusJogTicks(width, height, textWidth, offset)) {
    painter.setPen(QPen(white(tick.opacity), tick.strokeWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(tick.x, cy - tick.length / 2), QPointF(tick.x, cy + tick.length / 2));
  }

  const QColor idle = white(0.75);
  const QColor farColour = alert ? alertColour : (direction >= 1 ? accent : idle);
  const QColor nearColour = alert ? alertColour : (direction < 0 ? accent : idle);
  paintFocusGlyph(painter, QPointF(width - cy, cy), FocusGlyph::mountain, farColour);
  paintFocusGlyph(painter, QPointF(cy, cy), FocusGlyph::flower, nearColour);

  double x = cx - textWidth / 2;
  const double titleHeight = titleMetrics.height();
  if (title) {
    painter.setFont(titleFont);
    painter.setPen(accent);
    painter.drawText(QPointF(x, cy - titleHeight / 2 + titleMetrics.ascent()), *title);
    x += titleWidth + 3;
  }
  if (subtitle) {
    const double top = title ? cy + titleHeight / 2 - subtitleMetrics.height() : cy - subtitleMetrics.height() / 2;
    painter.setFont(subtitleFont);
    painter.setPen(white(0.6));
    painter.drawText(QPointF(x, top + subtitleMetrics.ascent()), *subtitle);
  }
  painter.restore();
}

bool FocusJogPainter::shouldRepaint(const FocusJogPainter& old) const {
  return offset != old.offset || direction != old.direction || title != old.title || subtitle != old.subtitle ||
         accent != old.accent || alertColour != old.alertColour || alert != old.alert;
}

}  // namespace orvane::weather
