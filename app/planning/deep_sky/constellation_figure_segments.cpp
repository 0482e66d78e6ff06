/*
 * Computes a constellation's line figure on first request and serves it from a process-wide cache
 * afterwards. Both the stars and the segments must be loaded before a figure is looked up or
 * computed.
 */
#include "planning/deep_sky/constellation_figure_segments.h"

#include <map>
#include <string>

#include "map/overlays/sky_and_alignment/sky_catalogue.h"

namespace orvane::planning {
namespace {

std::map<std::string, std::vector<FigureSegment>, std::less<>>& figureCache() {
  static std::map<std::string, std::vector<FigureSegment>, std::less<>> cache;
  return cache;
}

}  // namespace

const std::vector<FigureSegment>& constellationFigureSegments(std::string_view abbreviation) {
  static const std::vector<FigureSegment> kNone;
  const auto stars = map::loadedSkyStars();
  const auto lines = map::loadedSkySegments();
  if (!stars || !lines) return kNone;
  auto& cache = figureCache();
  // Inserting into a std::map does not move its other entries, so references returned earlier stay
  // valid as more figures are added; only clearing the cache ends them.
  if (const auto found = cache.find(abbreviation); found != cache.end()) return found->second;
  std::vector<FigureStar> positions;
  positions.reserve(stars->size());
  for (const map::CatalogStar& star : *stars) positions.push_back({star.rightAscension, star.declination});
  return cache.emplace(std::string(abbreviation), computeConstellationFigure(positions, *lines, abbreviation))
      .first->second;
}

void clearConstellationFiguresForTesting() { figureCache().clear(); }

}  // namespace orvane::planning
