/*
 * Draws a model's footprint over aerial imagery in one pass. The layout turns the footprint box,
 * canvas, zoom and pan into one scale and one centre, and the image, faces, box and cross are
 * placed through it, which keeps them aligned at each zoom. Ground metres first become mosaic
 * pixels and then canvas pixels. The size label and the scale bar come last, at fixed canvas
 * positions with the clip lifted, so panning does not move them.
 */
#include "user_data/model_builder/ui/footprint_imagery_painter.h"

#include <QPainter>
#include <cmath>

#include "common/format/length_formatters.h"

namespace orvane::user_data {
namespace {

constexpr double kShare = 0.55;

// Used for drawing and for measuring alike; the right-aligned size label would miss its margin if
// the two differed.
QFont labelFont(const QPainter& painter) {
  QFont font = painter.font();
  font.setPixelSize(11);
  font.setWeight(QFont::Bold);
  return font;
}

// Text in the label style: 11 px bold over a soft black shadow.
void drawLabel(QPainter& painter, QPointF topLeft, const QString& text, const QColor& colour) {
  const QFont font = labelFont(painter);
  painter.setFont(font);
  const QPointF baseline = topLeft + QPointF(0, QFontMetricsF(font).ascent());
  // The shadow: black at 0.8 spread over a few offsets, a cheap blur of 3.
  QColor shadow(0, 0, 0);
  // Each copy is about 27% black; where all five overlap they add up to 1 - 0.733^5, about 79%,
  // close to the 0.8 named above.
  shadow.setAlphaF(0.8 / 3);
  painter.setPen(shadow);
  for (const QPointF offset : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1), QPointF(1, 1)}) {
    painter.drawText(baseline + offset, text);
  }
  painter.setPen(colour);
  painter.drawText(baseline, text);
}

QString distance(double metres) { return QString::fromStdString(common::format::formatDistanceMeters(metres)); }

}  // namespace

// The scale depends on the canvas width, not its height. With a 400 pixel canvas, a 40 m frame and
// 0.5 m per mosaic pixel, the frame covers 80 mosaic pixels and t is 0.55 * 400 / 80 = 2.75 at
// zoom 1.
FootprintImageryLayout::FootprintImageryLayout(const FootprintMosaic& mosaic, const FootprintBox& box, QSizeF canvas,
                                               double zoom, QPointF pan)
    : t(kShare * canvas.width() / (framedFootprint(box) / mosaic.metresPerPixel) * zoom),
      centre(QPointF(canvas.width() / 2, canvas.height() / 2) + pan),
      originX(mosaic.originX),
      originY(mosaic.originY),
      metresPerPixel(mosaic.metresPerPixel) {}

QPointF FootprintImageryLayout::mosaicToCanvas(double u, double v) const {
  return {centre.x() + (u - originX) * t, centre.y() + (v - originY) * t};
}

// North is up but mosaic rows grow downwards, hence the minus: at 0.5 m per pixel a point 10 m
// north lies 20 mosaic pixels above the marker.
QPointF FootprintImageryLayout::groundToCanvas(double x, double y) const {
  return mosaicToCanvas(originX + x / metresPerPixel, originY - y / metresPerPixel);
}

std::optional<FootprintScaleBar> footprintScaleBar(double canvasWidth, double metresPerCanvasPixel) {
  if (!std::isfinite(metresPerCanvasPixel) || !(metresPerCanvasPixel > 0) || !(canvasWidth > 0)) return std::nullopt;
  // The bar aims at 28% of the width, and its pixels are worked out again from the rounded metres
  // so that bar and label agree: at 0.2 m per pixel, a 20 m bar is 100 pixels.
  const double metres = niceScaleLength(canvasWidth * 0.28 * metresPerCanvasPixel);
  return FootprintScaleBar{metres, metres / metresPerCanvasPixel};
}

void FootprintImageryPainter::paint(QPainter& painter, QSizeF canvas) const {
  if (!mosaic) return;
  static const common::MeshModel kNoMesh;
  const common::MeshModel& model = mesh ? *mesh : kNoMesh;
  const FootprintBox box = satelliteFootprintBox(model.vertices);
  const FootprintImageryLayout layout(*mosaic, box, canvas, zoom, pan);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setClipRect(QRectF(QPointF(0, 0), canvas));
  painter.drawImage(QRectF(layout.mosaicToCanvas(0, 0), layout.mosaicToCanvas(mosaic->side, mosaic->side)),
                    mosaic->image, QRectF(mosaic->image.rect()));
  painter.fillRect(QRectF(QPointF(0, 0), canvas), QColor(0, 0, 0, 34));

  QColor faceColour = accentColour;
  faceColour.setAlphaF(0.28);
  painter.setPen(Qt::NoPen);
  painter.setBrush(faceColour);
  const auto& v = model.vertices;
  const auto vertexCount = static_cast<long long>(v.size() / 3);
  for (const auto& face : model.faces) {
    if (face.size() < 3) continue;
    // The face as triangles fanned from its first vertex.
    const auto at = [&](int index) {
      const auto i = static_cast<std::size_t>(index) * 3;
      return layout.groundToCanvas(v[i] / 1000, v[i + 1] / 1000);
    };
    // at() reads the vertices unchecked, so the indices are tested first; one bad index drops the
    // whole face.
    bool valid = true;
    for (int index : face) valid = valid && index >= 0 && index < vertexCount;
    if (!valid) continue;
    // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (std::size_t k = 1; k + 1 < face.size(); ++k) {
      const QPointF triangle[3] = {at(face[0]), at(face[k]), at(face[k + 1])};
      painter.drawPolygon(triangle, 3);
    }
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(accentColour, 1.5));
  // The north edge, maxY, is the top on the canvas, so it goes with minX into the top left corner.
  painter.drawRect(QRectF(layout.groundToCanvas(box.minX, box.maxY), layout.groundToCanvas(box.maxX, box.minY)));
  const QPointF origin = layout.groundToCanvas(0, 0);
  painter.setPen(QPen(accentColour, 1.4));
  painter.drawLine(origin + QPointF(-7, 0), origin + QPointF(7, 0));
  painter.drawLine(origin + QPointF(0, -7), origin + QPointF(0, 7));
  painter.setClipping(false);

  // The size in the top right corner: the top left one holds the card's
  // mode chips.
  const QString size = distance(box.maxX - box.minX) + QStringLiteral(" \u00D7 ") + distance(box.maxY - box.minY);
  const double sizeWidth = QFontMetricsF(labelFont(painter)).horizontalAdvance(size);
  drawLabel(painter, QPointF(canvas.width() - 8 - sizeWidth, 6), size, accentColour);
  if (const auto bar = footprintScaleBar(canvas.width(), layout.metresPerCanvasPixel())) {
    const double y = canvas.height() - 12;
    painter.setPen(QPen(Qt::white, 3));
    painter.drawLine(QPointF(10, y), QPointF(10 + bar->pixels, y));
    painter.drawLine(QPointF(10, y - 4), QPointF(10, y + 4));
    painter.drawLine(QPointF(10 + bar->pixels, y - 4), QPointF(10 + bar->pixels, y + 4));
    drawLabel(painter, QPointF(10, y - 20), distance(bar->metres), Qt::white);
  }
  painter.restore();
}

bool FootprintImageryPainter::shouldRepaint(const FootprintImageryPainter& previous) const {
  return mosaic != previous.mosaic || mesh != previous.mesh || zoom != previous.zoom || pan != previous.pan;
}

}  // namespace orvane::user_data
