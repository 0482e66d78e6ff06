#include "planning/deep_sky/core/night_star_ranking.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

std::vector<RankedNightStar> rankStarsTonight(const std::vector<NightStarCandidate>& stars, double faintestMagnitude,
                                              const NightWindow& window, double latitude, double longitude,
                                              const SkyTargetRankingSettings& settings) {
  std::vector<RankedNightStar> ranked;
  for (const NightStarCandidate& star : stars) {
    if (!star.name || star.name->empty()) continue;
    // NaN compares false: a star of unknown brightness stays in the list.
    if (star.magnitude > faintestMagnitude) continue;
    std::optional<RankedNightTarget> ranking =
        rankNightTarget(window, star.decDeg, latitude, longitude, star.magnitude, star.raHours * 15, settings);
    if (!ranking) continue;
    ranked.push_back({*star.name, star, std::move(*ranking)});
  }
  // A star of unknown magnitude has no score: it goes after the scored ones,
  // and counts as the faintest among equal scores, so the order stays total.
  const auto orderKey = [](double value, double missing) { return std::isnan(value) ? missing : value; };
  std::stable_sort(ranked.begin(), ranked.end(), [&](const RankedNightStar& a, const RankedNightStar& b) {
    const double scoreA = orderKey(a.ranking.score, -INFINITY);
    const double scoreB = orderKey(b.ranking.score, -INFINITY);
    if (scoreA != scoreB) return scoreA > scoreB;
    return orderKey(a.star.magnitude, INFINITY) < orderKey(b.star.magnitude, INFINITY);
  });
  return ranked;
}

double clampedFaintestStarMagnitude(std::optional<double> stored) {
  if (!stored || !std::isfinite(*stored)) return 2.0;
  return std::clamp(*stored, 2.0, 4.0);
}

}  // namespace orvane::planning
