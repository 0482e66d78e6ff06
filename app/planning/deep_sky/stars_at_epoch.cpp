/*
 * Moves the loaded star list to the middle of the requested year and keeps the latest result. A
 * call reuses it while both the year and the loaded list are unchanged; otherwise a new list
 * replaces it.
 */
#include "planning/deep_sky/stars_at_epoch.h"

#include <optional>

#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "planning/deep_sky/core/star_proper_motion.h"

namespace orvane::planning {

namespace {

struct EpochCache {
  std::optional<std::int64_t> year;
  std::shared_ptr<const std::vector<map::CatalogStar>> source;  // the loaded list it was made from
  std::shared_ptr<const std::vector<map::CatalogStar>> stars;
};

EpochCache& cache() {
  static EpochCache instance;
  return instance;
}

}  // namespace

std::shared_ptr<const std::vector<map::CatalogStar>> starsAtEpoch(const base::DateTime& time) {
  std::shared_ptr<const std::vector<map::CatalogStar>> loaded = map::loadedSkyStars();
  if (!loaded) return nullptr;
  EpochCache& state = cache();
  const std::int64_t year = time.year();
  // A reloaded list (tests) counts as new.
  if (state.year == year && state.stars && state.source == loaded) return state.stars;
  // Years since 2000, with the half for mid-year: 2025 gives 25.5, and 1990 gives -9.5, which
  // moves the stars backwards.
  const double years = static_cast<double>(year) + 0.5 - 2000;
  auto moved = std::make_shared<std::vector<map::CatalogStar>>();
  moved->reserve(loaded->size());
  for (map::CatalogStar star : *loaded) {
    // The list's fifth and sixth numbers are the proper motions (mas/yr).
    const StarPosition at = applyProperMotion({star.rightAscension, star.declination}, star.extraA, star.extraB, years);
    star.rightAscension = at.rightAscensionHours;
    star.declination = at.declinationDeg;
    moved->push_back(std::move(star));
  }
  state.year = year;
  // Holding the source also keeps it alive, so a reloaded list can't turn up at the same address
  // and pass for the old one.
  state.source = loaded;
  // The pointer is replaced and the old list left untouched, so callers still holding it keep
  // valid data.
  state.stars = std::move(moved);
  return state.stars;
}

}  // namespace orvane::planning
