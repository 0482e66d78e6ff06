/*
 * Connects the line-up search to the terrain engine through two callbacks, one giving the body's
 * direction and one turning a direction and an instant into a hit. The second keeps its own
 * sampler, finds the spot first and rates it only if there is one.
 */
#include "planning/alignment/core/alignment_line_up_solver.h"

#include "map/overlays/sky_and_alignment/core/alignment_target_direction.h"

namespace orvane::planning {

map::AlignmentLineUpSolver alignmentLineUpSolver(ElevationSampler sampler, std::optional<double> highestElevation) {
  map::AlignmentLineUpSolver solver;
  solver.targetDirectionAt = [](const map::AlignmentTargetChoice& choice, const common::GeoPoint& point,
                                std::int64_t timeMs) { return map::targetDirectionAt(choice, point, timeMs); };
  solver.lineUpHit = [sampler = std::move(sampler), highestElevation](
                         const map::AlignmentSearchRequest& request, const map::AlignmentTargetChoice& choice,
                         const map::TargetDirection& direction, std::int64_t timeMs) -> std::optional<map::AlignmentHit> {
    const TerrainHorizonProbe probe{sampler, request.eyeHeight, request.horizonDistance, highestElevation};
    const std::optional<SightProfile> profile =
        spotForBody(probe, choice, request.target, request.targetHeight, request.limbFactor, direction, timeMs);
    // alignmentHitFor falls back to the profile's first sample, the target itself, when no spot is
    // set, so such a profile must stop here.
    if (!profile || !profile->spot) return std::nullopt;
    return alignmentHitFor(probe, choice, *profile, direction, timeMs, request.targetHeight);
  };
  return solver;
}

}  // namespace orvane::planning
