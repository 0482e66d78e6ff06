#pragma once

#include <cstdint>
#include <span>

#include "viewfinder/models/core/model_surface_shading.h"
#include "viewfinder/scene/core/model_shadow_geometry.h"
#include "viewfinder/scene/core/scene_lighting.h"

namespace orvane::viewfinder {

// The shiny-surface values of a model's faces, one per face each; empty spans
// for a model without any.
struct FaceSpecularData {
  std::span<const std::uint32_t> colours;
  std::span<const float> shininess;
  std::span<const float> refractionIndices;
};

// The unit normal of the triangle (a, b, c) wound counter-clockwise seen from
// its front; zero for a triangle without area.
SurfaceVector faceNormal(const ScenePoint& a, const ScenePoint& b, const ScenePoint& c);

// The lit corner colours of triangles: nine coordinates per face (scene frame,
// metres) in `vertices`, one base colour per face; every corner of a face gets
// the colour of its face normal, with the highlight of its specular data
// (when given) seen from `eye`; a face marked in `shadowed` (empty: none)
// gets no direct light. `cornerColours` holds three per face.
void lightModelFaces(const SceneLighting& lighting, std::span<const double> vertices,
                     std::span<const std::uint32_t> baseColours, const FaceSpecularData& specular,
                     const ScenePoint& eye, std::span<const char> shadowed, std::span<std::uint32_t> cornerColours);

}  // namespace orvane::viewfinder
