/*
 * Paints two layers of the panorama canvas, both finding sky directions through the projection
 * they are given. The scene layer warps the rendered image through a triangle mesh into an
 * offscreen image and draws that. The overlay layer samples each shot's frame test over a cell
 * grid and fills the covered cells. Painting changes neither object; shouldRepaint compares with
 * an older painter to tell whether a new drawing is due.
 */
#include "viewfinder/panorama/panorama_canvas_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <utility>

#include "viewfinder/scene/core/triangle_raster.h"

namespace orvane::viewfinder {

PanoramaCanvasPainter::PanoramaCanvasPainter(std::shared_ptr<const QImage> scene, PanoramaCanvasSpec canvas,
                                             CanvasDirection projection, double rotationDegrees,
                                             double rotationAxisAltitude, bool sceneOutdated)
    : scene_(std::move(scene)),
      canvas_(canvas),
      projection_(std::move(projection)),
      rotationDegrees_(rotationDegrees),
      rotationAxisAltitude_(rotationAxisAltitude),
      sceneOutdated_(sceneOutdated) {}

// The scene is compared by pointer, so an image altered in place counts as unchanged. The
// projection is a std::function, which has no equality, and takes no part.
bool PanoramaCanvasPainter::shouldRepaint(const PanoramaCanvasPainter& old) const {
  return scene_ != old.scene_ || !(canvas_ == old.canvas_) || rotationDegrees_ != old.rotationDegrees_ ||
         sceneOutdated_ != old.sceneOutdated_;
}

void PanoramaCanvasPainter::paint(QPainter& painter, QSize size) const {
  if (!scene_ || scene_->isNull() || size.isEmpty()) return;
  const double width = scene_->width(), height = scene_->height();
  // The image twice side by side: triangles moved across the seam read the repeat.
  QImage repeated(scene_->width() * 2, scene_->height(), QImage::Format_ARGB32_Premultiplied);
  {
    QPainter copy(&repeated);
    // Source mode overwrites the new image's uninitialised pixels instead of blending with them.
    copy.setCompositionMode(QPainter::CompositionMode_Source);
    copy.drawImage(0, 0, *scene_);
    copy.drawImage(scene_->width(), 0, *scene_);
  }
  QImage target(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and cells without triangles must stay clear.
  target.fill(Qt::transparent);
  // The raster structs take the row stride in 32-bit pixels, hence the division by 4.
  const RasterTexture texture{reinterpret_cast<const std::uint32_t*>(repeated.constBits()), repeated.width(),
                              repeated.height(), static_cast<int>(repeated.bytesPerLine() / 4)};
  const RasterSurface surface{reinterpret_cast<std::uint32_t*>(target.bits()), target.width(), target.height(),
                              static_cast<int>(target.bytesPerLine() / 4), nullptr};
  RasterOptions options;
  options.texture = &texture;
  const WarpTriangles mesh =
      warpTriangles(buildWarpGrid(projection_, rotationDegrees_, rotationAxisAltitude_, width, height), size.width(),
                    size.height(), width);
  const auto vertex = [&](std::size_t i) {
    RasterVertex v;
    v.x = mesh.positions[i].x;
    v.y = mesh.positions[i].y;
    // Texture positions are in pixels of a single image, but the texture is two images wide: x =
    // 3610 in a 3600 px scene becomes 3610 / 7200, just inside the second copy.
    v.u = mesh.textures[i].x / (2 * width);
    v.v = mesh.textures[i].y / height;
    return v;
  };
  // Each three consecutive entries form one triangle; positions and textures grow in step, so one
  // index serves both.
  for (std::size_t i = 0; i + 2 < mesh.positions.size(); i += 3) {
    rasterizeTriangle(surface, vertex(i), vertex(i + 1), vertex(i + 2), options);
  }
  // The scene is opaque, so its triangles replace what lies beneath and the empty cells keep it.
  painter.drawImage(0, 0, target);
}

PanoramaOverlayPainter::PanoramaOverlayPainter(std::shared_ptr<const PanoramaShotFootprints> plan,
                                               PanoramaCanvasSpec canvas, CanvasDirection projection, int selection,
                                               std::vector<int> drawingParameters, Qt::LayoutDirection textDirection,
                                               std::array<QString, 4> labels, PanoramaPhotoAreas photoAreas)
    : plan_(std::move(plan)),
      canvas_(canvas),
      projection_(std::move(projection)),
      selection_(selection),
      drawingParameters_(std::move(drawingParameters)),
      textDirection_(textDirection),
      labels_(std::move(labels)),
      photoAreas_(std::move(photoAreas)) {}

// Shots changed inside the same plan object go unnoticed; a changed plan needs a new object.
bool PanoramaOverlayPainter::shouldRepaint(const PanoramaOverlayPainter& old) const {
  return plan_ != old.plan_ || selection_ != old.selection_ || !(canvas_ == old.canvas_) ||
         drawingParameters_ != old.drawingParameters_ || textDirection_ != old.textDirection_ ||
         !(photoAreas_ == old.photoAreas_);
}

void PanoramaOverlayPainter::paint(QPainter& painter, QSize size) const {
  if (!plan_ || size.isEmpty()) return;
  const double aspect = double(size.width()) / size.height();
  const OverlayGrid grid = overlayGridFor(canvas_.discProjection(), aspect);
  const double cellWidth = double(size.width()) / grid.columns, cellHeight = double(size.height()) / grid.rows;
  // Turns a shot's covered cells into one path, merging neighbours in a row: columns 3 to 5 become
  // one rectangle three cells wide. A shot without a frame test gives an empty path.
  const auto coverage = [&](const PanoramaShotFootprint& shot) {
    QPainterPath path;
    for (int row = 0; row < grid.rows; ++row) {
      int runStart = -1;
      // The loop runs one column past the grid, where covered is false, so a run reaching the
      // right edge is closed too.
      for (int column = 0; column <= grid.columns; ++column) {
        const bool covered =
            column < grid.columns && isOverlayCellCovered(column, row, grid, projection_, shot.frameContains);
        if (covered && runStart < 0) runStart = column;
        if (!covered && runStart >= 0) {
          // Half a pixel wider each way so neighbouring runs leave no seam.
          path.addRect(QRectF(runStart * cellWidth - 0.5, row * cellHeight - 0.5,
                              (column - runStart) * cellWidth + 1, cellHeight + 1));
          runStart = -1;
        }
      }
    }
    // The widened rectangles overlap, and the default odd-even rule would leave those overlaps
    // unpainted.
    path.setFillRule(Qt::WindingFill);
    return path;
  };
  const auto listed = [](const std::vector<int>& shots, int index) {
    return std::find(shots.begin(), shots.end(), index) != shots.end();
  };
  const bool marking = photoAreas_.marking();
  // The marked shots go last so their frames lie over the faint ones.
  std::vector<int> marked;
  for (int index = 0; index < static_cast<int>(plan_->size()); ++index) {
    const PanoramaShotFootprint& shot = (*plan_)[static_cast<std::size_t>(index)];
    if (marking && (listed(photoAreas_.selectedShots, index) || listed(photoAreas_.hoveredShots, index))) {
      marked.push_back(index);
      continue;
    }
    QColor fill = shot.colour;
    // While some shots are marked the others fade to 10 %, so the accent fill stands out.
    fill.setAlphaF(marking ? 0.1f : 0.32f);
    painter.fillPath(coverage(shot), fill);
  }
  for (const int index : marked) {
    const QPainterPath path = coverage((*plan_)[static_cast<std::size_t>(index)]);
    QColor fill = photoAreas_.accent;
    fill.setAlphaF(0.32f);
    painter.fillPath(path, fill);
    // Hovered shots stop at the fill; one that is both hovered and selected is listed once and
    // gets the frame as well.
    if (!listed(photoAreas_.selectedShots, index)) continue;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // simplified() merges the run rectangles into their outer outline; stroking the raw path would
    // draw a line around each run.
    painter.strokePath(path.simplified(), QPen(photoAreas_.accent, 2));
    painter.restore();
  }
}

}  // namespace orvane::viewfinder
