#pragma once

#include <cstddef>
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

// Whether a model's own faces shade each other: a placed 3D model (not an
// OpenStreetMap building) that allows it, of 2 to 6000 faces, under a light
// that casts shadows (strength above 0.01).
bool castsSelfShadows(bool placedModel, bool selfShadowing, std::size_t faces, double shadowStrength);

}  // namespace orvane::viewfinder
