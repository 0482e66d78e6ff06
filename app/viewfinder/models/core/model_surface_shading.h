#pragma once

#include <cstdint>

#include "viewfinder/scene/core/scene_lighting.h"

namespace orvane::viewfinder {

// The ARGB colour of a model surface of `baseColour` (ARGB; its alpha kept):
// the direct light, a sky/ground hemisphere ambient and a warm skyglow. `d`
// is the dot product of the unit surface normal with the light direction,
// `up` the normal's up component; `visibility` 0 for a surface its own model
// shades from the light.
std::uint32_t shadeModelColour(const SceneLighting& lighting, std::uint32_t baseColour, double d, double up,
                               double visibility = 1);

// A unit vector in the scene frame (east, north, up).
struct SurfaceVector {
  double x = 0;
  double y = 0;
  double z = 0;
};

// `colour` (the output of shadeModelColour) with a Blinn-Phong highlight and a
// Fresnel-weighted reflection of the sky and the ground added, for a face of
// `specularColour` (ARGB; nothing added when black), `shininess` (exponent;
// nothing added when not above 0) and `refractionIndex`. `view` is the unit
// vector from the surface towards the eye; a face seen from behind is shaded
// like its front. Shiny faces also become more opaque.
std::uint32_t shadeSpecular(const SceneLighting& lighting, std::uint32_t colour, std::uint32_t specularColour,
                            double refractionIndex, SurfaceVector normal, double shininess, SurfaceVector view);

}  // namespace orvane::viewfinder
