#pragma once

#include <optional>
#include <string>
#include <vector>

#include "user_data/threed_tiles/core/three_d_tiles_camera.h"
#include "user_data/threed_tiles/core/three_d_tiles_lighting.h"

namespace orvane::user_data {

// The Cesium ion asset of Google's photorealistic 3D tiles.
inline constexpr int kPhotorealisticTilesIonAsset = 2275207;

// What the page's first call carries.
struct ThreeDTilesInit {
  std::string apiKey;
  std::optional<std::string> ionToken;
  double sunElevationDeg = 45;
  ThreeDTilesLighting lighting;
  ThreeDTilesObserver observer;
  ThreeDTilesCamera camera;
  std::vector<std::string> tileProxyOrigins;
  // "http://127.0.0.1:<port>" while the asset server is up, else "".
  std::string rootProxyOrigin;
};

// The script texts that drive the page; each argument is one JSON object
// written into the call, its keys in the page's order.
std::string threeDTilesInitScript(const ThreeDTilesInit& init);
std::string threeDTilesSetObserverScript(const ThreeDTilesObserver& observer);
std::string threeDTilesSetCameraScript(const ThreeDTilesCamera& camera);
std::string threeDTilesSetLightingScript(double sunElevationDeg, const ThreeDTilesLighting& lighting);
std::string threeDTilesSetContentTurnsScript(int quarterTurns);

// The page may not define a memory-pressure hook, so its call is guarded.
inline constexpr const char* kThreeDTilesMemoryPressureScript =
    "if (typeof g3dMemoryPressure === 'function') g3dMemoryPressure();";
inline constexpr const char* kThreeDTilesDisposeScript = "g3dDispose()";

}  // namespace orvane::user_data
