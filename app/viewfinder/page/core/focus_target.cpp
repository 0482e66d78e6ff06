/*
 * Finds what the scene shows at a point of the view and turns it into focus settings.
 * pickFocusAtViewCentre looks for a model first, then for terrain, and falls back to the sky at
 * infinity. Both searches project scene geometry onto the screen with a projection built from the
 * scene's pose and viewport, and compare it with the point there. focusTargetUpdate then adds the
 * direction of the target's point and chooses the focus mode and distance. Nothing is kept here
 * between calls; the caller owns the EyeInModelCache.
 */
#include "viewfinder/page/core/focus_target.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "viewfinder/scene/core/scene_projection.h"
#include "viewfinder/sky/core/view_unprojection.h"

namespace orvane::viewfinder {

namespace {

// The terrain pick's reach: 4 % of the shorter viewport side, at least 28 px.
constexpr double kTerrainReachFraction = 0.04;
constexpr double kTerrainReachMinimum = 28;

double squared(double v) { return v * v; }

bool anyModelSwitchOn(const ModelSwitches& s) {
  return s.showOnlineBuildingModels || s.showMyBuildingModels || s.showOsmBuildings;
}

// Which faces of a model the eye can hit from where it stands.
bool triangleTested(EyeInModel place, const std::array<base::LocalVector, 3>& corners, const base::LocalVector& eye) {
  switch (place) {
    case EyeInModel::outside: return true;
    // From inside a model with inward faces the eye sees those turned towards it; with outward
    // faces it sees them from behind, hence the opposite test below.
    case EyeInModel::insideInward: return !facesAwayFromEye(corners, eye);
    case EyeInModel::insideOutward: return facesAwayFromEye(corners, eye);
  }
  return true;
}

// The mean view-axis depth of the triangle when all of it lies ahead of the
// camera and its projection covers `point` usably.
std::optional<double> triangleDepthAt(const ViewProjection& projection, const std::array<base::LocalVector, 3>& corners,
                                      common::PlanePoint point) {
  std::array<common::PlanePoint, 3> screen;
  double depthSum = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const CameraPoint c = toCameraPoint(projection, corners[k].x, corners[k].y, corners[k].z);
    // One corner not in front of the camera drops the whole triangle; nothing is clipped, so a
    // triangle reaching past the camera cannot be hit.
    if (!isInFrontOfCamera(projection, c)) return std::nullopt;
    screen[k] = projectCameraPoint(projection, c);
    depthSum += c.z;
  }
  if (!pointInScreenTriangle(point, screen[0], screen[1], screen[2])) return std::nullopt;
  if (!isUsableScreenTriangle(screen[0], screen[1], screen[2], projection.viewport)) return std::nullopt;
  // The depth belongs to the triangle, not to the point: corners at 10, 10 and 16 m give 12 m
  // wherever it is hit.
  return depthSum / 3;
}

}  // namespace

FocusTarget copyFocusTarget(const FocusTarget& target, const FocusTargetChanges& changes) {
  FocusTarget copy = target;
  if (changes.distance) copy.distance = *changes.distance;
  // Azimuth and altitude are optional in the target too, so a change can set them but cannot clear
  // them.
  if (changes.azimuth) copy.azimuth = changes.azimuth;
  if (changes.altitude) copy.altitude = changes.altitude;
  if (changes.label) copy.label = *changes.label;
  if (changes.isInfinity) copy.isInfinity = *changes.isInfinity;
  if (changes.atViewCentre) copy.atViewCentre = *changes.atViewCentre;
  copy.valid = true;
  return copy;
}

ModelHit copyModelHit(const ModelHit& hit, const std::optional<std::string>& secondReference,
                      const std::optional<std::string>& thirdReference, double modelHeight) {
  ModelHit copy = hit;
  if (secondReference) copy.secondReference = secondReference;
  if (thirdReference) copy.thirdReference = thirdReference;
  copy.modelHeight = modelHeight;
  return copy;
}

bool modelCountsForHit(const ModelSwitches& switches, const SceneModelRecord& model) {
  if (model.osmReference > 0) return switches.showOsmBuildings;
  // The source kind plays no part: either switch lets both local and server models count.
  return switches.showOnlineBuildingModels || switches.showMyBuildingModels;
}

common::PlanePoint unrotateViewPoint(int quarterTurns, common::PlanePoint point, ViewportSize size) {
  // A negative remainder is lifted into 0..3, so -1 turn is handled as 3.
  switch (((quarterTurns % 4) + 4) % 4) {
    case 1: return {point.y, size.width - point.x};
    case 2: return {size.width - point.x, size.height - point.y};
    case 3: return {size.height - point.y, point.x};
    default: return point;
  }
}

std::optional<ModelHit> hitTestModels(const FocusScene& scene, common::PlanePoint point, EyeInModelCache& eyeCache) {
  if (scene.models.empty() || !scene.sceneImageRendered || !anyModelSwitchOn(scene.switches)) return std::nullopt;
  const ViewProjection projection = buildViewProjection(scene.pose, scene.viewport);
  const base::LocalVector eye{scene.pose.x, scene.pose.y, scene.pose.z};
  std::optional<ModelHit> nearest;
  const FocusSceneModel* nearestModel = nullptr;
  for (std::size_t m = 0; m < scene.models.size(); ++m) {
    const FocusSceneModel& model = scene.models[m];
    if (!modelCountsForHit(scene.switches, model.record)) continue;
    // The class depends on the model and the eye, not on the triangle, so one lookup serves the
    // model's whole triangle loop.
    const EyeInModel place = eyeCache.classify(m, model.shape, {eye.x, eye.y, eye.z});
    const std::span<const double> v = model.shape.vertices;
    // Nine doubles make one triangle. Testing i + 8 skips an incomplete tail and avoids the
    // unsigned wrap that size() - 8 would give on a short list.
    for (std::size_t i = 0; i + 8 < v.size(); i += 9) {
      const std::array<base::LocalVector, 3> corners{
          {{v[i], v[i + 1], v[i + 2]}, {v[i + 3], v[i + 4], v[i + 5]}, {v[i + 6], v[i + 7], v[i + 8]}}};
      if (!triangleTested(place, corners, eye)) continue;
      const std::optional<double> depth = triangleDepthAt(projection, corners, point);
      // Only a strictly smaller depth replaces the hit, so among equally deep triangles the first
      // one found stays.
      if (!depth || (nearest && !(*depth < nearest->depth))) continue;
      const SceneModelRecord& r = model.record;
      nearest = ModelHit{.label = r.label,
                         .point = point,
                         .depth = *depth,
                         .modelNumber = r.modelNumber,
                         .horizontalDistance =
                             std::hypot(model.shape.centre.east - eye.x, model.shape.centre.north - eye.y),
                         .sourceKind = r.sourceKind,
                         .reference = r.reference,
                         .secondReference = r.secondReference,
                         .thirdReference = r.thirdReference,
                         .modelHeight = std::nullopt};
      // Set together with nearest, so it is non-null whenever there is a hit; the code after the
      // loop relies on this.
      nearestModel = &model;
    }
  }
  if (!nearest) return std::nullopt;
  const SceneModelRecord& r = nearestModel->record;
  // Waiting for the winner means modelHeight runs at most once per search.
  if (r.secondReference && r.thirdReference) {
    return copyModelHit(*nearest, r.secondReference, r.thirdReference, modelHeight(nearestModel->shape.vertices));
  }
  return nearest;
}

// Scans the terrain vertices and picks by distance on the screen alone, so depth does not decide
// between candidates. The result snaps to a vertex, whose screen position becomes the target's
// point.
std::optional<FocusTarget> pickTerrainNear(const FocusScene& scene, common::PlanePoint point,
                                           common::PlanePoint anchor) {
  if (!scene.sceneLoaded || !scene.sceneDrawn || !scene.showTerrain) return std::nullopt;
  const ViewProjection projection = buildViewProjection(scene.pose, scene.viewport);
  const std::span<const double> v = scene.terrainVertices;
  double bestSquared = std::numeric_limits<double>::infinity();
  common::PlanePoint bestPoint;
  double bestDistance = 0;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    // Flattened terrain is projected at the flat height so that picking matches it; the distance
    // below is horizontal and does not change with the height.
    const double up = scene.flattenTerrain ? scene.flatGroundHeight : v[i + 2];
    const std::optional<common::PlanePoint> screen = projectWorldPoint(projection, v[i], v[i + 1], up);
    if (!screen) continue;
    const double d2 = squared(screen->x - point.x) + squared(screen->y - point.y);
    // Strictly nearer: the first of equally near vertices stays.
    if (!(d2 < bestSquared)) continue;
    bestSquared = d2;
    bestPoint = *screen;
    bestDistance = std::hypot(v[i] - scene.pose.x, v[i + 1] - scene.pose.y);
  }
  // A shorter side of 1000 px gives a reach of 40 px; below 700 px the 28 px minimum applies.
  const double reach =
      std::max(kTerrainReachFraction * std::min(scene.viewport.width, scene.viewport.height), kTerrainReachMinimum);
  // The best value starts at infinity, so this also returns none when no vertex could be
  // projected.
  if (!(bestSquared <= reach * reach)) return std::nullopt;
  return FocusTarget{.anchor = anchor,
                     .point = bestPoint,
                     .distance = std::clamp(bestDistance, kNearestTerrainFocus, kInfinityFocusDistance),
                     .label = scene.terrainLabel,
                     .valid = true,
                     .atViewCentre = false};
}

FocusTarget pickFocusAtViewCentre(const FocusScene& scene, EyeInModelCache& eyeCache) {
  const common::PlanePoint centre{scene.viewport.width / 2, scene.viewport.height / 2};
  const common::PlanePoint p = unrotateViewPoint(scene.viewQuarterTurns, centre, scene.viewport);
  FocusTarget target{.anchor = centre, .point = centre, .valid = true, .atViewCentre = true};
  // The order sets the priority: terrain is searched only when no model is hit, even if it lies
  // nearer. A model's distance is its depth along the view axis, while terrain's is horizontal.
  if (const std::optional<ModelHit> hit = hitTestModels(scene, p, eyeCache)) {
    target.point = p;
    target.distance = hit->depth;
    target.label = hit->label;
  } else if (const std::optional<FocusTarget> terrain = pickTerrainNear(scene, p, centre)) {
    target.distance = terrain->distance;
    target.label = terrain->label;
  } else {
    target.distance = kInfinityFocusDistance;
    target.label = scene.skyLabel;
    target.isInfinity = true;
  }
  return target;
}

FocusTargetUpdate focusTargetUpdate(const FocusTarget& target, const ViewProjection& projection, bool keepMode,
                                    bool feedback) {
  FocusTargetUpdate update{.target = target, .feedback = feedback};
  // When the point has no direction, the target passes through unchanged, with whatever azimuth
  // and altitude it already had.
  if (const std::optional<AzAlt> direction = unprojectToAzAlt(projection, target.point)) {
    update.target = copyFocusTarget(target, {.azimuth = direction->azimuth, .altitude = direction->altitude});
  }
  if (!keepMode) update.focusMode = target.isInfinity ? DofFocusMode::infinity : DofFocusMode::subject;
  // The isInfinity flag decides, not the distance: terrain clamped to 100000 m stays a finite
  // subject, while a sky target holding the same number is sent as real infinity.
  update.focusDistance = target.isInfinity ? std::numeric_limits<double>::infinity() : target.distance;
  return update;
}

}  // namespace orvane::viewfinder
