#pragma once

#include <optional>
#include <vector>

#include "viewfinder/page/core/sky_drag_status.h"
#include "viewfinder/page/core/sky_rotation.h"

namespace orvane::viewfinder {

// The Sun and the Moon as the sky drag sees them: their true directions at
// the planning time and their apparent radii (degrees, 0 while unknown).
struct SkyDragBodies {
  SkyDirection sun;
  SkyDirection moon;
  double sunRadius = 0;
  double moonRadius = 0;
};

// A body where a sky rotation shows it.
struct SkyCandidate {
  SkyDragBody body = SkyDragBody::none;
  double azimuth = 0;   // degrees, 0..360
  double altitude = 0;  // degrees

  friend bool operator==(const SkyCandidate&, const SkyCandidate&) = default;
};

// The Sun, then the Moon, under `rotation`; each only while it stands at
// -2 degrees or higher.
std::vector<SkyCandidate> skyCandidates(const SkyRotation& rotation, const SkyDragBodies& bodies);

// The altitude of the disc's centre above the edge `limb` names, for a body
// at `altitude` with `radius` (degrees): 0 for the centre or no radius, a
// radius above the lower limb, a radius below the upper one, each squeezed
// by refraction near the horizon.
double limbOffset(SkyDragLimb limb, double altitude, double radius);

// What the snap of a proposed rotation reads: the subject's direction (none
// without one), the bodies, the screen's degrees per pixel and the body and
// limb of the snap before.
struct SkySnapInput {
  SkyRotation proposed = kIdentitySkyRotation;
  std::optional<SkyDirection> subject;
  SkyDragBodies bodies;
  double degreesPerPixel = 0;
  SkyDragBody previousBody = SkyDragBody::none;
  SkyDragLimb previousLimb = SkyDragLimb::none;
};

struct SkySnap {
  SkyRotation rotation = kIdentitySkyRotation;
  SkyDragBody body = SkyDragBody::none;
  SkyDragLimb limb = SkyDragLimb::none;
  // The snap took a new body or a new limb: a haptic tick.
  bool feedback = false;
};

// Turns the proposed rotation so that the nearest body within 6 px (the
// azimuth's reach widened by 1 / cos(altitude), at most 20 times; 1.6 times
// for the body held before) stands on the subject's azimuth, then, within
// 6 px (1.6 times for the limb held before), its lower limb, centre or upper
// limb on the subject's top.
SkySnap snapSkyRotation(const SkySnapInput& input);

// The body to solve for at a direction under `rotation`: the snapped body
// when it is a candidate, else the candidate nearest in azimuth and altitude;
// none without candidates.
std::optional<SkyCandidate> nearestSkyCandidate(const SkyRotation& rotation, const SkyDragBodies& bodies,
                                                SkyDragBody snapped, const SkyDirection& direction);

}  // namespace orvane::viewfinder
