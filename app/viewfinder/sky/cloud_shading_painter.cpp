/*
 * Paints the cloud field as a triangle mesh in an image the size of the viewport, then draws that
 * image in one go. The colours come from the memo and the alpha from the field's opacity, and both
 * are joined with the projected position of each dome vertex. The three grids share the index
 * azimuth * kSkyDomeAltitudes + altitude, so their layouts must change together.
 */
#include "viewfinder/sky/cloud_shading_painter.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "viewfinder/scene/core/triangle_raster.h"

namespace orvane::viewfinder {
namespace {

struct ShadedVertex {
  common::PlanePoint at;
  std::uint32_t colour = 0;  // non-premultiplied ARGB
};

// Any alpha already in `rgb` is replaced: 0.6 becomes 153, or 0x99, in the top byte.
std::uint32_t withAlpha(std::uint32_t rgb, double alpha) {
  return (static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)) << 24) | (rgb & 0x00FFFFFFu);
}

}  // namespace

void paintCloudShading(QPainter& painter, const SkyDomeFrame& dome, const std::shared_ptr<const SkyShadingField>& field,
                       const SkyLightState& light, std::optional<double> aod, const CloudLight& cloudLight,
                       SkyColourMemo& memo) {
  if (!field || isCloudFieldClear(*field)) return;
  const std::size_t count = static_cast<std::size_t>(kSkyDomeAzimuths * kSkyDomeAltitudes);
  // The loops below index the opacity without checks, so a field of another size is refused here.
  if (field->opacity.size() != count) return;
  const double illumination =
      std::isnan(light.moonIlluminationPercent) ? 0 : light.moonIlluminationPercent / 100;
  const SkyColourGrid& colours = memo.skyColourGridFor(field, aod, light.moonAltitude, illumination, light.sunAltitude,
                                                       light.sunAzimuth, cloudLight);
  std::vector<ShadedVertex> vertices(count);
  for (int j = 0; j < kSkyDomeAzimuths; ++j) {
    for (int l = 0; l < kSkyDomeAltitudes; ++l) {
      const auto index = static_cast<std::size_t>(j * kSkyDomeAltitudes + l);
      const double opacity = field->opacity[index];
      // Vertices stand 2 degrees apart in altitude and 3 in azimuth: j = 10, l = 5 lies at
      // altitude 10, azimuth 30.
      vertices[index] = {dome.project(2.0 * l, 3.0 * j), withAlpha(colours[index], opacity > 0.06 ? 0.6 * opacity : 0)};
    }
  }
  const QRect target = painter.viewport();
  QImage layer(target.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  const RasterSurface surface{.pixels = reinterpret_cast<std::uint32_t*>(layer.bits()),
                              .width = layer.width(),
                              .height = layer.height(),
                              .stride = static_cast<int>(layer.bytesPerLine() / 4)};
  const auto vertex = [&](int j, int l) -> const ShadedVertex& {
    return vertices[static_cast<std::size_t>(j * kSkyDomeAltitudes + l)];
  };
  const auto raster = [](const ShadedVertex& v) { return RasterVertex{.x = v.at.x, .y = v.at.y, .colour = v.colour}; };
  const auto apart = [](const ShadedVertex& a, const ShadedVertex& b) { return std::hypot(a.at.x - b.at.x, a.at.y - b.at.y); };
  bool drawn = false;
  for (int j = 0; j < kSkyDomeAzimuths; ++j) {
    // The last azimuth joins the first to close the ring; altitudes do not wrap, so their loop
    // stops one short.
    const int next = (j + 1) % kSkyDomeAzimuths;
    for (int l = 0; l < kSkyDomeAltitudes - 1; ++l) {
      const ShadedVertex& a = vertex(j, l);
      const ShadedVertex& b = vertex(j, l + 1);
      const ShadedVertex& c = vertex(next, l);
      const ShadedVertex& d = vertex(next, l + 1);
      if (apart(a, c) > 1.5 * dome.scale || apart(b, d) > 1.5 * dome.scale) continue;  // a projection seam
      // A cell is skipped only when all four corners are transparent; a single visible corner is
      // enough to fade the cloud out across it.
      if ((a.colour | b.colour | c.colour | d.colour) >> 24 == 0) continue;
      // The two triangles share the diagonal b to c, so together they cover the cell without a
      // gap.
      rasterizeTriangle(surface, raster(a), raster(b), raster(c), {});
      rasterizeTriangle(surface, raster(c), raster(b), raster(d), {});
      drawn = true;
    }
  }
  if (drawn) painter.drawImage(target.topLeft(), layer);
}

}  // namespace orvane::viewfinder
