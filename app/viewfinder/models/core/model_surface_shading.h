#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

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

// The shiny-surface values of one face.
struct FaceShine {
  std::uint32_t colour = 0;
  double shininess = 0;
  double refractionIndex = 1.5;
};

// The lit colour of one face (or one corner) of `baseColour` with the unit
// `normal` at the point `at`: shadeModelColour, then, for a shiny face, its
// highlight seen from `eye` (scene frame); `visibility` 0 for a face its own
// model shades from the light.
std::uint32_t shadeModelFace(const SceneLighting& lighting, std::uint32_t baseColour, SurfaceVector normal,
                             SurfaceVector at, SurfaceVector eye, const std::optional<FaceShine>& shine,
                             double visibility = 1);

// The lit colour of a model's own line segment of `lineColour` (ARGB; its
// alpha kept): lit half towards the light and darkened to 0.55.
std::uint32_t shadeModelLine(const SceneLighting& lighting, std::uint32_t lineColour);

// What the lit colours of a model depend on: positions nine per face (three
// corners, east, north, up in metres, counter-clockwise seen from outside),
// one base colour per face (ARGB), optional per-corner unit normals (nine per
// face), optional shiny-surface values per face, the line colours, and the
// point the highlights are seen from (scene frame).
struct ModelSurfaceArrays {
  std::vector<float> positions;
  std::vector<std::uint32_t> baseColours;
  std::optional<std::vector<float>> cornerNormals;
  std::optional<std::vector<std::uint32_t>> specularColours;
  std::optional<std::vector<float>> shininess;
  std::optional<std::vector<float>> refractionIndices;
  std::vector<std::uint32_t> lineColours;
  SurfaceVector eye;

  std::size_t faceCount() const { return positions.size() / 9; }
  // Element for element (two absent arrays are equal).
  bool operator==(const ModelSurfaceArrays& other) const;
};

// Writes the lit colours of `model` to `out`: three per face in corner order
// (each corner by its own normal when the model has per-corner normals, else
// all three by the face normal, with the highlight of its shiny-surface
// values), then one per line. `out` holds 3 × faces + lines values. A face
// marked in `shadowed` (selfShadowedFaces) gets no direct light from the light
// its own model shades it from; the others count as unshadowed.
void shadeModelSurfaces(const SceneLighting& lighting, const ModelSurfaceArrays& model, std::uint32_t* out,
                        std::span<const char> shadowed = {});

}  // namespace orvane::viewfinder
