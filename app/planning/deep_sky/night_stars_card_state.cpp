/*
 * Supplies the content of a card that ranks the stars of the planned night. start() restores the
 * magnitude filter, listens to the planning moment and launches the catalogue wait; these events
 * and the user's picks end in a rebuild request, and the card then asks frame() what to show.
 * frame() caches nothing and derives the window, rows and Moon from the current planning moment
 * and settings. The catalogue wait shares ownership of the state and may end after the card is
 * gone, when the disposed flag silences its rebuild.
 */
#include "planning/deep_sky/night_stars_card_state.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/illumination.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/settings/ephemeris_settings.h"
#include "common/settings/preference_readers.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "planning/deep_sky/sky_target_ranking_settings.h"
#include "planning/deep_sky/star_selection.h"
#include "planning/deep_sky/stars_at_epoch.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::planning {

namespace {

constexpr const char* kFaintestMagnitudePreference = "stars.faintest_mag";

}  // namespace

NightStarsCardServices appNightStarsCardServices() {
  NightStarsCardServices services;
  services.catalogueReady = []() -> QCoro::Task<> { co_await map::ensureSkyCatalogueLoaded(); };
  services.starsAt = [](const base::DateTime& epoch) {
    std::vector<NightStarCandidate> stars;
    // Without a list the result is an empty vector, which frame() turns into a list without rows.
    if (const auto list = starsAtEpoch(epoch)) {
      stars.reserve(list->size());
      for (const map::CatalogStar& star : *list) {
        stars.push_back({star.name, star.rightAscension, star.declination, star.magnitude, star.colourIndex});
      }
    }
    return stars;
  };
  services.planningReady = [] { return common::isHomeScreenStateCreated(); };
  services.planning = currentConstellationPlanning;
  services.ephemerisOpened = [] { return starWorkspaceActive(); };
  services.readFaintestMagnitude = [] {
    return common::readPreferenceDouble(platform::Preferences::instance(), kFaintestMagnitudePreference);
  };
  services.storeFaintestMagnitude = [](double magnitude) {
    platform::Preferences::instance().setDouble(kFaintestMagnitudePreference, magnitude);
  };
  return services;
}

struct NightStarsCardState::Shared {
  NightStarsCardServices services;
  std::function<void()> rebuild;
  bool disposed = false;

  // Keeps a repeated start() from launching a second wait.
  bool waitStarted = false;
  // Means that the wait is over, not that the catalogue loaded.
  bool catalogueDone = false;
  double faintestMagnitude = kDefaultFaintestMagnitude;
  bool showEmbedded = false;
  std::optional<std::string> expandedStarName;
  platform::ListenerHandle planningListener;

  // A service left empty counts as "no", here and in ephemerisOpened().
  bool planningReady() const { return services.planningReady && services.planningReady(); }
  bool ephemerisOpened() const { return services.ephemerisOpened && services.ephemerisOpened(); }
  void requestRebuild() const {
    if (!disposed && rebuild) rebuild();
  }
};

// The embedded time is the ranking's best moment, which useStar() later makes the planning time.
EmbeddedStar embeddedStarOf(const RankedNightStar& ranked) {
  return {.name = ranked.name,
          .raHours = ranked.star.raHours,
          .decDeg = ranked.star.decDeg,
          .magnitude = ranked.star.magnitude,
          .bv = ranked.star.bv,
          .time = base::DateTime::fromMillisecondsSinceEpoch(ranked.ranking.best.timeMs, true)};
}

// The default of 2.0 is among these, so a card without a stored value starts on an offered one.
std::vector<double> faintestStarMagnitudeOptions() { return {2.0, 3.0, 4.0}; }

NightStarsCardState::NightStarsCardState(NightStarsCardServices services, std::function<void()> rebuild)
    : shared_(std::make_shared<Shared>()) {
  shared_->services = std::move(services);
  shared_->rebuild = std::move(rebuild);
}

NightStarsCardState::~NightStarsCardState() { dispose(); }

void NightStarsCardState::start() {
  Shared& shared = *shared_;
  if (shared.services.readFaintestMagnitude) {
    // A stored value is clamped before use; with none stored the default stays.
    if (const std::optional<double> stored = shared.services.readFaintestMagnitude()) {
      shared.faintestMagnitude = clampedFaintestStarMagnitude(stored);
    }
  }
  // Decided only here: a star embedded later by useStar() does not switch a card that is already
  // showing its list.
  if (shared.ephemerisOpened() && currentEmbeddedStar()) shared.showEmbedded = true;
  if (shared.planningReady()) {
    // Held weakly because the listener's handle lives in Shared itself; a strong pointer could
    // make the state keep itself alive.
    shared.planningListener = listenToPlanningMoment([weak = std::weak_ptr<Shared>(shared_)] {
      if (const auto alive = weak.lock()) alive->requestRebuild();
    });
  }
  if (!shared.waitStarted) {
    shared.waitStarted = true;
    platform::runDetached(waitForCatalogue(shared_));
  }
}

void NightStarsCardState::dispose() {
  shared_->disposed = true;
  shared_->planningListener = {};
}

QCoro::Task<> NightStarsCardState::waitForCatalogue(std::shared_ptr<Shared> shared) {
  try {
    // Thrown inside the try so that a missing source ends the same way as a failed load.
    if (!shared->services.catalogueReady) throw std::runtime_error("no sky catalogue source");
    co_await shared->services.catalogueReady();
  } catch (const std::exception& error) {
    // The wait still completes: the card lists no stars for its life.
    platform::logLine(std::string("[deep_sky] the stars card has no sky catalogue: ") + error.what());
  }
  // Set before the rebuild request, so that the frame built in response no longer answers loading.
  shared->catalogueDone = true;
  shared->requestRebuild();
}

// The checks run from the least demanding content to the most: an embedded star needs neither
// catalogue nor planning context, while the list needs both.
NightStarsCardFrame NightStarsCardState::frame() {
  Shared& shared = *shared_;
  NightStarsCardFrame frame;
  if (shared.showEmbedded && shared.ephemerisOpened()) {
    // Asked again on every build, because the star found at start() may no longer be there; the
    // card then falls through to its other contents.
    if (std::optional<EmbeddedStar> star = currentEmbeddedStar()) {
      frame.content = NightStarsCardFrame::Content::embedded;
      frame.embedded = std::move(star);
      return frame;
    }
  }
  // A new frame already has loading as its content.
  if (!shared.catalogueDone) return frame;
  if (!shared.planningReady()) {
    frame.content = NightStarsCardFrame::Content::noPlanning;
    return frame;
  }
  frame.content = NightStarsCardFrame::Content::list;
  // Called without a check, so services whose planningReady says yes must supply planning as well.
  const ConstellationPlanning planning = shared.services.planning();
  frame.planningTimeMs = planning.time.millisecondsSinceEpoch();
  frame.latitude = planning.latitude;
  frame.longitude = planning.longitude;
  frame.window = computeNightWindow(planning.time, planning.latitude, planning.longitude,
                                    common::ephemerisSetting("nightSunAltitude"));
  // Without a dark window there is no night to rank in, and the rows stay empty.
  if (frame.window && shared.services.starsAt) {
    // Star positions are taken once, for the night's start, and serve the whole window.
    const std::vector<NightStarCandidate> stars =
        shared.services.starsAt(base::DateTime::fromMillisecondsSinceEpoch(frame.window->nightStartMs, true));
    frame.rows = rankStarsTonight(stars, shared.faintestMagnitude, *frame.window, planning.latitude,
                                  planning.longitude, currentSkyTargetRankingSettings());
  }
  // Stands outside the window check, so a night without darkness still reports the Moon.
  frame.moonIlluminatedFraction =
      astro::computeIllumination(astro::Body::Moon,
                                 astro::astroTimeFromEpochMillis(planning.time.millisecondsSinceEpoch()))
          .phaseFraction;
  return frame;
}

double NightStarsCardState::faintestMagnitude() const { return shared_->faintestMagnitude; }

// The value is kept and stored as given; clamping happens only when a later start() reads it back.
void NightStarsCardState::chooseFaintestMagnitude(double magnitude) {
  shared_->faintestMagnitude = magnitude;
  if (shared_->services.storeFaintestMagnitude) shared_->services.storeFaintestMagnitude(magnitude);
  shared_->requestRebuild();
}

void NightStarsCardState::toggleStarRow(const std::string& name) {
  std::optional<std::string>& expanded = shared_->expandedStarName;
  // With nothing expanded the optional equals no name, so the first tap expands. With one row
  // open, a tap on another replaces the name, which closes the first.
  if (expanded == name) {
    expanded.reset();
  } else {
    expanded = name;
  }
  shared_->requestRebuild();
}

const std::optional<std::string>& NightStarsCardState::expandedStarName() const { return shared_->expandedStarName; }

// The two steps have separate conditions: without a planning context the star can still be
// embedded, and before the ephemeris page has started only the time moves.
void NightStarsCardState::useStar(const EmbeddedStar& star) const {
  if (shared_->planningReady()) common::setPlanningTime(star.time, true);
  if (shared_->ephemerisOpened()) embedStar(star);
}

bool NightStarsCardState::showEmbedded() const { return shared_->showEmbedded; }

}  // namespace orvane::planning
