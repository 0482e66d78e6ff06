/*
 * Filters the loaded sky stars for the sky search, dropping unnamed ones first.
 */
#include "planning/deep_sky/sky_search_star_candidates.h"

#include "map/overlays/sky_and_alignment/sky_catalogue.h"

namespace orvane::planning {
namespace {

constexpr double kBrightStarMagnitude = 1.5;

}  // namespace

std::vector<map::CatalogStar> skySearchStarCandidates() {
  std::vector<map::CatalogStar> stars;
  const auto loaded = map::loadedSkyStars();
  if (!loaded) return stars;
  for (const map::CatalogStar& star : *loaded) {
    if (!star.name || star.name->empty()) continue;
    // Smaller magnitudes are brighter, so 1.4 passes and 1.6 fails; Polaris, near 2, gets in by
    // name only.
    if (star.magnitude <= kBrightStarMagnitude || *star.name == "Polaris") stars.push_back(star);
  }
  return stars;
}

}  // namespace orvane::planning
