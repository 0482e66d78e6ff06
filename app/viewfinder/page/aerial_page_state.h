#pragma once

#include <optional>
#include <set>

#include "common/geo/geo_point.h"
#include "viewfinder/page/core/aerial_flight_controls.h"
#include "viewfinder/page/core/aerial_shot_settings.h"
#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::viewfinder {

// What the page gives back when the aerial simulation ends: the lens and
// direction, the camera pin and the planning place from before it began.
struct PoseBeforeAerial {
  double fieldOfView = 0;
  double yaw = 0;
  double pitch = 0;
  double roll = 0;
  ViewfinderProjection projection = ViewfinderProjection::rectilinear;
  std::optional<common::GeoPoint> cameraPin{};
  std::optional<common::GeoPoint> planningPlace{};
  bool operator==(const PoseBeforeAerial&) const = default;
};

// The aerial simulation's part of the viewfinder page: the drone shot, the
// flight under way and what entering remembered. The page's `aerialMode`
// says whether the simulation is on.
struct AerialPageState {
  // None until the shot is first set; read through aerialShotOf.
  std::optional<AerialShotSettings> shot{};
  // The altitude slider stands in place of the two sticks.
  bool altitudeSliderShown = false;
  // A stick is off centre or the altitude slider is being dragged.
  bool sticksActive = false;
  // The camera pin moved since the last commit of the flight.
  bool flightMoved = false;
  // The last deflection of each stick, (0, 0) when released.
  StickVector leftStick{};
  StickVector rightStick{};
  // Horizontal metres flown since the last commit.
  double flownDistanceM = 0;
  // The camera pin before the first move of the flight under way.
  std::optional<common::GeoPoint> preFlightCameraPoint{};
  // Written on entry while empty; given back and cleared on leaving.
  std::optional<PoseBeforeAerial> poseBeforeAerial{};
  std::optional<bool> controlsCollapsedBeforeAerial{};
  // Bumped on every leave, so that work begun for an earlier run drops its result.
  int generation = 0;
  // The eye altitude (m) of the last reload made for a change of height.
  std::optional<double> lastReloadEyeAltitude{};
  // The camera height sheet is open: height changes never reload then.
  bool cameraHeightSheetOpen = false;
  // The gear just chosen, shown as a toast.
  std::optional<AerialFlightGear> gearToast{};
  // The drone settings sheet is open.
  bool droneSheetOpen = false;
  // The page's sheets shown in the current frame: a close waits for the
  // frame to end, so that a sheet is never taken down in its opening frame.
  std::set<const void*> sheetsOpenedThisFrame{};
};

}  // namespace orvane::viewfinder
