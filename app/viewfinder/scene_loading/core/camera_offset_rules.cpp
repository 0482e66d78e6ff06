/*
 * Works out where the eye stands relative to a terrain scene and whether a retained scene can
 * serve again. Both eye calculations settle the ground first, sharing one rule for an explicit
 * ground that conflicts with the terrain, then add the camera height with a floor of 0.5 m. The
 * offset's existence feeds the reuse verdict, and the framing comparison feeds the final check
 * that a reused scene needs no load.
 */
#include "viewfinder/scene_loading/core/camera_offset_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kMinimumEyeAboveGround = 0.5;
constexpr double kNearOriginM = 0.25;
constexpr double kMaxOffsetM = 100;
constexpr double kMaxEyeChangeM = 25;

// The ground under the eye when an explicit ground `e` is known against the
// terrain `t`: the explicit one unless the eye would stand below the terrain.
double groundAgainstTerrain(double e, std::optional<double> t, double cameraHeight, bool flatten) {
  // With terrain 12 and camera height 1.6, an explicit ground of 11 stays (12.6 reaches 12.5), but
  // 10 gives way to 12 (11.6 does not). Flattening keeps the explicit ground in both cases.
  if (!t || flatten || e + cameraHeight >= *t + kMinimumEyeAboveGround) return e;
  return std::max(e, *t);
}

}  // namespace

std::optional<CameraOffset> cameraOffsetInScene(const CameraOffsetInputs& in) {
  if (!in.cameraPointExists || in.aerial || in.skyOnly || !in.syntheticBackground || in.scene.vertexCount <= 999) {
    return std::nullopt;
  }
  const bool nearOrigin = in.distance && std::isfinite(*in.distance) && *in.distance <= kNearOriginM;
  double ground = 0;
  if (!in.explicitGround) {
    // Within 0.25 m of the origin the ground the scene was built with wins over the sampler, so a
    // camera that has not really moved gets no height change from sampling.
    ground = !nearOrigin && in.samplerHeight ? *in.samplerHeight : in.scene.groundElevation;
  } else {
    const std::optional<double> terrain =
        in.samplerHeight ? in.samplerHeight : (in.scene.groundKnown ? in.scene.sampledGround : std::nullopt);
    ground = groundAgainstTerrain(*in.explicitGround, terrain, in.cameraHeight, in.flattenBelowGround);
  }
  const double eye = ground + std::max(in.cameraHeight, kMinimumEyeAboveGround);
  if (std::abs(eye - in.scene.eyeAltitude) > kMaxEyeChangeM) return std::nullopt;
  // Rejects NaN and infinity too, so the offsets below stay finite as far as the distance goes.
  if (!in.distance || !std::isfinite(*in.distance) || *in.distance > kMaxOffsetM) return std::nullopt;
  const double bearing = in.bearingDegrees * std::numbers::pi / 180;
  // Bearing runs clockwise from north, hence sine for east: 50 m at 30 degrees is 25 m east and
  // 43.3 m north.
  return CameraOffset{
      .east = std::sin(bearing) * *in.distance, .eyeAltitude = eye, .north = std::cos(bearing) * *in.distance};
}

double eyeAltitudeForScene(const EyeAltitudeInputs& in) {
  const double lowest = in.scene.groundElevation + kMinimumEyeAboveGround;
  if (in.aerial) return std::max(in.scene.groundElevation + in.aerialAltitude, lowest);
  const std::optional<double> terrain = in.scene.groundKnown ? in.scene.sampledGround : std::nullopt;
  double ground = in.scene.groundElevation;
  if (in.explicitGround) {
    ground = groundAgainstTerrain(*in.explicitGround, terrain, in.cameraHeight, in.flattenBelowGround);
  } else if (terrain) {
    ground = *terrain;
  }
  // The floor is measured from the scene's built ground, not the sampled one: built 100, sampled
  // 98 and camera height 1.6 give 99.6, raised to 100.5.
  return std::max(ground + in.cameraHeight, lowest);
}

bool retainedFramingExact(const RetainedFraming& kept, const RetainedFraming& now) {
  constexpr double kTolerance = 1e-6;
  return std::abs(kept.yaw - now.yaw) <= kTolerance && std::abs(kept.pitch - now.pitch) <= kTolerance &&
         std::abs(kept.fieldOfView - now.fieldOfView) <= kTolerance && kept.projection == now.projection &&
         std::abs(kept.zoom - now.zoom) <= kTolerance;
}

RetainedReuse retainedReuseVerdict(bool keysEqual, double ageSeconds, bool offsetExists) {
  // The first failing test names the verdict, so a changed key hides an old age in the log.
  if (!keysEqual) return RetainedReuse::keyChanged;
  if (ageSeconds > 300) return RetainedReuse::tooOld;
  if (!offsetExists) return RetainedReuse::noOffset;
  return RetainedReuse::reuse;
}

std::string retainedNotReusedReason(RetainedReuse verdict, const std::string& keptKey, const std::string& nowKey,
                                    double ageSeconds) {
  switch (verdict) {
    case RetainedReuse::keyChanged:
      return "key changed (was " + keptKey + ", now " + nowKey + ")";
    case RetainedReuse::tooOld:
      // Whole seconds, cut and not rounded: 300.9 is too old yet logs as 300 s.
      return "older than 5 min (" + std::to_string(static_cast<long long>(std::trunc(ageSeconds))) + " s)";
    case RetainedReuse::noOffset:
      return "no camera offset (moved too far / sky-only / aerial)";
    case RetainedReuse::reuse:
      break;
  }
  return {};
}

bool retainedSceneShownUnchanged(bool framingExact, bool sceneComplete, double eyeEast, double eyeNorth,
                                 double eyeHeight, double sceneEyeAltitude) {
  return framingExact && sceneComplete && std::abs(eyeEast) <= 0.25 && std::abs(eyeNorth) <= 0.25 &&
         std::abs(eyeHeight - sceneEyeAltitude) <= 0.01;
}

}  // namespace orvane::viewfinder
