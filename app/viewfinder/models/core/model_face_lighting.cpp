/*
 * Computes one lit colour per triangle and writes it to all three of its corners, which gives flat
 * shading. Each face's normal and centre are derived from its coordinates and passed with its base
 * colour, optional shine and shadow state to the shared face shader.
 */
#include "viewfinder/models/core/model_face_lighting.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {

SurfaceVector faceNormal(const ScenePoint& a, const ScenePoint& b, const ScenePoint& c) {
  const double ux = b.east - a.east, uy = b.north - a.north, uz = b.up - a.up;
  const double vx = c.east - a.east, vy = c.north - a.north, vz = c.up - a.up;
  const SurfaceVector n{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
  const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  // Also catches a NaN length, which a plain comparison with zero would let through to the
  // division.
  if (!(length > 0)) return {};
  return {n.x / length, n.y / length, n.z / length};
}

void lightModelFaces(const SceneLighting& lighting, std::span<const double> vertices,
                     std::span<const std::uint32_t> baseColours, const FaceSpecularData& specular,
                     const ScenePoint& eye, std::span<const char> shadowed, std::span<std::uint32_t> cornerColours) {
  // The shortest input limits the work: 20 coordinates make two faces, whatever the colour spans
  // hold. Corner colours beyond that are left as they were.
  const std::size_t faces = std::min({vertices.size() / 9, baseColours.size(), cornerColours.size() / 3});
  // All or nothing: if one of the three spans is too short, no face gets a highlight.
  const bool shiny = specular.colours.size() >= faces && specular.shininess.size() >= faces &&
                     specular.refractionIndices.size() >= faces;
  for (std::size_t f = 0; f < faces; ++f) {
    const auto corner = [&](int k) {
      const std::size_t i = f * 9 + k * 3;
      return ScenePoint{vertices[i], vertices[i + 1], vertices[i + 2]};
    };
    const ScenePoint a = corner(0), b = corner(1), c = corner(2);
    const SurfaceVector n = faceNormal(a, b, c);
    // Faces past the end of `shadowed` count as lit, which is how an empty span means no shadows.
    const double visibility = f < shadowed.size() && shadowed[f] ? 0 : 1;
    const SurfaceVector centre{(a.east + b.east + c.east) / 3, (a.north + b.north + c.north) / 3,
                               (a.up + b.up + c.up) / 3};
    const std::optional<FaceShine> shine =
        shiny ? std::optional(FaceShine{specular.colours[f], specular.shininess[f], specular.refractionIndices[f]})
              : std::nullopt;
    cornerColours[f * 3] = cornerColours[f * 3 + 1] = cornerColours[f * 3 + 2] =
        shadeModelFace(lighting, baseColours[f], n, centre, {eye.east, eye.north, eye.up}, shine, visibility);
  }
}

}  // namespace orvane::viewfinder
