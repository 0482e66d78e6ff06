#pragma once

#include <span>
#include <vector>

#include "viewfinder/models/core/model_surface_shading.h"

namespace orvane::viewfinder {

// For each face of a model (nine coordinates per face), whether it turns to
// the light and another face of the same model stands between it and the
// light: a ray from its middle, lifted 1 cm off the face, towards `light` (a
// direction of any non-zero length) meets another face. The faces are
// binned by where they fall across the light, so each ray meets only the
// faces in its bin.
std::vector<char> selfShadowedFaces(std::span<const double> vertices, SurfaceVector light);

}  // namespace orvane::viewfinder
