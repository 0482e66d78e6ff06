#include "platform/ui/box_shadow.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/box_blur.h"

namespace orvane::platform::ui {
namespace {

// How far (pixels) the blur of `sigma` carries a shape's edge: three sigma,
// plus the rounding of the box passes that make up the blur.
int reach(double sigma) { return static_cast<int>(std::ceil(3.0 * sigma)) + 2; }

// The shadow's box, grown by the spread and moved by the offset.
QRectF shadowBox(const QRectF& box, const BoxShadow& shadow) {
  const double s = shadow.spread;
  return box.adjusted(-s, -s, s, s).translated(shadow.offset);
}

bool isVisible(const QRectF& shape, const BoxShadow& shadow) {
  return shadow.color.alpha() > 0 && shape.width() > 0 && shape.height() > 0;
}

// Rounded corners grow with the spread; square ones stay square.
CornerRadii spreadRadii(const CornerRadii& r, double spread) {
  auto grow = [spread](double v) { return v > 0 ? std::max(0.0, v + spread) : 0.0; };
  return {grow(r.topLeft), grow(r.topRight), grow(r.bottomRight), grow(r.bottomLeft)};
}

CornerRadii scaledRadii(const CornerRadii& r, double factor, double limit) {
  auto scale = [factor, limit](double v) { return std::clamp(v * factor, 0.0, limit); };
  return {scale(r.topLeft), scale(r.topRight), scale(r.bottomRight), scale(r.bottomLeft)};
}

// `src` with column `column` repeated `extraColumns` more times and row `row`
// repeated `extraRows` more times.
QImage stretchMiddle(const QImage& src, int column, int extraColumns, int row, int extraRows) {
  QImage out(src.width() + extraColumns, src.height() + extraRows, src.format());
  const int width = src.width();
  for (int y = 0; y < out.height(); ++y) {
    const int sourceRow = y <= row ? y : std::max(row, y - extraRows);
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(sourceRow));
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    if (extraColumns == 0) {
      std::copy_n(in, width, line);
      continue;
    }
    std::copy_n(in, column + 1, line);
    std::fill_n(line + column + 1, extraColumns, in[column]);
    std::copy(in + column + 1, in + width, line + column + 1 + extraColumns);
  }
  return out;
}

// Paints `shape` (device pixels) with corners `radii` (device pixels, already
// within the shape) in `color`, blurred by `sigma` device pixels. Beyond the
// corners' reach the blurred edges are the same all along, so only a copy
// holding the corners and one middle row and column is blurred, then
// stretched to the full size.
void paintBlurredShape(QPainter& painter, const QRectF& shape, const CornerRadii& radii, const QColor& color,
                       double sigma) {
  const int r = reach(sigma);
  const int x0 = static_cast<int>(std::floor(shape.left())) - r;
  const int y0 = static_cast<int>(std::floor(shape.top())) - r;
  const int width = static_cast<int>(std::ceil(shape.right())) + r - x0;
  const int height = static_cast<int>(std::ceil(shape.bottom())) + r - y0;
  const double corner = std::max({radii.topLeft, radii.topRight, radii.bottomRight, radii.bottomLeft});
  // The first column (row) past the left (top) corners' reach; the right
  // (bottom) part kept as is starts one past the middle one.
  const int left = static_cast<int>(std::ceil(shape.left() - x0 + corner + r));
  const int right = static_cast<int>(std::ceil(x0 + width - shape.right() + corner + r)) + 1;
  const int top = static_cast<int>(std::ceil(shape.top() - y0 + corner + r));
  const int bottom = static_cast<int>(std::ceil(y0 + height - shape.bottom() + corner + r)) + 1;
  const int extraX = std::max(0, width - (left + 1 + right));
  const int extraY = std::max(0, height - (top + 1 + bottom));

  QImage part(width - extraX, height - extraY, QImage::Format_ARGB32_Premultiplied);
  part.fill(Qt::transparent);
  {
    QPainter p(&part);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF local = shape.translated(-x0, -y0);
    local.setSize(local.size() - QSizeF(extraX, extraY));
    p.fillPath(roundedRectPath(local, radii), color);
  }
  blurImage(part, sigma);
  painter.drawImage(QPoint(x0, y0), extraX > 0 || extraY > 0 ? stretchMiddle(part, left, extraX, top, extraY) : part);
}

}  // namespace

double shadowSigma(double blurRadius) { return std::max(0.0, blurRadius) * 0.57735 + 0.5; }

QRect shadowBounds(const QRectF& box, std::span<const BoxShadow> shadows) {
  QRect bounds;
  for (const BoxShadow& shadow : shadows) {
    const QRectF shape = shadowBox(box, shadow);
    if (!isVisible(shape, shadow)) continue;
    // One logical pixel more than the device reach needs, for device pixel
    // ratios above 1 rounding up.
    const int r = reach(shadowSigma(shadow.blurRadius)) + 1;
    bounds |= shape.adjusted(-r, -r, r, r).toAlignedRect();
  }
  return bounds;
}

QImage renderBoxShadows(const QRectF& box, const CornerRadii& radii, std::span<const BoxShadow> shadows,
                        const QRect& area, double ratio) {
  QImage image(static_cast<int>(std::ceil(area.width() * ratio)), static_cast<int>(std::ceil(area.height() * ratio)),
               QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.fill(Qt::transparent);
  // Everything below is in device pixels of the image; the ratio is set last
  // so that the painter does not scale a second time.
  auto toImage = [&](const QRectF& r) {
    return QRectF((r.topLeft() - QPointF(area.topLeft())) * ratio, r.size() * ratio);
  };
  {
    QPainter painter(&image);
    for (const BoxShadow& shadow : shadows) {
      const QRectF shape = shadowBox(box, shadow);
      if (!isVisible(shape, shadow)) continue;
      const QRectF device = toImage(shape);
      const double limit = std::min(device.width(), device.height()) / 2.0;
      paintBlurredShape(painter, device, scaledRadii(spreadRadii(radii, shadow.spread), ratio, limit), shadow.color,
                        shadowSigma(shadow.blurRadius) * ratio);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    const QRectF device = toImage(box);
    const double limit = std::min(device.width(), device.height()) / 2.0;
    painter.fillPath(roundedRectPath(device, scaledRadii(radii, ratio, limit)), Qt::black);
  }
  image.setDevicePixelRatio(ratio);
  return image;
}

}  // namespace orvane::platform::ui
