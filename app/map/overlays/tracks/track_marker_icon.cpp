/*
 * Draws a track's marker glyph and encodes it as PNG. The glyph is first recorded into a QPicture,
 * already scaled by the pixel ratio, and pictureToPngBytes then replays it onto a transparent
 * square image.
 */
#include "map/overlays/tracks/track_marker_icon.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/ui/material_icons.h"

namespace orvane::map {
namespace {

// The shadow colour of outlined markers: red 11, green 21, blue 32 at 80 %.
const QColor kShadow(11, 21, 32, 204);

// A soft copy of the glyph's outline behind it: the path stroked at widths up
// to the blur radius with falling opacity, which reads as a blurred shadow.
void drawShadow(QPainter& painter, const QPainterPath& glyph, double radius) {
  // Half of a stroke's width falls on each side of the outline, hence the factor 2. Radius 6 gives
  // six strokes of widths 12, 10, 8, 6, 4 and 2, each with a sixth of the shadow's alpha; they
  // overlap most near the glyph, where the shadow is darkest.
  const int steps = std::max(2, static_cast<int>(std::ceil(radius)));
  for (int i = steps; i >= 1; --i) {
    QColor colour = kShadow;
    colour.setAlphaF(kShadow.alphaF() / steps);
    painter.setPen(QPen(colour, 2.0 * radius * i / steps, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(glyph);
  }
}

}  // namespace

const char* trackMarkerGlyph(user_data::TrackKind kind) {
  switch (kind) {
    case user_data::TrackKind::flight:
      return "flight";
    case user_data::TrackKind::rocket:
      return "rocket";
    case user_data::TrackKind::trail:
      return "directions_walk";
  }
  return "flight";
}

QCoro::Task<std::optional<QByteArray>> renderTrackMarkerPng(user_data::TrackKind kind, QColor colour, bool outlined,
                                                            double headingDeg, double size, double pixelRatio) {
  QPicture picture;
  {
    // The inner block ends the painter, which completes the recording before the picture is
    // replayed.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The transforms act on the path in reverse order: it is turned about the origin, moved to the
    // middle of the square, then scaled to pixels.
    painter.scale(pixelRatio, pixelRatio);
    painter.translate(size / 2, size / 2);
    painter.rotate(headingDeg);
    const QFont font = platform::ui::materialIconFont(size);
    const QString glyph = platform::ui::materialIcon(trackMarkerGlyph(kind));
    QPainterPath path;
    path.addText(0, 0, font, glyph);
    // Centred on the origin.
    const QRectF bounds = path.boundingRect();
    // Text starts at its baseline origin; without this shift the rotation would swing the glyph
    // away from the middle.
    path.translate(-bounds.center());
    if (outlined) {
      drawShadow(painter, path, 6);
      drawShadow(painter, path, 3);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
  }
  co_return co_await pictureToPngBytes(picture, size, pixelRatio);
}

QCoro::Task<std::optional<QByteArray>> pictureToPngBytes(const QPicture& picture, double size, double pixelRatio) {
  // Size 24.5 at ratio 1.5 gives 36.75, so 37 pixels. The picture is replayed unscaled, so its
  // recorder must have applied pixelRatio itself.
  const int side = static_cast<int>(std::ceil(size * pixelRatio));
  if (side <= 0) co_return std::nullopt;
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) co_return std::nullopt;
  co_return bytes;
}

}  // namespace orvane::map
