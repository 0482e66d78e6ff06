#include "common/widgets/painters/canvas_painting.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "common/sky/sky_gradient.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/painters/ports.h"
#include "platform/ui/box_blur.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

double levelTextAngle() {
  const auto& source = paintersViewfinderPort.get().levelTextAngle;
  return source ? source() : 0.0;
}

void paintTextLabel(QPainter& painter, const QWidget* context, const QString& text, LabelAlignment alignment,
                    const QColor& color, double x, double y, double fontSize) {
  QFont font = platform::ui::Theme::of(context).font();
  font.setPixelSize(std::max(1, qRound(fontSize * textScaleOf(context))));
  const QFontMetricsF metrics(font);
  const double w = metrics.horizontalAdvance(text);
  double left = x - w / 2;
  if (alignment == LabelAlignment::left) left = x - 4 - w;
  if (alignment == LabelAlignment::right) left = x + 4;
  painter.save();
  painter.translate(x, y);
  painter.rotate(-levelTextAngle());
  painter.translate(-x, -y);
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(QPointF(left, y - metrics.height() / 2 + metrics.ascent()), text);
  painter.restore();
}

void paintGlow(QPainter& painter, QPointF centre, double radius, const QColor& inner, const QColor& outer) {
  if (std::isnan(radius) || radius <= 0) return;
  QRadialGradient gradient(centre, radius);
  gradient.setColorAt(0, inner);
  gradient.setColorAt(1, outer);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

void paintDaylightGradient(QPainter& painter, const QRectF& rect, const base::DateTime& end,
                           const base::DateTime& start, double latitude, double longitude, bool rounded,
                           int steps) {
  const auto gradient = daylightGradient(end, start, latitude, longitude, steps);
  if (!gradient) return;
  QLinearGradient fill(QPointF(rect.left(), rect.center().y()), QPointF(rect.right(), rect.center().y()));
  fill.setSpread(QGradient::PadSpread);
  for (std::size_t i = 0; i < gradient->colors.size(); ++i) {
    fill.setColorAt(gradient->stops[i], QColor::fromRgba(gradient->colors[i]));
  }
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  if (rounded) painter.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
  else painter.drawRect(rect);
  painter.restore();
}

void paintBlurredPath(QPainter& painter, const QPainterPath& path, const QColor& colour, double sigma) {
  if (path.isEmpty()) return;
  // Three sigmas of margin hold all but a trace of the blur.
  const double margin = std::ceil(3 * std::max(0.0, sigma)) + 1;
  const QRectF area = path.boundingRect().adjusted(-margin, -margin, margin, margin);
  const double ratio = std::max(1.0, painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0);
  QImage image(std::max(1, static_cast<int>(std::ceil(area.width() * ratio))),
               std::max(1, static_cast<int>(std::ceil(area.height() * ratio))), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter layer(&image);
    layer.setRenderHint(QPainter::Antialiasing);
    layer.scale(ratio, ratio);
    layer.translate(-area.topLeft());
    layer.fillPath(path, colour);
  }
  platform::ui::blurImage(image, sigma * ratio);
  image.setDevicePixelRatio(ratio);
  painter.drawImage(area.topLeft(), image);
}

}  // namespace orvane::common::widgets
