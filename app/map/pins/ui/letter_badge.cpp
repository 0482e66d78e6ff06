/*
 * Draws the badge in two images: a faint black disc is blurred into a shadow, then that shadow,
 * the coloured disc, the ring and the letter are painted in turn and encoded as PNG. The shapes
 * are placed in a logical square of kSize, which the painters scale by the pixel ratio. The blur
 * works on device pixels instead, so its sigma is multiplied by the ratio to look the same at each
 * scale.
 */
#include "map/pins/ui/letter_badge.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace orvane::map {
namespace {

constexpr double kSize = 38;
constexpr double kShadowSigma = 3;

// One pass of a normalised Gaussian over the alpha of a premultiplied black
// image, along x or y. Only alpha carries anything: the shadow is black.
void blurAlpha(QImage& image, double sigma, bool horizontal) {
  // The kernel reaches three sigmas to each side, beyond which the weights are negligible. At a
  // ratio of 1, sigma 3 gives a radius of 9 and 19 weights.
  const int radius = static_cast<int>(std::ceil(sigma * 3));
  std::vector<double> kernel(2 * radius + 1);
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += kernel[i + radius] = std::exp(-(i * i) / (2 * sigma * sigma));
  for (double& weight : kernel) weight /= sum;
  const int w = image.width();
  const int h = image.height();
  // Samples come from an untouched copy, since pixels written earlier in the pass would otherwise
  // be blurred again into their neighbours.
  const QImage source = image.copy();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double alpha = 0;
      for (int i = -radius; i <= radius; ++i) {
        const int sx = horizontal ? x + i : x;
        const int sy = horizontal ? y : y + i;
        // Samples outside the image count as transparent and the weights are not rescaled, so the
        // shadow fades towards the border.
        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
        alpha += kernel[i + radius] * qAlpha(source.pixel(sx, sy));
      }
      image.setPixel(x, y, qRgba(0, 0, 0, std::clamp(static_cast<int>(std::lround(alpha)), 0, 255)));
    }
  }
}

}  // namespace

std::optional<std::string> renderLetterBadge(const QColor& colour, const QString& letter, double pixelRatio) {
  const int pixels = static_cast<int>(std::lround(kSize * pixelRatio));
  if (pixels <= 0) return std::nullopt;
  QImage shadow(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  if (shadow.isNull() || image.isNull()) return std::nullopt;
  shadow.fill(Qt::transparent);
  {
    QPainter painter(&shadow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelRatio, pixelRatio);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, static_cast<int>(std::lround(0.22 * 255))));
    painter.drawEllipse(QPointF(19, 20.5), 15.5, 15.5);
  }
  // A Gaussian is separable, so a pass along x followed by one along y gives the full
  // two-dimensional blur at far lower cost.
  blurAlpha(shadow, kShadowSigma * pixelRatio, true);
  blurAlpha(shadow, kShadowSigma * pixelRatio, false);

  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    // The shadow is already in device pixels, so it goes in before the painter is scaled;
    // afterwards it would be enlarged a second time.
    painter.drawImage(0, 0, shadow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(pixelRatio, pixelRatio);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(19, 19), 15, 15);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so a width of 2 covers the radii from 14 to 16 and
    // overlaps the rim of the disc.
    painter.setPen(QPen(QColor(255, 255, 255, static_cast<int>(std::lround(0.86 * 255))), 2));
    painter.drawEllipse(QPointF(19, 19), 15, 15);
    QFont font;
    font.setPixelSize(14);
    font.setWeight(QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Laid out within 30 pixels, then centred by its measured box.
    const QFontMetricsF metrics(font);
    const QRectF box = metrics.boundingRect(QRectF(0, 0, 30, kSize), Qt::AlignLeft | Qt::AlignTop, letter);
    // A box 10 wide and 16 high, for example, starts at x = 14 and y = 11.
    painter.drawText(QRectF((kSize - box.width()) / 2, (kSize - box.height()) / 2, box.width(), box.height()),
                     Qt::AlignLeft | Qt::AlignTop, letter);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return std::nullopt;
  return bytes.toStdString();
}

}  // namespace orvane::map
