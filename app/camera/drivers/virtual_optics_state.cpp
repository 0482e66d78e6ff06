#include "camera/drivers/virtual_optics_state.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace orvane::camera {
namespace {

constexpr double kDiscRadius = 18;
// Focuser steps per pixel of blur, and the widest blur drawn.
constexpr double kStepsPerBlurPixel = 150;
constexpr double kMaxBlur = 60;

}  // namespace

double VirtualOpticsState::blurRadius() const {
  return std::min(kMaxBlur, std::abs(focuserPosition - kSharpPosition) / kStepsPerBlurPixel);
}

QByteArray VirtualOpticsState::renderPreviewJpeg() const {
  QImage image(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
  image.fill(QColor(8, 10, 20));
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kPreviewWidth / 2.0 + imageOffsetX, kPreviewHeight / 2.0 + imageOffsetY);
    const double blur = blurRadius();
    // A defocused disc spreads its light over the blur: the edge fades from
    // full brightness at radius - blur to dark at radius + blur.
    const double outer = kDiscRadius + blur;
    QRadialGradient gradient(centre, outer);
    const double inner = std::max(0.0, kDiscRadius - blur) / outer;
    const int peak = blur > kDiscRadius ? static_cast<int>(255 * kDiscRadius / blur) : 255;
    gradient.setColorAt(0, QColor(peak, peak, peak));
    gradient.setColorAt(std::min(inner, 0.999), QColor(peak, peak, peak));
    gradient.setColorAt(1, QColor(8, 10, 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, outer, outer);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(kPreviewQuality);
  writer.write(image);
  return bytes;
}

}  // namespace orvane::camera
