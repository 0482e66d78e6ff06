/*
 * Builds the script texts that call the page's functions. Most gather their arguments in one
 * ordered JSON object, which a shared helper writes between the call's parentheses. The observer
 * and camera writers serve both the first call and the later updates, so the two use the same
 * keys. Lighting values are rounded on the way, while angles and positions go out as given.
 */
#include "user_data/threed_tiles/core/three_d_tiles_page_scripts.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::ordered_json;

std::string call(const char* function, const Json& argument) {
  // dump() escapes quotes and control characters inside strings, so the object can stand as a
  // script literal. It throws when a string is not valid UTF-8.
  return std::string(function) + "(" + argument.dump() + ")";
}

// Adds to the caller's object instead of nesting one, so in the first call these keys sit beside
// the camera's.
void putObserver(Json& json, const ThreeDTilesObserver& observer) {
  json["lat"] = observer.latitude;
  json["lng"] = observer.longitude;
  json["heightM"] = observer.heightM;
  json["geoidM"] = observer.geoidM;
  json["liftEyeM"] = observer.liftEyeM;
}

void putCamera(Json& json, const ThreeDTilesCamera& camera) {
  json["headingDeg"] = camera.headingDeg;
  json["pitchDeg"] = camera.pitchDeg;
  json["fovYDeg"] = camera.fovYDeg;
  json["skylineEnabled"] = camera.skylineEnabled;
  json["frameWidthFraction"] = camera.frameWidthFraction;
}

}  // namespace

std::string threeDTilesInitScript(const ThreeDTilesInit& init) {
  Json json;
  json["apiKey"] = init.apiKey;
  // The token and the asset id go together: without a token the page receives neither key.
  if (init.ionToken) {
    json["ionToken"] = *init.ionToken;
    json["ionAssetId"] = kPhotorealisticTilesIonAsset;
  }
  json["sunElevationDeg"] = init.sunElevationDeg;
  json["light"] = threeDTilesLightingJson(init.lighting);
  putObserver(json, init.observer);
  putCamera(json, init.camera);
  json["tileProxyOrigins"] = init.tileProxyOrigins;
  json["rootProxyOrigin"] = init.rootProxyOrigin;
  return call("g3dInit", json);
}

std::string threeDTilesSetObserverScript(const ThreeDTilesObserver& observer) {
  Json json;
  putObserver(json, observer);
  return call("g3dSetObserver", json);
}

std::string threeDTilesSetCameraScript(const ThreeDTilesCamera& camera) {
  Json json;
  putCamera(json, camera);
  return call("g3dSetCamera", json);
}

std::string threeDTilesSetLightingScript(double sunElevationDeg, const ThreeDTilesLighting& lighting) {
  Json json;
  json["sunElevationDeg"] = sunElevationDeg;
  json["light"] = threeDTilesLightingJson(lighting);
  return call("g3dSetLighting", json);
}

std::string threeDTilesSetContentTurnsScript(int quarterTurns) {
  // The number is passed bare and is not reduced to one full turn, so 5 gives
  // "g3dSetContentTurns(5)".
  return "g3dSetContentTurns(" + std::to_string(quarterTurns) + ")";
}

}  // namespace orvane::user_data
