/*
 * Drives the constellations panel: it loads the star list, builds the constellation table from it,
 * and ranks that table for the current planning moment and place in frame(). The mutable state
 * sits in a shared block that the load co-owns and the planning listener only watches, so a load
 * may outlast the panel object. Events request a rebuild, and frame() then says what to lay out.
 * Loading and listening begin with start().
 */
#include "planning/deep_sky/constellations_tonight_panel_state.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/settings/ephemeris_settings.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "planning/deep_sky/constellation_selection.h"
#include "planning/deep_sky/sky_target_ranking_settings.h"
#include "platform/core/async.h"
#include "platform/core/listenable.h"
#include "platform/core/log.h"

namespace orvane::planning {

ConstellationPlanning currentConstellationPlanning() {
  if (!common::isHomeScreenStateCreated()) {
    return ConstellationPlanning{platform::toSelectedTimeZone(base::DateTime::now()), 0, 0};
  }
  return ConstellationPlanning{platform::toSelectedTimeZone(common::PlanningContext::instance().currentPlanningTime()),
                               common::currentLatitude(), common::currentLongitude()};
}

platform::ListenerHandle listenToPlanningMoment(std::function<void()> changed) {
  common::PlanningContext& context = common::PlanningContext::instance();
  return platform::listenToAll({&context.clock(), &context.place(), &common::LocationService::instance()},
                               std::move(changed));
}

ConstellationsPanelServices appConstellationsPanelServices() {
  ConstellationsPanelServices services;
  services.loadStars = []() -> QCoro::Task<std::vector<common::CatalogueStar>> {
    // A failure here passes through to load(), which catches it. Without stars after the wait, the
    // result is an empty list.
    co_await map::ensureSkyCatalogueLoaded();
    std::vector<common::CatalogueStar> stars;
    if (const auto loaded = map::loadedSkyStars()) {
      stars.reserve(loaded->size());
      for (const map::CatalogStar& star : *loaded) {
        stars.push_back({star.name, star.rightAscension, star.declination, star.magnitude});
      }
    }
    co_return stars;
  };
  services.planningReady = [] { return common::isHomeScreenStateCreated(); };
  services.planning = currentConstellationPlanning;
  services.ephemerisOpened = [] { return constellationWorkspaceActive(); };
  return services;
}

// Owned by the panel state and by a load still in progress. Once `disposed` is set,
// requestRebuild() does nothing, so the callback is not run for a panel that is gone.
struct ConstellationsTonightPanelState::Shared {
  ConstellationsPanelServices services;
  std::function<void()> rebuild;
  bool disposed = false;

  bool loadStarted = false;
  bool loaded = false;
  common::ConstellationTable constellations;
  bool showEmbedded = false;
  std::optional<std::string> expandedAbbreviation;
  platform::ListenerHandle planningListener;

  // An unset service counts as false. `planning` has no such fallback: it must be set whenever
  // planningReady() can return true, because frame() calls it directly.
  bool planningReady() const { return services.planningReady && services.planningReady(); }
  bool ephemerisOpened() const { return services.ephemerisOpened && services.ephemerisOpened(); }
  void requestRebuild() const {
    if (!disposed && rebuild) rebuild();
  }
};

ConstellationTarget constellationTargetOf(const RankedConstellation& row) {
  const common::ConstellationEntry& entry = row.entry;
  return {.abbreviation = entry.abbreviation,
          .name = entry.name,
          .raHours = entry.raHours,
          .declination = entry.declination,
          .magnitude = entry.magnitude,
          .bestTime = base::DateTime::fromMillisecondsSinceEpoch(row.ranking.best.timeMs, true)};
}

ConstellationsTonightPanelState::ConstellationsTonightPanelState(ConstellationsPanelServices services,
                                                                 std::function<void()> rebuild)
    : shared_(std::make_shared<Shared>()) {
  shared_->services = std::move(services);
  shared_->rebuild = std::move(rebuild);
}

ConstellationsTonightPanelState::~ConstellationsTonightPanelState() { dispose(); }

void ConstellationsTonightPanelState::start() {
  Shared& shared = *shared_;
  // Decided here and not on later selections, so tapping a row in the list does not switch the
  // open panel to the selected view.
  if (shared.ephemerisOpened() && currentConstellationSelection()) shared.showEmbedded = true;
  if (shared.planningReady()) {
    // The block owns this listener's handle, so a strong pointer here would make the block keep
    // itself alive until the handle is dropped.
    shared.planningListener = listenToPlanningMoment([weak = std::weak_ptr<Shared>(shared_)] {
      if (const auto alive = weak.lock()) alive->requestRebuild();
    });
  }
  if (!shared.loadStarted) {
    // Set before the task is created: a QCoro task runs at once up to its first suspension, so
    // load() may already request a rebuild on the next line.
    shared.loadStarted = true;
    platform::runDetached(load(shared_));
  }
}

void ConstellationsTonightPanelState::dispose() {
  // A running load still finishes on its own reference, but its rebuild request is then ignored.
  // The destructor calls this again after an explicit dispose(), with no further effect.
  shared_->disposed = true;
  shared_->planningListener = {};
}

// Static, with the pointer taken by value, so the coroutine frame itself keeps the state alive
// across the wait even if the panel is destroyed meanwhile.
QCoro::Task<> ConstellationsTonightPanelState::load(std::shared_ptr<Shared> shared) {
  std::vector<common::CatalogueStar> stars;
  try {
    if (!shared->services.loadStars) throw std::runtime_error("no bright-star list source");
    stars = co_await shared->services.loadStars();
  } catch (const std::exception& error) {
    // The wait still completes: the panel keeps an empty table for its life.
    platform::logLine(std::string("[deep_sky] the constellations panel has no bright-star list: ") + error.what());
  }
  shared->constellations = common::buildConstellationTable(stars);
  // Set only after the table is in place, so frame() does not rank an unfinished one.
  shared->loaded = true;
  shared->requestRebuild();
}

ConstellationsPanelFrame ConstellationsTonightPanelState::frame() {
  Shared& shared = *shared_;
  ConstellationsPanelFrame frame;
  // Checked first because this view needs neither the star list nor a planning context. It reads
  // the notifier directly, so turning the shown flag off after start() does not bring the list
  // back; an empty notifier does.
  if (shared.showEmbedded && shared.ephemerisOpened()) {
    if (std::optional<ConstellationTarget> selected = selectedConstellation().value()) {
      frame.content = ConstellationsPanelFrame::Content::selected;
      frame.selected = std::move(selected);
      return frame;
    }
  }
  if (!shared.loaded) return frame;
  if (!shared.planningReady()) {
    frame.content = ConstellationsPanelFrame::Content::noPlanning;
    return frame;
  }
  frame.content = ConstellationsPanelFrame::Content::list;
  const ConstellationPlanning planning = shared.services.planning();
  frame.planningTimeMs = planning.time.millisecondsSinceEpoch();
  frame.latitude = planning.latitude;
  frame.longitude = planning.longitude;
  frame.window = computeNightWindow(planning.time, planning.latitude, planning.longitude,
                                    common::ephemerisSetting("nightSunAltitude"));
  // Without a night window the content is still the list, only with no rows.
  if (frame.window) {
    frame.rows = rankConstellationsTonight(shared.constellations, *frame.window, planning.latitude, planning.longitude,
                                           currentSkyTargetRankingSettings());
  }
  frame.moonIlluminatedFraction =
      astro::computeIllumination(astro::Body::Moon,
                                 astro::astroTimeFromEpochMillis(planning.time.millisecondsSinceEpoch()))
          .phaseFraction;
  return frame;
}

void ConstellationsTonightPanelState::toggleConstellationRow(const std::string& abbreviation) {
  std::optional<std::string>& expanded = shared_->expandedAbbreviation;
  // An empty optional never equals a string, so the first tap expands. Holding one abbreviation
  // means that expanding a row collapses the previous one.
  if (expanded == abbreviation) {
    expanded.reset();
  } else {
    expanded = abbreviation;
  }
  shared_->requestRebuild();
}

const std::optional<std::string>& ConstellationsTonightPanelState::expandedAbbreviation() const {
  return shared_->expandedAbbreviation;
}

void ConstellationsTonightPanelState::useConstellationTarget(const ConstellationTarget& target) const {
  // The two steps have separate conditions, so a tap may do either, both or neither. The time
  // moves first, so the selection is announced after the move to the target's best moment.
  if (shared_->planningReady()) common::setPlanningTime(target.bestTime, true);
  if (shared_->ephemerisOpened()) selectConstellation(target);
}

bool ConstellationsTonightPanelState::showEmbedded() const { return shared_->showEmbedded; }

const common::ConstellationTable& ConstellationsTonightPanelState::constellations() const {
  return shared_->constellations;
}

}  // namespace orvane::planning
