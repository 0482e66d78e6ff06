/*
 * Turns plan snapshots into a canonical text and names the kind of change between two of them by
 * testing groups of keys in a fixed order. Both public functions read a snapshot through
 * section(), which puts an empty object in place of a missing or malformed part, so no later step
 * has to check for one. The text answers whether anything changed; the index then says what,
 * falling back to kScene when no rule matches, even for equal snapshots.
 */
#include "user_data/scene_history/core/scene_snapshot_compare.h"

#include <initializer_list>
#include <optional>

namespace orvane::user_data {
namespace {

// Index order of SceneChangeKind.
enum Kind {
  kCameraPin,
  kScenePin,
  kTime,
  kMapMove,
  kZoom,
  kTilt,
  kRotate,
  kFocalLength,
  kOrientation,
  kCameraHeight,
  kSceneHeight,
  kAim,
  kExposure,
  kScene,
};

// Returns a reference into the snapshot or to the shared empty object, so the snapshot must
// outlive the result.
const nlohmann::json& section(const nlohmann::json& snapshot, const char* name) {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  if (!snapshot.is_object()) return kEmpty;
  const auto found = snapshot.find(name);
  return found != snapshot.end() && found->is_object() ? *found : kEmpty;
}

// A text stands for itself, anything else for its JSON text; missing is none.
std::optional<std::string> textForm(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (found->is_string()) return found->get<std::string>();
  return found->dump();
}

bool differs(const nlohmann::json& a, const nlohmann::json& b, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (textForm(a, key) != textForm(b, key)) return true;
  }
  return false;
}

bool followsNow(const nlohmann::json& ephemeris) {
  const auto found = ephemeris.find("autoUpdateTime");
  return found != ephemeris.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace

std::string normalisedSnapshotText(const nlohmann::json& snapshot) {
  nlohmann::ordered_json normal = nlohmann::ordered_json::object();
  normal["map"] = section(snapshot, "map");
  normal["tools"] = section(snapshot, "tools");
  // A copy, because keys may be erased from it and the snapshot is const.
  nlohmann::json ephemeris = section(snapshot, "ephemeris");
  if (followsNow(ephemeris)) {
    ephemeris.erase("currentTime");
    ephemeris.erase("timeZoneOffset");
  }
  normal["ephemeris"] = std::move(ephemeris);
  // Invalid UTF-8 becomes the replacement character here; the default handler would throw instead.
  return normal.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

int classifySceneChangeIndex(const nlohmann::json& before, const nlohmann::json& after) {
  const nlohmann::json& toolsA = section(before, "tools");
  const nlohmann::json& toolsB = section(after, "tools");
  const nlohmann::json& mapA = section(before, "map");
  const nlohmann::json& mapB = section(after, "map");
  const nlohmann::json& ephemerisA = section(before, "ephemeris");
  const nlohmann::json& ephemerisB = section(after, "ephemeris");
  // A step that changes both lat1 and zoom is a camera pin change, as the first match returns.
  if (differs(toolsA, toolsB, {"lat1", "lng1"})) return kCameraPin;
  if (differs(toolsA, toolsB, {"lat2", "lng2"})) return kScenePin;
  const bool followA = followsNow(ephemerisA);
  const bool followB = followsNow(ephemerisB);
  // Two scenes that follow the clock never differ in time. Switching between following and a fixed
  // time is a time change even when currentTime is equal.
  if (!(followA && followB) && (followA != followB || differs(ephemerisA, ephemerisB, {"currentTime"}))) return kTime;
  if (differs(mapA, mapB, {"lat", "lng"})) return kMapMove;
  if (differs(mapA, mapB, {"zoom"})) return kZoom;
  if (differs(mapA, mapB, {"tilt"})) return kTilt;
  if (differs(mapA, mapB, {"bearing"})) return kRotate;
  // Tested before the focal length although kAim has the higher index, 11 against 7: test order
  // and enum order are separate.
  if (differs(toolsA, toolsB, {"centerBearing", "centerElevation"})) return kAim;
  if (differs(toolsA, toolsB, {"focalLength", "horizontalAngleOfView"})) return kFocalLength;
  if (differs(toolsA, toolsB, {"cameraOrientation"})) return kOrientation;
  if (differs(toolsA, toolsB, {"cameraHeightAdjustment"})) return kCameraHeight;
  if (differs(toolsA, toolsB, {"sceneHeight"})) return kSceneHeight;
  if (differs(toolsA, toolsB, {"aperture", "shutter", "iso"})) return kExposure;
  return kScene;
}

}  // namespace orvane::user_data
