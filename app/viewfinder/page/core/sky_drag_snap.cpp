/*
 * Pulls a dragged sky onto the subject once the Sun or the Moon comes close enough. The snap runs
 * in two steps: azimuth picks the body, then altitude picks its limb, and the second step builds
 * on the rotation the first one made. Nothing is kept between calls, so the caller hands back the
 * previous body and limb, whose wider reach stops a held snap from flickering at its edge.
 */
#include "viewfinder/page/core/sky_drag_snap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/angle_math.h"
#include "viewfinder/overlays/core/camera_spot_search.h"

namespace orvane::viewfinder {
namespace {

constexpr double kRadians = std::numbers::pi / 180;
constexpr double kLowestCandidateAltitude = -2;
constexpr double kSnapPixels = 6;
constexpr double kHeldSnapWidening = 1.6;
constexpr double kLowestAzimuthCosine = 0.05;

double radiusOf(const SkyDragBodies& bodies, SkyDragBody body) {
  return body == SkyDragBody::sun ? bodies.sunRadius : bodies.moonRadius;
}

}  // namespace

std::vector<SkyCandidate> skyCandidates(const SkyRotation& rotation, const SkyDragBodies& bodies) {
  std::vector<SkyCandidate> candidates;
  for (const auto& [body, direction] :
       {std::pair{SkyDragBody::sun, bodies.sun}, std::pair{SkyDragBody::moon, bodies.moon}}) {
    const SkyDirection seen = rotateSkyDirection(rotation, direction);
    if (seen.altitude >= kLowestCandidateAltitude) candidates.push_back({body, seen.azimuth, seen.altitude});
  }
  return candidates;
}

double limbOffset(SkyDragLimb limb, double altitude, double radius) {
  switch (limb) {
    case SkyDragLimb::lowerLimb:
      // limbAltitudeOffset counts the other way, so the minus makes the centre's height above the
      // lower limb positive.
      return -limbAltitudeOffset(LimbAlignment::lowerLimb, altitude, radius);
    case SkyDragLimb::upperLimb:
      return -limbAltitudeOffset(LimbAlignment::upperLimb, altitude, radius);
    case SkyDragLimb::centre:
    case SkyDragLimb::none:
      break;
  }
  return 0;
}

SkySnap snapSkyRotation(const SkySnapInput& input) {
  SkySnap snap{.rotation = input.proposed};
  if (!input.subject) return snap;
  const SkyDirection subject = *input.subject;
  const double step = kSnapPixels * input.degreesPerPixel;

  std::optional<SkyCandidate> winner;
  double bestAzimuthGap = 0;
  for (const SkyCandidate& candidate : skyCandidates(input.proposed, input.bodies)) {
    const double gap = std::abs(base::normalizeDegreesSigned(candidate.azimuth - subject.azimuth));
    // A degree of azimuth covers less sky higher up, so the reach grows with altitude: a step of
    // 0.3 degrees reaches 0.6 at altitude 60 and 6 at the cosine floor.
    double reach = step / std::max(kLowestAzimuthCosine, std::cos(candidate.altitude * kRadians));
    if (candidate.body == input.previousBody) reach *= kHeldSnapWidening;
    if (gap > reach) continue;
    // On equal gaps the Sun wins, since it comes first in the list.
    if (!winner || gap < bestAzimuthGap) {
      winner = candidate;
      bestAzimuthGap = gap;
    }
  }
  if (!winner) return snap;

  snap.body = winner->body;
  snap.rotation = composeSkyRotation(input.proposed, rotationBetweenDirections({winner->azimuth, winner->altitude},
                                                                               {subject.azimuth, winner->altitude}));

  const double radius = radiusOf(input.bodies, winner->body);
  if (radius > 0) {
    std::optional<SkyDragLimb> limb;
    double bestGap = 0;
    double limbGap = 0;
    for (const SkyDragLimb candidate : {SkyDragLimb::lowerLimb, SkyDragLimb::centre, SkyDragLimb::upperLimb}) {
      // Zero when the limb sits on the subject's top. With the body at 10.2, the subject at 10 and
      // a radius of 0.25, refraction aside, the gaps are -0.05, 0.2 and 0.45, so the lower limb is
      // nearest.
      const double gap = winner->altitude - subject.altitude - limbOffset(candidate, winner->altitude, radius);
      double reach = step;
      if (candidate == input.previousLimb && winner->body == input.previousBody) reach *= kHeldSnapWidening;
      if (std::abs(gap) > reach) continue;
      if (!limb || std::abs(gap) < bestGap) {
        limb = candidate;
        bestGap = std::abs(gap);
        limbGap = gap;
      }
    }
    if (limb) {
      snap.limb = *limb;
      // Refraction changes with altitude, so the offset is taken again where the body will land,
      // not where it stands now.
      const double centre = subject.altitude + limbOffset(*limb, winner->altitude - limbGap, radius);
      snap.rotation = composeSkyRotation(
          snap.rotation, rotationBetweenDirections({subject.azimuth, winner->altitude}, {subject.azimuth, centre}));
    }
  }
  // Reached only with a body held, so letting go of a body or a limb gives no tick.
  snap.feedback =
      snap.body != input.previousBody || (snap.limb != SkyDragLimb::none && snap.limb != input.previousLimb);
  return snap;
}

std::optional<SkyCandidate> nearestSkyCandidate(const SkyRotation& rotation, const SkyDragBodies& bodies,
                                                SkyDragBody snapped, const SkyDirection& direction) {
  const std::vector<SkyCandidate> candidates = skyCandidates(rotation, bodies);
  std::optional<SkyCandidate> nearest;
  double best = 0;
  for (const SkyCandidate& candidate : candidates) {
    // The snapped body wins even if the other is nearer; once it is too low to be a candidate, the
    // nearest one is used.
    if (snapped != SkyDragBody::none && candidate.body == snapped) return candidate;
    const double azimuth = base::normalizeDegreesSigned(candidate.azimuth - direction.azimuth);
    const double altitude = candidate.altitude - direction.altitude;
    const double distance = azimuth * azimuth + altitude * altitude;
    if (!nearest || distance < best) {
      nearest = candidate;
      best = distance;
    }
  }
  return nearest;
}

}  // namespace orvane::viewfinder
