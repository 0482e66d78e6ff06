/*
 * Builds one layer of the panorama from captures that come in one sample at a time, and reads the
 * skyline out of a finished layer. Each sample's mesh ties canvas cells to points of its capture,
 * and the rasteriser fills them triangle by triangle. The picture is allocated at the first usable
 * capture; a null or unreadable capture drops what had been accumulated.
 */
#include "viewfinder/panorama/panorama_scene_canvas.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "viewfinder/panorama/core/panorama_sphere_sampling.h"
#include "viewfinder/scene/core/triangle_raster.h"

namespace orvane::viewfinder {

// An odd width loses a pixel before the clamp, so that height() is exactly half of it: 1001 gives
// 1000 x 500, while 1 becomes 0 and is then raised to 2.
PanoramaSceneCanvas::PanoramaSceneCanvas(std::shared_ptr<const PanoramaSampleLayout> layout, int width)
    : layout_(std::move(layout)), width_(std::clamp(width - width % 2, 2, kMaxPanoramaTextureWidth)) {}

std::optional<QImage> PanoramaSceneCanvas::takeImage() { return std::exchange(image_, std::nullopt); }

void PanoramaSceneCanvas::compositePanoramaSample(int sampleIndex, QImage sampleImage,
                                                  const SampleCaptureFrame& frame) {
  if (sampleImage.isNull()) {
    releaseImage();
    throw PanoramaCompositeError("panorama sample " + std::to_string(sampleIndex + 1) + ": no capture");
  }
  const std::optional<WarpTriangles> mesh = buildSampleMesh(*layout_, sampleIndex, height(), width(), frame);
  if (!image_) {
    QImage fresh(width(), height(), QImage::Format_ARGB32_Premultiplied);
    if (fresh.isNull()) {
      throw PanoramaCompositeError("no memory for a panorama canvas of " + std::to_string(width()) + " x " +
                                   std::to_string(height()));
    }
    fresh.fill(Qt::transparent);
    image_ = std::move(fresh);
  }
  // Tested only once the canvas exists, so a sample that owns no cell still leaves a transparent
  // picture for takeImage().
  if (!mesh) return;
  if (sampleImage.format() != QImage::Format_ARGB32_Premultiplied) {
    sampleImage = sampleImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (sampleImage.isNull()) {
      releaseImage();
      throw PanoramaCompositeError("panorama sample " + std::to_string(sampleIndex + 1) + ": capture not readable");
    }
  }
  QImage& canvas = *image_;
  // Strides are counted in 32-bit pixels, hence the division by 4. The texture and the surface
  // point into the images without owning them, so both images must stay in place until the loop
  // ends.
  const RasterTexture texture{reinterpret_cast<const std::uint32_t*>(sampleImage.constBits()), sampleImage.width(),
                              sampleImage.height(), static_cast<int>(sampleImage.bytesPerLine() / 4)};
  const RasterSurface surface{reinterpret_cast<std::uint32_t*>(canvas.bits()), canvas.width(), canvas.height(),
                              static_cast<int>(canvas.bytesPerLine() / 4), nullptr};
  RasterOptions options;
  options.texture = &texture;
  const auto vertex = [&](std::size_t i) {
    RasterVertex v;
    v.x = mesh->positions[i].x;
    v.y = mesh->positions[i].y;
    // The mesh gives capture pixels and the rasteriser takes fractions: x = 300 in a capture 1200
    // pixels wide gives u = 0.25.
    v.u = mesh->textures[i].x / sampleImage.width();
    v.v = mesh->textures[i].y / sampleImage.height();
    return v;
  };
  // The rasteriser draws source-over; each pixel centre lies in one cell of
  // one sample only, so every cell is drawn over transparency once and takes
  // the capture's pixels as they are. Shared edges belong to one triangle:
  // no seams and no double blending.
  for (std::size_t i = 0; i + 2 < mesh->positions.size(); i += 3) {
    rasterizeTriangle(surface, vertex(i), vertex(i + 1), vertex(i + 2), options);
  }
}

std::vector<double> extractSkylineProfile(const QImage& terrain) {
  const QImage rgba = terrain.isNull() ? QImage() : terrain.convertToFormat(QImage::Format_RGBA8888);
  // A failed conversion takes the same path as a null image.
  if (rgba.isNull()) return extractSkylineProfile(RgbaPixels{});
  return extractSkylineProfile(RgbaPixels{{rgba.constBits(), static_cast<std::size_t>(rgba.sizeInBytes())},
                                          rgba.width(),
                                          rgba.height(),
                                          static_cast<std::size_t>(rgba.bytesPerLine())});
}

}  // namespace orvane::viewfinder
