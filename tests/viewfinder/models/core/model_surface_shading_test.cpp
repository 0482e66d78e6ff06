#include "viewfinder/models/core/model_surface_shading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace orvane::viewfinder {
namespace {

std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

// A plain light for the hand computations: straight down from above, white,
// ambient 0.5, no skyglow.
SceneLighting overheadLight() {
  SceneLighting l;
  l.lightEast = 0, l.lightNorth = 0, l.lightUp = 1;
  l.ambient = 0.5;
  l.intensity = 1;
  return l;
}

TEST(ModelSurfaceShading, DiffuseHemisphereAndSkyglowTerms) {
  struct Row {
    const char* name;
    SceneLighting lighting;
    std::uint32_t base;
    double d, up, visibility;
    std::uint32_t expected;
  };
  SceneLighting glowOnly = neutralSceneLighting;
  glowOnly.skyglow = 1;
  glowOnly.intensity = 0;
  SceneLighting noMaterial = neutralSceneLighting;
  noMaterial.materialAmbient.reset();  // ambient 0.55 · 2.2 = 1.21 stands in
  const Row rows[] = {
      // 0.82 + 0.72 · 0.88 and more: clamped to white; the alpha is kept.
      {"white face up", neutralSceneLighting, argb(200, 255, 255, 255), 0.82, 1, 1, argb(200, 255, 255, 255)},
      // (128 · 0.84 · 0.88, 128 · 0.80 · 0.88, 128 · 0.68 · 0.88).
      {"grey face down", neutralSceneLighting, argb(255, 128, 128, 128), -0.82, -1, 1, argb(255, 95, 90, 77)},
      // A wall: half sky, half ground: 100 · (0.5 + (0.78, 0.81, 0.84) · 0.88).
      {"lit wall", neutralSceneLighting, argb(255, 100, 100, 100), 0.5, 0, 1, argb(255, 119, 121, 124)},
      {"shaded wall", neutralSceneLighting, argb(255, 100, 100, 100), 0.5, 0, 0, argb(255, 69, 71, 74)},
      {"visibility above 1 counts as 1", neutralSceneLighting, argb(255, 100, 100, 100), 0.5, 0, 7,
       argb(255, 119, 121, 124)},
      {"no material ambient", noMaterial, argb(255, 50, 50, 50), 0, 1, 1, argb(255, 44, 50, 61)},
      {"skyglow up", glowOnly, argb(255, 255, 255, 255), 0.82, 1, 1, argb(255, 255, 189, 122)},
      {"skyglow down", glowOnly, argb(255, 255, 255, 255), -0.82, -1, 1, argb(255, 179, 132, 86)},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(shadeModelColour(r.lighting, r.base, r.d, r.up, r.visibility), r.expected) << r.name;
  }
  // The default visibility is 1.
  EXPECT_EQ(shadeModelColour(neutralSceneLighting, argb(255, 100, 100, 100), 0.5, 0), argb(255, 119, 121, 124));
}

TEST(ModelSurfaceShading, SpecularHighlightAndReflectionByHand) {
  const SurfaceVector up{0, 0, 1};
  const std::uint32_t grey = argb(200, 100, 100, 100);
  const std::uint32_t specular = argb(255, 51, 51, 51);  // 0.2 of each
  // Index 1.5: F0 0.04; seen head on F = 0, so R = 0.04, k = 0.026; the
  // highlight is full (S = 1), K = 0.376 · 1.6; V = 0.5 · 0.04 · 0.9 = 0.018;
  // reflection of the sky only (ρ = 1). Alpha 200 + 55 · 0.526 · 0.2.
  EXPECT_EQ(shadeSpecular(overheadLight(), grey, specular, 1.5, up, 20, up), argb(206, 131, 131, 132));
  // The light under the face: no highlight, only the faint sky reflection.
  SceneLighting below = overheadLight();
  below.lightUp = -1;
  EXPECT_EQ(shadeSpecular(below, grey, specular, 1.5, up, 20, up), argb(200, 101, 101, 101));
}

TEST(ModelSurfaceShading, SpecularLeavesDullFacesAlone) {
  const SurfaceVector n{0.3, -0.4, 0.866};
  const SurfaceVector v{0, -0.6, 0.8};
  const std::uint32_t colour = argb(180, 90, 120, 150);
  const SceneLighting l = daylightLighting(35, 160);
  EXPECT_EQ(shadeSpecular(l, colour, argb(255, 0, 0, 0), 1.5, n, 40, v), colour);
  EXPECT_EQ(shadeSpecular(l, colour, argb(0, 0, 0, 0), 1.5, n, 40, v), colour);
  EXPECT_EQ(shadeSpecular(l, colour, argb(255, 200, 200, 200), 1.5, n, 0, v), colour);
  EXPECT_EQ(shadeSpecular(l, colour, argb(255, 200, 200, 200), 1.5, n, -3, v), colour);
  // A transparent but coloured specular still shines: only red, green and blue count.
  EXPECT_NE(shadeSpecular(l, colour, argb(0, 255, 0, 0), 1.5, n, 40, v), colour);
}

TEST(ModelSurfaceShading, RefractionIndexIsClampedAndBacksShadeAsFronts) {
  const SurfaceVector n{0.3, -0.4, 0.866};
  const SurfaceVector v{0, -0.6, 0.8};
  const std::uint32_t colour = argb(180, 90, 120, 150);
  const std::uint32_t specular = argb(255, 200, 180, 160);
  const SceneLighting l = daylightLighting(35, 160);
  EXPECT_EQ(shadeSpecular(l, colour, specular, 0.5, n, 40, v), shadeSpecular(l, colour, specular, 1, n, 40, v));
  EXPECT_EQ(shadeSpecular(l, colour, specular, 5, n, 40, v), shadeSpecular(l, colour, specular, 3, n, 40, v));
  EXPECT_NE(shadeSpecular(l, colour, specular, 2, n, 40, v), shadeSpecular(l, colour, specular, 3, n, 40, v));
  // Seen from behind, the face shades as the reversed normal's front.
  const SurfaceVector back{-n.x, -n.y, -n.z};
  EXPECT_EQ(shadeSpecular(l, colour, specular, 1.5, back, 40, v), shadeSpecular(l, colour, specular, 1.5, n, 40, v));
  // The shininess is clamped to 1..1000.
  EXPECT_EQ(shadeSpecular(l, colour, specular, 1.5, n, 0.5, v), shadeSpecular(l, colour, specular, 1.5, n, 1, v));
  EXPECT_EQ(shadeSpecular(l, colour, specular, 1.5, n, 5000, v), shadeSpecular(l, colour, specular, 1.5, n, 1000, v));
}

// A base of 100 grey under the overhead light: up-facing (163, 172, 188),
// down-facing (74, 70, 60), sideways (69, 71, 74), by hand from the terms.
TEST(ModelSurfaceShading, ModelSurfacesByFaceAndCornerNormals) {
  const SceneLighting light = overheadLight();
  const std::uint32_t grey = argb(255, 100, 100, 100);
  const std::uint32_t up = argb(255, 163, 172, 188), down = argb(255, 74, 70, 60), side = argb(255, 69, 71, 74);
  ModelSurfaceArrays model;
  // Counter-clockwise seen from above (faces up), then clockwise (faces down).
  model.positions = {0, 0, 5, 4, 0, 5, 0, 4, 5, 0, 0, 5, 0, 4, 5, 4, 0, 5};
  model.baseColours = {grey, grey};
  model.lineColours = {argb(255, 128, 128, 128)};
  std::vector<std::uint32_t> out(7);
  shadeModelSurfaces(neutralSceneLighting, model, out.data());
  // The line, lit half towards the light and darkened: (81, 86, 92) by hand.
  EXPECT_EQ(out[6], argb(255, 81, 86, 92));
  shadeModelSurfaces(light, model, out.data());
  EXPECT_EQ(std::vector<std::uint32_t>(out.begin(), out.begin() + 6),
            (std::vector<std::uint32_t>{up, up, up, down, down, down}));

  // Per-corner normals win over the winding.
  model.cornerNormals = std::vector<float>{0, 0, 1, 0, 0, -1, 1, 0, 0, 0, 0, -1, 0, 0, -1, 0, 0, -1};
  shadeModelSurfaces(light, model, out.data());
  EXPECT_EQ(std::vector<std::uint32_t>(out.begin(), out.begin() + 6),
            (std::vector<std::uint32_t>{up, down, side, down, down, down}));
}

TEST(ModelSurfaceShading, ShinyFacesAreSeenFromTheEye) {
  const SceneLighting light = overheadLight();
  const std::uint32_t grey = argb(255, 100, 100, 100);
  ModelSurfaceArrays model;
  model.positions = {0, 0, 0, 3, 0, 0, 0, 3, 0};  // centre (1, 1, 0), facing up
  model.baseColours = {grey};
  model.specularColours = std::vector<std::uint32_t>{argb(255, 255, 255, 255)};
  model.shininess = std::vector<float>{20};
  model.eye = {1, 1, 10};  // straight above the centre
  std::uint32_t out[3];
  shadeModelSurfaces(light, model, out);
  const std::uint32_t expected = shadeSpecular(light, shadeModelColour(light, grey, 1, 1), argb(255, 255, 255, 255),
                                               1.5, {0, 0, 1}, 20, {0, 0, 1});
  EXPECT_EQ(out[0], expected);
  EXPECT_NE(out[0], shadeModelColour(light, grey, 1, 1));
  EXPECT_EQ(out[1], expected);
  EXPECT_EQ(out[2], expected);
}

}  // namespace
}  // namespace orvane::viewfinder
