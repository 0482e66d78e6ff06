#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/geo/plane_point.h"
#include "viewfinder/models/core/eye_in_model.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// The focus distance (m) that stands for infinity.
inline constexpr double kInfinityFocusDistance = 100000;
// Terrain closer than this (m) is reported at this distance.
inline constexpr double kNearestTerrainFocus = 0.5;

// The feedback beep of a new focus target.
inline constexpr int kFocusBeepCount = 2;
inline constexpr int kFocusBeepFrequencyHz = 2700;
inline constexpr double kFocusBeepVolume = 0.5;

// How the depth-of-field focus is chosen.
enum class DofFocusMode { custom, hyperfocal, infinity, subject };

// What the depth of field is focused on. Screen offsets are in the view's
// unrotated logical pixels.
struct FocusTarget {
  common::PlanePoint anchor;  // the point the user aimed at
  common::PlanePoint point;   // the point the scene was looked up at
  double distance = kInfinityFocusDistance;  // m
  std::string label;
  std::optional<double> azimuth;   // degrees, of `point`, once applied
  std::optional<double> altitude;  // degrees
  bool isInfinity = false;
  bool valid = false;
  bool atViewCentre = false;
};

// The values copyFocusTarget replaces; those left empty keep the target's.
struct FocusTargetChanges {
  std::optional<double> distance;
  std::optional<double> azimuth;
  std::optional<double> altitude;
  std::optional<std::string> label;
  std::optional<bool> isInfinity;
  std::optional<bool> atViewCentre;
};

// `target` with `changes` applied, marked valid.
FocusTarget copyFocusTarget(const FocusTarget& target, const FocusTargetChanges& changes);

// Where a scene model came from: placed on this device, or from the server.
enum class ModelSourceKind { local, parse };

// What the scene knows of a model besides its geometry: its name, the number
// the scene gave it, its OpenStreetMap reference (0 when it has none), where
// it came from and the references that name it (the last two may be absent).
struct SceneModelRecord {
  std::string label;
  int modelNumber = 0;
  std::int64_t osmReference = 0;
  ModelSourceKind sourceKind = ModelSourceKind::local;
  std::string reference;
  std::optional<std::string> secondReference;
  std::optional<std::string> thirdReference;
};

// A scene model as the hit test reads it.
struct FocusSceneModel {
  ModelShape shape;
  SceneModelRecord record;
};

// The nearest model triangle under a screen point.
struct ModelHit {
  std::string label;
  common::PlanePoint point;
  double depth = 0;  // m, the mean view-axis depth of the triangle's corners
  int modelNumber = 0;
  double horizontalDistance = 0;  // m, from the eye to the model's centre
  ModelSourceKind sourceKind = ModelSourceKind::local;
  std::string reference;
  std::optional<std::string> secondReference;
  std::optional<std::string> thirdReference;
  // The model's vertical extent (m), known once both optional references are.
  std::optional<double> modelHeight;
};

// `hit` with the two optional references (a missing one keeps the hit's) and
// the model's height set.
ModelHit copyModelHit(const ModelHit& hit, const std::optional<std::string>& secondReference,
                      const std::optional<std::string>& thirdReference, double modelHeight);

// The page's three model switches.
struct ModelSwitches {
  bool showOnlineBuildingModels = false;
  bool showMyBuildingModels = false;
  bool showOsmBuildings = false;
};

// Whether a model takes part in the hit test: an OpenStreetMap building while
// OSM buildings are shown, any other while online or my building models are.
bool modelCountsForHit(const ModelSwitches& switches, const SceneModelRecord& model);

// The page values a focus search reads. Terrain vertices are east, north, up
// triples (m) in the pose's frame; their distance counts from the eye.
struct FocusScene {
  ViewCameraPose pose;
  ViewportSize viewport;
  int viewQuarterTurns = 0;
  std::span<const FocusSceneModel> models;
  bool sceneImageRendered = false;
  ModelSwitches switches;
  bool sceneLoaded = false;
  bool sceneDrawn = false;
  bool showTerrain = false;
  std::span<const double> terrainVertices;
  bool flattenTerrain = false;
  double flatGroundHeight = 0;
  // The localised labels of a terrain and of a sky target.
  std::string terrainLabel;
  std::string skyLabel;
};

// `point` of a view of `size` turned by `quarterTurns` (taken mod 4) back to
// the unrotated view: 1 -> (y, w - x), 2 -> (w - x, h - y), 3 -> (h - y, x).
common::PlanePoint unrotateViewPoint(int quarterTurns, common::PlanePoint point, ViewportSize size);

// The nearest triangle of the counted models under `point`, or none (no
// models, no rendered scene image yet, every model switch off, or no hit).
// From inside a model only the faces its orientation lets the eye see count.
std::optional<ModelHit> hitTestModels(const FocusScene& scene, common::PlanePoint point, EyeInModelCache& eyeCache);

// The terrain vertex projected nearest to `point`, when it lies within
// max(4 % of the viewport's shorter side, 28) pixels; only while the scene is
// loaded and drawn and the terrain shown. Its distance is the vertex's
// horizontal distance clamped to 0.5..100000 m; not at the view centre.
std::optional<FocusTarget> pickTerrainNear(const FocusScene& scene, common::PlanePoint point,
                                           common::PlanePoint anchor);

// The focus target at the view's centre: the model hit there, else the
// terrain near it, else the sky at infinity.
FocusTarget pickFocusAtViewCentre(const FocusScene& scene, EyeInModelCache& eyeCache);

// What applying a focus target changes on the page.
struct FocusTargetUpdate {
  FocusTarget target;             // with the direction of its point when it has one
  std::optional<DofFocusMode> focusMode;  // none: keep the page's
  double focusDistance = 0;       // m for the distance notifier; +inf at infinity
  bool feedback = false;          // tap feedback and the beep (kFocusBeep...)
};

// The update of applying `target` seen through `projection`: the mode becomes
// infinity or subject unless `keepMode`.
FocusTargetUpdate focusTargetUpdate(const FocusTarget& target, const ViewProjection& projection, bool keepMode,
                                    bool feedback);

}  // namespace orvane::viewfinder
