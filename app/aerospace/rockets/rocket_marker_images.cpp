/*
 * Draws the rocket marker and the map labels into transparent images and returns them as PNG
 * bytes. Both renderers lay out in logical units, multiply by the pixel ratio for the real image
 * size, paint, and then encode through encodePng(), which turns a failure into RocketImageError.
 * They keep no state, so caching is up to the caller.
 */
#include "aerospace/rockets/rocket_marker_images.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/settings/argb_color_qt.h"

namespace orvane::aerospace {
namespace {

constexpr QRgb kPinRed = 0xFFFF453A;

// A null image fails in save(), so a renderer that could not allocate its image also ends in the
// exception, with `failure` as its text.
QByteArray encodePng(const QImage& image, const char* failure) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) throw RocketImageError(failure);
  return bytes;
}

// The rocket's side view in the 58 x 18 box, nose to the right (heading 90):
// body, nose cone, fins and nozzle.
QPainterPath rocketOutline(const QRectF& box) {
  const double w = box.width();
  const double h = box.height();
  // Maps fractions of the box to points: in a 58 x 18 box at the origin, (0.70, 0.30) becomes
  // (40.6, 5.4).
  const auto at = [&](double fx, double fy) { return QPointF(box.left() + fx * w, box.top() + fy * h); };
  QPainterPath path;
  path.moveTo(at(0.08, 0.30));
  path.lineTo(at(0.70, 0.30));
  path.quadTo(at(0.92, 0.32), at(1.0, 0.5));
  path.quadTo(at(0.92, 0.68), at(0.70, 0.70));
  path.lineTo(at(0.08, 0.70));
  path.closeSubpath();
  path.moveTo(at(0.0, 0.0));
  path.lineTo(at(0.22, 0.30));
  path.lineTo(at(0.08, 0.30));
  path.closeSubpath();
  path.moveTo(at(0.0, 1.0));
  path.lineTo(at(0.22, 0.70));
  path.lineTo(at(0.08, 0.70));
  path.closeSubpath();
  return path;
}

}  // namespace

QByteArray renderRocketIcon(double headingDeg, double pixelRatio) {
  const double r = pixelRatio > 0 ? pixelRatio : 3;
  // The rocket box's diagonal is about 60.7 logical units, so it fits the 68-unit square at every
  // heading. At ratio 3 the side is 204 pixels.
  const int side = static_cast<int>(std::ceil(68 * r));
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // With the origin at the centre the rocket turns about its middle; heading 0 rotates by -90
    // degrees and points the nose up.
    painter.translate(side / 2.0, side / 2.0);
    // The drawing points east; a heading counts clockwise from north.
    painter.rotate(headingDeg - 90);
    painter.fillPath(rocketOutline(QRectF(-29 * r, -9 * r, 58 * r, 18 * r)), Qt::white);
  }
  return encodePng(image, "Rocket marker image encoding failed");
}

RocketLabelImage renderRocketLabel(const QString& text, const common::ThemePalette& palette, double pixelRatio) {
  const double r = pixelRatio > 0 ? pixelRatio : 3;
  const bool pin = text.startsWith(QStringLiteral("pin:"));
  const QString shown = pin ? text.mid(4) : text;
  QFont font(QStringLiteral("Nunito"));
  font.setPointSizeF(11);
  font.setWeight(QFont::Bold);
  const QFontMetricsF metrics(font);
  const double line = metrics.height();
  // All sizes follow the line height. For a line of 20 the padding adds 18 to the width, the box
  // is 24.8 high, and a pin's pointer adds 10, for 34.8 in total.
  const double boxWidth = metrics.horizontalAdvance(shown) + 2 * 0.45 * line;
  const double boxHeight = line + 2 * 0.12 * line;
  const double pointer = pin ? line / 2 : 0;
  const double height = boxHeight + pointer;
  QImage image(static_cast<int>(std::ceil(boxWidth * r)), static_cast<int>(std::ceil(height * r)),
               QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) throw RocketImageError("Altitude label encoding failed");
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(r, r);
    const QColor fill = pin ? QColor::fromRgba(kPinRed) : common::toQColor(palette.background.withOpacity(0.82));
    QPainterPath box;
    box.addRoundedRect(QRectF(0, 0, boxWidth, boxHeight), boxHeight / 2, boxHeight / 2);
    if (pin) {
      const double centre = boxWidth / 2;
      const double half = 0.6 * pointer;
      QPainterPath triangle;
      // The triangle starts half a unit inside the box, so that uniting the two leaves one outline
      // without a seam.
      triangle.moveTo(centre - half, boxHeight - 0.5);
      triangle.lineTo(centre + half, boxHeight - 0.5);
      triangle.lineTo(centre, height);
      triangle.closeSubpath();
      box = box.united(triangle);
    }
    painter.fillPath(box, fill);
    painter.setFont(font);
    painter.setPen(pin ? QColor(Qt::white) : common::toQColor(palette.text));
    // Centred in the box alone, so a pin's pointer does not pull the text down.
    painter.drawText(QRectF(0, 0, boxWidth, boxHeight), Qt::AlignCenter, shown);
  }
  return {.png = encodePng(image, "Altitude label encoding failed"), .height = height, .pixelRatio = r, .width = boxWidth};
}

}  // namespace orvane::aerospace
