/*
 * Draws the rasterizer's rectangles and lines through a QPainter, which is held by reference and
 * has to outlive the canvas. Both methods save and restore the painter, so their settings do not
 * reach later drawing.
 */
#include "viewfinder/models/raster_painter_canvas.h"

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <vector>

namespace orvane::viewfinder {

void PainterRasterCanvas::drawColouredTriangles(std::span<const float> positions,
                                                std::span<const std::int32_t> colours) {
  // The rasterizer sends whole-pixel rectangles, six vertices each; filling
  // the rectangle is the same picture as its two triangles.
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Twelve floats and six colours make one rectangle; an incomplete one at the end is dropped.
  const std::size_t rectangles = std::min(positions.size() / 12, colours.size() / 6);
  for (std::size_t r = 0; r < rectangles; ++r) {
    const float* p = positions.data() + 12 * r;
    // The bounds of the six corners give the rectangle in whatever order they come: x from 2 to 5
    // and y from 3 to 7 fill 3 by 4.
    float left = p[0], right = p[0], top = p[1], bottom = p[1];
    for (int k = 1; k < 6; ++k) {
      left = std::min(left, p[2 * k]);
      right = std::max(right, p[2 * k]);
      top = std::min(top, p[2 * k + 1]);
      bottom = std::max(bottom, p[2 * k + 1]);
    }
    // The first vertex's colour fills the whole rectangle, and fromRgba keeps its alpha.
    painter_.fillRect(QRectF(left, top, right - left, bottom - top),
                      QColor::fromRgba(static_cast<QRgb>(static_cast<std::uint32_t>(colours[6 * r]))));
  }
  painter_.restore();
}

void PainterRasterCanvas::drawLinePairs(std::span<const float> values, std::uint32_t colour) {
  std::vector<QLineF> lines;
  lines.reserve(values.size() / 4);
  // Ten values give two lines, and the last two are ignored.
  for (std::size_t i = 0; i + 3 < values.size(); i += 4)
    lines.emplace_back(values[i], values[i + 1], values[i + 2], values[i + 3]);
  if (lines.empty()) return;
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  QPen pen(QColor::fromRgba(static_cast<QRgb>(colour)), 1.0);
  // Qt's default square cap would lengthen each line by half a pixel at both ends.
  pen.setCapStyle(Qt::FlatCap);
  painter_.setPen(pen);
  painter_.drawLines(lines.data(), static_cast<int>(lines.size()));
  painter_.restore();
}

}  // namespace orvane::viewfinder
