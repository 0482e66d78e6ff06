#pragma once

#include <nlohmann/json.hpp>

namespace orvane::user_data {

// How the 3D tiles page lights the tiles: a light direction (east, north, up
// components), its strength and tint, shadows, the ambient share of the
// materials and the tints of sky and ground light.
struct ThreeDTilesLighting {
  bool enabled = false;
  double e = 0;
  double n = 0;
  double u = 1;
  double ambient = 1;
  double intensity = 1;
  double tintR = 1;
  double tintG = 1;
  double tintB = 1;
  double shadowStrength = 0;
  double materialAmbient = 0.4;
  double skyglow = 0;
  double skyTintR = 1;
  double skyTintG = 1;
  double skyTintB = 1;
  double groundTintR = 1;
  double groundTintG = 1;
  double groundTintB = 1;

  bool operator==(const ThreeDTilesLighting&) const = default;
};

// The lighting of the hidden views: switched off, light from straight above.
inline constexpr ThreeDTilesLighting kNeutralThreeDTilesLighting{};

// A value as the page receives it: rounded half away from zero to three
// decimals; 0 when not finite.
double threeDTilesRounded(double value);

// The page's form: {"enabled": false} when off; else "enabled", "e", "n",
// "u", "ambient", "intensity", the tint, "shadowStrength", "materialAmbient",
// the sky and ground tints and "skyglow", in that order, each rounded.
nlohmann::ordered_json threeDTilesLightingJson(const ThreeDTilesLighting& lighting);

}  // namespace orvane::user_data
