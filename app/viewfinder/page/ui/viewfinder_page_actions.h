#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

#include "viewfinder/page/core/aim_rules.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// The actions of the viewfinder rail that work on the page itself: the turn
// to the scene pin, the sky drag mode, fullscreen with its chrome, the sky
// search panel and the camera height sheet.

// The aim animation's length.
inline constexpr std::chrono::milliseconds kAimAnimation{520};
// How long the fullscreen chrome shows after each entry.
inline constexpr std::chrono::milliseconds kFullscreenChrome{2000};

void toggleSkySearch(ViewfinderPage& page);

// Turns the view towards the scene pin's target; without a pin (or without a
// target in the loaded scene) says that the scene is not pinned.
void aimAtScene(ViewfinderPage& page);
// Turns the view to `pitch` and `yaw` (radians) the short way round over the
// aim animation, or turns the street view; an aimed view only publishes
// its pose.
void animateAimTo(ViewfinderPage& page, double pitch, double yaw);
// Whether the aim animation runs.
bool aimAnimating(const ViewfinderPage& page);
// Stops a running aim turn where it stands.
void stopAimAnimation(ViewfinderPage& page);

// The scene pin's target in the loaded scene, seen from the eye: its offset
// and the direction (degrees); none without a pin, a scene, or a target.
std::optional<SceneTargetOffset> scenePinTarget(const ViewfinderPage& page);
std::optional<SkyDirection> scenePinDirection(const ViewfinderPage& page);
std::optional<bool> isScenePinInView(const ViewfinderPage& page);

bool isSkyDragPossible(const ViewfinderPage& page);
// Ends sky drag when it is on; else starts it (turning to the scene first
// when the pin is out of view) with its hint, or says why it cannot.
void toggleSkyDrag(ViewfinderPage& page);
// Sky drag off, the drag and what its search found cleared.
void endSkyDrag(ViewfinderPage& page);

// Fullscreen on (said to the page's opener, the aerial simulation's drone
// sheet closed) and its chrome shown for 2 s.
void enterFullscreen(ViewfinderPage& page);
// Fullscreen off, its chrome and timer gone (a tap on the view), the drone
// sheet of the aerial simulation back.
void exitFullscreen(ViewfinderPage& page);
// Shows the chrome until `duration` after now, when it hides again.
void showFullscreenChrome(ViewfinderPage& page, std::chrono::milliseconds duration = kFullscreenChrome);

// The camera pin's height in a sheet (placing the camera pin at the page's
// camera position when it has none); once at a time, and only with a camera
// position. Completes when the sheet has closed.
QCoro::Task<> openCameraHeightSheet(ViewfinderPage& page);

// The view's direction (and a rectilinear view's focal length outside the
// panorama simulation) published to the home map's shared camera values, on
// a page opened to follow the pins that shows the synthetic scene, is not
// sky-only and is not turning; a fisheye view only in the panorama or
// aerial simulation. Values that already agree are left alone.
void publishLiveViewDirection(const ViewfinderPage& page);

// The sky-drag chip over the page while sky drag is on and possible, with
// the status of the drag; hidden while its confirmation is open. Called once
// by the page.
void installViewfinderPageActions(ViewfinderPage& page);

}  // namespace orvane::viewfinder
