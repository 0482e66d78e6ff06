/*
 * Fits the map's direction, pitch and focal length to what the view can take, and decides what a
 * new direction turns. Pitch and field of view are clamped to limits, while the direction becomes
 * a relative turn. mapDirectionRoute settles the live camera itself and leaves the other
 * backgrounds to aimRequestRoute.
 */
#include "viewfinder/page/core/map_camera_reactions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "viewfinder/page/core/viewport_look.h"

namespace orvane::viewfinder {
namespace {

constexpr double kPi = std::numbers::pi;
// The widest rectilinear view: a half-field tangent of 2.25.
constexpr double kWidestHalfTangent = 2.25;
// The longest lens the map offers, mm.
constexpr double kLongestFocalMm = 3000;

}  // namespace

double directionTurn(double direction, double yaw) {
  // A floored remainder keeps the turn in [-π, π) for either sign.
  const double shifted = direction - yaw + kPi;
  // From yaw -3 to direction 3, shifted is 9.142, one whole turn comes off, and the result is
  // -0.283 instead of 6.
  return shifted - 2 * kPi * std::floor(shifted / (2 * kPi)) - kPi;
}

double mapPitchForView(double mapPitch, bool aerialMode, ViewfinderProjection projection) {
  return std::clamp(mapPitch, minimumPitch(aerialMode, projection), kPi / 2);
}

double mapFocalFieldOfView(double focalMm, double frameWidthMm) {
  const double narrowest = 2 * std::atan(frameWidthMm / (2 * kLongestFocalMm));
  const double widest = 2 * std::atan(kWidestHalfTangent);
  // A zero focal length divides to infinity, so the angle becomes π and is held at the widest
  // view.
  return std::clamp(2 * std::atan(frameWidthMm / (2 * focalMm)), narrowest, widest);
}

bool isTelephotoView(ViewfinderProjection projection, double fieldOfView, double frameWidthMm) {
  if (projection != ViewfinderProjection::rectilinear) return false;
  return frameWidthMm / (2 * std::tan(fieldOfView / 2)) >= kTelephotoFocalMm;
}

ViewTurnRoute mapDirectionRoute(ViewfinderBackground background, bool streetViewShown) {
  if (background == ViewfinderBackground::camera) return ViewTurnRoute::keep;
  return aimRequestRoute(background, streetViewShown);
}

ViewTurnRoute aimRequestRoute(ViewfinderBackground background, bool streetViewShown) {
  // A street view that is not shown yet falls through to turnView.
  if (background == ViewfinderBackground::streetView && streetViewShown) return ViewTurnRoute::turnBackground;
  if (background == ViewfinderBackground::picture) return ViewTurnRoute::keep;
  return ViewTurnRoute::turnView;
}

}  // namespace orvane::viewfinder
