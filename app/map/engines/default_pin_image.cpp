#include "map/engines/default_pin_image.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <map>
#include <numbers>

namespace orvane::map {
namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 64;

QPainterPath pinOutline() {
  QPainterPath path;
  path.moveTo(24, 64);
  path.cubicTo(29.76, 46.08, 48, 35.2, 48, 24);
  // Over the top of the circle inscribed in (0, 0)-(48, 48), from angle 0 to
  // the far side; Qt's angles run counter-clockwise, so this sweep is +180.
  path.arcTo(QRectF(0, 0, 48, 48), 0, 180);
  path.cubicTo(0, 35.2, 18.24, 46.08, 24, 64);
  path.closeSubpath();
  return path;
}

QColor pinColour(std::optional<double> hue) {
  if (!hue || !std::isfinite(*hue)) return QColor(229, 57, 53);
  double degrees = std::fmod(*hue, 360.0);
  if (degrees < 0) degrees += 360.0;
  return QColor::fromHsvF(static_cast<float>(degrees / 360.0), 0.85f, 0.9f);
}

// A soft shadow under the outline as a material surface lifted by two
// pixels casts it: the shape blurred and moved down a little.
QImage shadowOf(const QPainterPath& outline) {
  QImage shape(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  shape.fill(Qt::transparent);
  {
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 102));
    painter.translate(0, 1);
    painter.drawPath(outline);
  }
  // Two box-blur passes of radius 1 over the alpha.
  for (int pass = 0; pass < 2; ++pass) {
    const QImage source = shape.copy();
    for (int y = 0; y < kHeight; ++y) {
      auto* out = reinterpret_cast<QRgb*>(shape.scanLine(y));
      for (int x = 0; x < kWidth; ++x) {
        int sum = 0, count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int sx = x + dx, sy = y + dy;
            if (sx < 0 || sy < 0 || sx >= kWidth || sy >= kHeight) continue;
            sum += qAlpha(reinterpret_cast<const QRgb*>(source.constScanLine(sy))[sx]);
            ++count;
          }
        }
        out[x] = qRgba(0, 0, 0, sum / count);
      }
    }
  }
  return shape;
}

QByteArray drawPin(std::optional<double> hue) {
  const QPainterPath outline = pinOutline();
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.drawImage(0, 0, shadowOf(outline));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(pinColour(hue));
  painter.drawPath(outline);
  painter.setBrush(QColor(255, 255, 255, 204));
  painter.drawEllipse(QPointF(24, 24), 7.68, 7.68);
  painter.end();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

}  // namespace

QByteArray defaultPinImage(std::optional<double> hue) {
  static std::map<std::optional<long long>, QByteArray> cache;
  const std::optional<long long> key =
      hue && std::isfinite(*hue) ? std::optional<long long>(std::llround(*hue)) : std::nullopt;
  const auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  // Every hue that rounds to the key shares one picture, drawn at the rounded
  // hue, so that it does not depend on which of them came first.
  QByteArray png = drawPin(key ? std::optional<double>(static_cast<double>(*key)) : std::nullopt);
  cache.emplace(key, png);
  return png;
}

}  // namespace orvane::map
