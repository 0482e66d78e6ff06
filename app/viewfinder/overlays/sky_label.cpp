/*
 * Draws one text label of the sky overlays: scales the font, measures the text, then places it by
 * its anchor.
 */
#include "viewfinder/overlays/sky_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/l10n/base_font_size.h"
#include "common/widgets/controls/text_scale.h"
#include "platform/ui/theme.h"
#include "viewfinder/sky/panorama_capture.h"

namespace orvane::viewfinder {

void drawSkyLabel(QPainter& painter, const QWidget* context, const QString& text, SkyLabelAnchor anchor,
                  const QColor& colour, QPointF point, double fontSize) {
  if (panoramaCaptureInProgress()) return;
  QFont font = platform::ui::Theme::of(context).font(1.0);
  // Rounded to whole pixels and kept at 1 or more, as Qt requires: 15.6 becomes 16, 0.3 becomes 1.
  font.setPixelSize(
      std::max(1, static_cast<int>(std::lround(common::scaleTextSize(common::textScaleOf(context), fontSize)))));
  const QFontMetricsF metrics(font);
  const double w = metrics.horizontalAdvance(text);
  const double h = metrics.height();
  const SkyLabelOrigin origin = skyLabelOrigin(anchor, point.x(), point.y(), w, h);
  painter.save();
  painter.setFont(font);
  painter.setPen(colour);
  // Keeps AlignLeft from being mirrored in right-to-left layouts.
  painter.setLayoutDirection(Qt::LeftToRight);
  // The extra pixel keeps rounding from clipping the last glyph.
  painter.drawText(QRectF(origin.x, origin.y, w + 1, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  painter.restore();
}

}  // namespace orvane::viewfinder
