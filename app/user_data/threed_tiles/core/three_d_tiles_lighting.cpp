/*
 * Writes the lighting as JSON for the page, passing each number through one rounding helper on the
 * way.
 */
#include "user_data/threed_tiles/core/three_d_tiles_lighting.h"

#include <cmath>

namespace orvane::user_data {

double threeDTilesRounded(double value) {
  // The JSON library would write a non-finite number as null, so 0 stands in for it.
  if (!std::isfinite(value)) return 0;
  // std::round rounds halves away from zero.
  return std::round(value * 1000) / 1000;
}

nlohmann::ordered_json threeDTilesLightingJson(const ThreeDTilesLighting& lighting) {
  nlohmann::ordered_json json;
  json["enabled"] = lighting.enabled;
  // When off, the object ends here, and values that are set stay unsent.
  if (!lighting.enabled) return json;
  // An ordered_json keeps insertion order, so the order of this table is the key order in the
  // text.
  const std::pair<const char*, double> values[] = {
      {"e", lighting.e},
      {"n", lighting.n},
      {"u", lighting.u},
      {"ambient", lighting.ambient},
      {"intensity", lighting.intensity},
      {"tintR", lighting.tintR},
      {"tintG", lighting.tintG},
      {"tintB", lighting.tintB},
      {"shadowStrength", lighting.shadowStrength},
      {"materialAmbient", lighting.materialAmbient},
      {"skyTintR", lighting.skyTintR},
      {"skyTintG", lighting.skyTintG},
      {"skyTintB", lighting.skyTintB},
      {"groundTintR", lighting.groundTintR},
      {"groundTintG", lighting.groundTintG},
      {"groundTintB", lighting.groundTintB},
      {"skyglow", lighting.skyglow},
  };
  for (const auto& [key, value] : values) json[key] = threeDTilesRounded(value);
  return json;
}

}  // namespace orvane::user_data
