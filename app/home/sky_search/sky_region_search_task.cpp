#include "home/sky_search/sky_region_search_task.h"

#include <chrono>
#include <exception>
#include <memory>
#include <utility>

#include "common/format/format_context.h"
#include "home/sky_search/core/sky_region_search.h"
#include "home/sky_search/sky_sample_labels.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "planning/deep_sky/core/deep_sky_names.h"
#include "planning/deep_sky/core/sky_search_candidates.h"
#include "planning/deep_sky/deep_sky_catalogue_loader.h"
#include "planning/deep_sky/sky_search_star_candidates.h"

namespace orvane::home {
namespace {

// Computation between two turns of the event loop: frames keep flowing
// during a search of a whole year.
constexpr auto kSliceBudget = std::chrono::milliseconds(8);

// The searchable deep-sky objects, or none when the catalogue cannot be read.
QCoro::Task<std::vector<NamedStar>> deepSkyObjects() {
  try {
    co_return co_await searchableDeepSkyObjects();
  } catch (...) {
    // A catalogue that cannot be read leaves the deep sky empty; the search goes on.
    platform::logLine("[sky-search] deep-sky catalogue not loaded: " +
                      platform::describeError(std::current_exception()));
  }
  co_return std::vector<NamedStar>{};
}

}  // namespace

std::vector<NamedStar> brightNamedStars() {
  std::vector<NamedStar> stars;
  for (const map::CatalogStar& star : planning::skySearchStarCandidates()) {
    stars.push_back(NamedStar{star.rightAscension * 15.0, star.declination, *star.name});
  }
  return stars;
}

QCoro::Task<std::vector<NamedStar>> searchableDeepSkyObjects() {
  const std::shared_ptr<const planning::DeepSkyCatalogue> catalogue = co_await planning::loadDeepSkyCatalogue();
  std::vector<NamedStar> objects;
  for (const common::DeepSkyObject& object : planning::skySearchDeepSkyCandidates(*catalogue)) {
    objects.push_back(NamedStar{object.raDeg, object.decDeg, planning::deepSkyPlainTitle(object)});
  }
  co_return objects;
}

QCoro::Task<std::vector<SkySearchResult>> searchSkyRegion(SkyRegionSearchRequest request) {
  const SkySampleLabels labels = skySampleLabels(common::FormatContext{request.locale});
  SkyRegionQuery query{
      .target = request.target,
      .framing = request.framing,
      .latitude = request.latitude,
      .longitude = request.longitude,
      .start = request.start,
      .span = request.span,
      .phaseAllowed = {},
      .selection = {},
      .fixedObjectsWholeSpan = request.fixedObjectsWholeSpan,
      .progress = request.progress,
  };
  if (request.target == SkySearchTarget::moon && request.moonPhases && !request.moonPhases->empty()) {
    query.phaseAllowed = [phases = *request.moonPhases](double angle) {
      return phases.contains(common::moonPhaseOf(angle));
    };
  }
  std::vector<NamedStar> bright;
  if (request.target == SkySearchTarget::sky) {
    co_await map::ensureSkyCatalogueLoaded();
    bright = brightNamedStars();
    const auto& kinds = request.kinds;
    query.selection.includePlanets = kinds.contains(SkySearchSkyKind::planets);
    query.selection.includeMilkyWayCore = kinds.contains(SkySearchSkyKind::milkyWay);
    if (kinds.contains(SkySearchSkyKind::stars)) query.selection.stars = bright;
    if (kinds.contains(SkySearchSkyKind::deepSky)) query.selection.deepSky = co_await deepSkyObjects();
  }
  const SkySampler sampler(labels, std::move(bright));
  SkyRegionSearch search(sampler, std::move(query));
  while (!search.runFor(kSliceBudget)) {
    co_await platform::delay(std::chrono::milliseconds(0));
  }
  co_return search.results();
}

}  // namespace orvane::home
