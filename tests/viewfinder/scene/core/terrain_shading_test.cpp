/*
 * Pins down how terrain vertices get their colour and their normals. Brightness comes from the
 * ambient share, the intensity and a value d for how squarely the light falls; the colour is the
 * tint scaled by that brightness and packed as opaque ARGB. Normals come from the elevations
 * sampled on either side of a vertex and are written into a shared float array. The elevation
 * sources are small lambdas with known slopes, so the expected normals can be worked out by hand.
 */
#include "viewfinder/scene/core/terrain_shading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace orvane::viewfinder {
namespace {

constexpr double kLatitude = 46.5;
constexpr double kLongitude = 8.0;
// Metres in one degree of longitude, which shrinks with the cosine of the latitude: about 76,600 m
// here against 111,320 m for a degree of latitude.
const double kPerLongitude = 111320 * std::cos(kLatitude * std::numbers::pi / 180);

SceneLighting lightingWith(double ambient, double intensity, double r = 1, double g = 1, double b = 1) {
  SceneLighting l;
  l.ambient = ambient;
  l.intensity = intensity;
  l.tintR = r, l.tintG = g, l.tintB = b;
  return l;
}

TEST(TerrainShading, BrightnessFromAmbientToFullLight) {
  struct Row {
    double ambient, intensity, d, brightness;
  };
  // The rows fit intensity × (ambient + (1 - ambient) × d), with d held to 0..1 and the result
  // capped at 1. For d = 0.5: 0.4 + 0.6 × 0.5 = 0.7; for intensity 2 and d = 0: 2 × 0.4 = 0.8.
  const Row rows[] = {
      {0.4, 1, -1, 0.4}, {0.4, 1, 0, 0.4},     {0.4, 1, 0.5, 0.7}, {0.4, 1, 1, 1.0},
      {0.4, 1, 3, 1.0},  {0.4, 0.16, 1, 0.16}, {0.4, 2, 1, 1.0},   {0.4, 2, 0, 0.8},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(terrainBrightness(lightingWith(r.ambient, r.intensity), r.d), r.brightness, 1e-12)
        << r.ambient << " " << r.intensity << " " << r.d;
  }
  // The sky and ground tints, materialAmbient, shadows and skyglow leave terrain alone.
  SceneLighting other = lightingWith(0.4, 1);
  other.skyTintR = 0, other.groundTintB = 0, other.materialAmbient = 1, other.shadowStrength = 1, other.skyglow = 1;
  EXPECT_EQ(shadeTerrainVertex(other, 0.3), shadeTerrainVertex(lightingWith(0.4, 1), 0.3));
}

TEST(TerrainShading, ColourIsTheTintAtThatBrightnessOpaque) {
  // 127.5 rounds half away from zero.
  EXPECT_EQ(shadeTerrainVertex(lightingWith(0.4, 1, 1, 0.5, 0), 1), 0xFFFF8000u);
  EXPECT_EQ(shadeTerrainVertex(lightingWith(0.4, 1, 1, 1, 1), 0), 0xFF666666u);     // 102
  EXPECT_EQ(shadeTerrainVertex(lightingWith(0.4, 1, 2, -1, 0.2), 1), 0xFFFF0033u);  // clamped; 51
}

TEST(TerrainShading, NormalsByCentralDifferences) {
  struct Case {
    const char* name;
    TerrainElevationAt at;
    double east, north, up;
  };
  const double s2 = 1 / std::sqrt(2.0);
  // A slope of s towards the east gives the normal (-s, 0, 1) scaled to length 1, so normals lean
  // downhill. Half a metre per metre north gives (0, -0.5, 1) / √1.25.
  const Case cases[] = {
      {"flat", [](double, double) { return 412.0; }, 0, 0, 1},
      {"rising east", [](double, double lng) { return (lng - kLongitude) * kPerLongitude; }, -s2, 0, s2},
      {"rising west", [](double, double lng) { return (kLongitude - lng) * kPerLongitude; }, s2, 0, s2},
      {"rising north half a metre per metre", [](double lat, double) { return 0.5 * (lat - kLatitude) * 111320; }, 0,
       -0.5 / std::sqrt(1.25), 1 / std::sqrt(1.25)},
      {"falling south", [](double lat, double) { return (lat - kLatitude) * 111320; }, 0, -s2, s2},
      // Nothing known east: that sample counts as 0 m against 200 m west.
      {"missing east",
       [](double, double lng) -> std::optional<double> {
         // The samples lie 10 m to each side, so the slope is (0 - 200) / 20 = -10 and the normal
         // (10, 0, 1) / √101.
         if (lng > kLongitude) return std::nullopt;
         return 200.0;
       },
       10 / std::sqrt(101.0), 0, 1 / std::sqrt(101.0)},
      {"nothing known", [](double, double) -> std::optional<double> { return std::nullopt; }, 0, 0, 1},
  };
  for (const Case& c : cases) {
    // Room for three vertices, filled with -7, which no component of a unit normal can be, so a
    // stray write shows. Vertex 1 owns floats 3 to 5.
    std::vector<float> normals(9, -7);
    terrainNormalAt(c.at, normals, 1, kLatitude, kLongitude, kPerLongitude, 10);
    EXPECT_NEAR(normals[3], c.east, 1e-6) << c.name;
    EXPECT_NEAR(normals[4], c.north, 1e-6) << c.name;
    EXPECT_NEAR(normals[5], c.up, 1e-6) << c.name;
    // Only that vertex's three floats change.
    EXPECT_EQ(normals[2], -7) << c.name;
    EXPECT_EQ(normals[6], -7) << c.name;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
