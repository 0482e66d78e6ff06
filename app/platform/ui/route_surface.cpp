#include "platform/ui/route_surface.h"

#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/theme.h"

namespace orvane::platform::ui {

RouteSurface::RouteSurface(QWidget* page, Style style, QWidget* parent) : QWidget(parent), style_(style) {
  setAttribute(Qt::WA_NoSystemBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, style_.dragHandle ? kHandleStripHeight : 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(page);
  Theme::repaintOnChange(this);
}

void RouteSurface::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor fill = style_.background.isValid() ? style_.background
                      : style_.onBackground          ? colors.background
                                                     : colors.surface;
  const QColor border = style_.border.isValid() ? style_.border : colors.border;
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QPainterPath outline = roundedRectPath(box, style_.radii);
  painter.fillPath(outline, fill);
  if (border.alpha() > 0) {
    painter.setPen(QPen(border, 1.0));
    painter.drawPath(outline);
  }
  if (style_.dragHandle) {
    QColor handle = colors.dimText;
    handle.setAlphaF(0.6f);
    const QRectF pill((width() - kHandleWidth) / 2.0, (kHandleStripHeight - kHandleHeight) / 2.0, kHandleWidth,
                      kHandleHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(handle);
    painter.drawRoundedRect(pill, kHandleHeight / 2.0, kHandleHeight / 2.0);
  }
}

}  // namespace orvane::platform::ui
