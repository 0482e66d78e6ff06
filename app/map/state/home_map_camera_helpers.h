#pragma once

#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::map {

// Helpers acting on the home-map camera state (HomeMapCameraState): the
// focus that follows the scene, the focus value of app links, the eye
// height, the upper-level height suggestion, aiming the camera at the scene,
// and the half angle of view. All run on the UI loop; the pins and overlays
// whose setters they use are reached through HomeMapCameraSettersPort.

// Publishes the focus-follows-scene switch and stores it (not awaited); when
// switched on, the focus distance follows the pins at once.
void setFocusTracksScene(bool on);

// An app link's focus-distance value: "scene" or "subject" turn following on;
// a finite number above 0 turns it off and fixes the focus there (metres);
// anything else changes nothing.
void applyFocusDistanceParameter(const std::optional<std::string>& value);

// The eye height of ground-level views, metres: the camera height when above
// 0 and at most 3, else 1.5.
double eyeHeightMetres();

// The upper-level suggestion the user said Yes to: where it was made, the
// ground and the structure's top there (metres above sea level) and the
// camera height it offered (metres).
struct UpperLevelOffer {
  common::GeoPoint spot{};
  double groundElevationM = 0;
  double topElevationM = 0;
  double cameraHeightM = 0;
};

// Applies the offered height (clamped to 0..1000 m) standing on the
// structure's top, unless the camera pin has moved 1 m or more from the spot.
void acceptUpperLevelHeight(const UpperLevelOffer& offer);

// Turns the camera towards the scene pin (both pins set); with
// `onlyWhenOutsideView`, only when the scene lies outside the view.
void aimCameraAtScene(bool onlyWhenOutsideView = false);

// Half the horizontal angle of view, degrees: the selected camera body
// (36 x 24 mm without one), its height in portrait, at the camera's focal
// length; the full angle is held within 0.3..170.
double halfHorizontalViewAngle();

}  // namespace orvane::map
