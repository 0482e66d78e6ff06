#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "viewfinder/page/core/viewfinder_background.h"
#include "viewfinder/page/core/viewfinder_camera_pose.h"

namespace orvane::viewfinder {

// How the page follows the home map's camera values (direction, pitch and
// focal length) and its scene pin. Angles in radians, lengths in mm.

// Changes of the view smaller than this are the view the page has already.
inline constexpr double kViewChangeEpsilon = 1e-4;
// Lenses of this focal length and longer count as telephoto.
inline constexpr double kTelephotoFocalMm = 200;

// The turn from `yaw` to `direction` the short way round, in [-π, π).
double directionTurn(double direction, double yaw);

// The map's pitch as the view may take it: held between the lowest pitch
// (-0.7, or straight down in aerial mode and on the full sphere) and π/2.
double mapPitchForView(double mapPitch, bool aerialMode, ViewfinderProjection projection);

// The field of view of a map focal length over a frame side:
// 2 atan(side / (2 f)) held between 2 atan(side / 6000) (a 3000 mm lens)
// and 2 atan(2.25).
double mapFocalFieldOfView(double focalMm, double frameWidthMm);

// A rectilinear view whose focal length over the frame side is 200 mm or
// more; never for the other projections.
bool isTelephotoView(ViewfinderProjection projection, double fieldOfView, double frameWidthMm);

// What a new direction from the map or an aim request does to the page.
enum class ViewTurnRoute {
  turnBackground,  // the shown street view turns (it carries the view)
  keep,            // the background fixes the view
  turnView,        // the page's own view turns
};
// The map's direction: a shown street view turns; a picture or the live
// camera keeps its view; any other background turns the page's view.
ViewTurnRoute mapDirectionRoute(ViewfinderBackground background, bool streetViewShown);
// An aim request: as for the map's direction, but only a picture, which
// the view is fitted to, keeps it; the sky over the live camera turns.
ViewTurnRoute aimRequestRoute(ViewfinderBackground background, bool streetViewShown);

}  // namespace orvane::viewfinder
