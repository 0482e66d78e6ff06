#include "viewfinder/models/core/model_face_lighting.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {

SurfaceVector faceNormal(const ScenePoint& a, const ScenePoint& b, const ScenePoint& c) {
  const double ux = b.east - a.east, uy = b.north - a.north, uz = b.up - a.up;
  const double vx = c.east - a.east, vy = c.north - a.north, vz = c.up - a.up;
  const SurfaceVector n{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
  const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (!(length > 0)) return {};
  return {n.x / length, n.y / length, n.z / length};
}

void lightModelFaces(const SceneLighting& lighting, std::span<const double> vertices,
                     std::span<const std::uint32_t> baseColours, const FaceSpecularData& specular,
                     const ScenePoint& eye, std::span<const char> shadowed, std::span<std::uint32_t> cornerColours) {
  const std::size_t faces = std::min({vertices.size() / 9, baseColours.size(), cornerColours.size() / 3});
  const bool shiny = specular.colours.size() >= faces && specular.shininess.size() >= faces &&
                     specular.refractionIndices.size() >= faces;
  const SurfaceVector light{lighting.lightEast, lighting.lightNorth, lighting.lightUp};
  for (std::size_t f = 0; f < faces; ++f) {
    const auto corner = [&](int k) {
      const std::size_t i = f * 9 + k * 3;
      return ScenePoint{vertices[i], vertices[i + 1], vertices[i + 2]};
    };
    const ScenePoint a = corner(0), b = corner(1), c = corner(2);
    const SurfaceVector n = faceNormal(a, b, c);
    const double visibility = f < shadowed.size() && shadowed[f] ? 0 : 1;
    std::uint32_t colour =
        shadeModelColour(lighting, baseColours[f], n.x * light.x + n.y * light.y + n.z * light.z, n.z, visibility);
    if (shiny) {
      SurfaceVector view{eye.east - (a.east + b.east + c.east) / 3, eye.north - (a.north + b.north + c.north) / 3,
                         eye.up - (a.up + b.up + c.up) / 3};
      const double length = std::sqrt(view.x * view.x + view.y * view.y + view.z * view.z);
      if (length > 0) view = {view.x / length, view.y / length, view.z / length};
      colour = shadeSpecular(lighting, colour, specular.colours[f], specular.refractionIndices[f], n,
                             specular.shininess[f], view);
    }
    cornerColours[f * 3] = cornerColours[f * 3 + 1] = cornerColours[f * 3 + 2] = colour;
  }
}

std::uint32_t lightModelLine(const SceneLighting& lighting, std::uint32_t colour) {
  const std::uint32_t lit = shadeModelColour(lighting, colour, 0.5, 0.5);
  const auto darker = [&](int shift) {
    return static_cast<std::uint32_t>(std::round(static_cast<double>((lit >> shift) & 0xFFu) * 0.55)) << shift;
  };
  return (lit & 0xFF000000u) | darker(16) | darker(8) | darker(0);
}

}  // namespace orvane::viewfinder
