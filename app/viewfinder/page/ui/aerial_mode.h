#pragma once

#include <optional>

#include "common/geo/geo_point.h"
#include "viewfinder/page/core/aerial_shot_settings.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// The aerial (drone) simulation of the viewfinder page: entering remembers
// the lens and direction, the camera pin, the planning place and whether the
// rail was collapsed, and leaving gives them back once.

// Enters the simulation when it is off, else leaves it (the rail's control).
void toggleAerialSimulation(ViewfinderPage& page);
// Leaves the simulation: ends the flight and the drone sheet, gives back
// what entering remembered and brings the eye back to the ground.
void leaveAerialSimulation(ViewfinderPage& page);

// The page's drone shot, else the default one of the stored aerial camera
// and the view's direction.
AerialShotSettings aerialShotOf(const ViewfinderPage& page);
// The preset of the shot's id in the drone preset list, else the user's own drone.
DronePreset aerialPresetOf(const AerialShotSettings& shot);

// Turns the view to the shot: its heading, gimbal pitch and roll, its lens
// over the aerial frame, the fisheye for the round output projections; then
// the eye goes to the shot's height.
void applyAerialCamera(ViewfinderPage& page);

// Brings the loaded scene's eye to the altitude it should have: the drone's
// height over the ground under it, or on the ground the camera height (at
// least 0.5 m). On the ground, with no flight under way and the camera
// height sheet closed, a change of more than 3 m loads the scene again
// (once per 3 m); otherwise the eye moves within the loaded scene.
void applyEyeHeight(ViewfinderPage& page);
// The eye altitude (m) applyEyeHeight brings the scene to; none without a scene.
std::optional<double> targetEyeAltitude(const ViewfinderPage& page);

// The camera position the drone flies from: the pin, else the page's point.
std::optional<common::GeoPoint> aerialCameraPoint(const ViewfinderPage& page);

}  // namespace orvane::viewfinder

namespace orvane::viewfinder {

// Every change of the drone shot (the sheet, its editors, the flight). A
// preview (while a dial, slider or stick moves) only turns the view and
// saves nothing; a full apply stores the shot, saves the aerial camera,
// turns the view to it and rebuilds the open drone sheet. Nothing happens
// while the simulation is off.
void applyAerialShotSettings(ViewfinderPage& page, const AerialShotSettings& settings, bool preview = false);

}  // namespace orvane::viewfinder
