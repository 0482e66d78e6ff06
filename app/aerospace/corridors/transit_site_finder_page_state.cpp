/*
 * Holds the finder page's search state and decides whether a search in flight still counts.
 * Changes of account, controller and camera pin arrive through listeners; losing staff rights,
 * another site result or another search centre leads to a reset, which moves the generation on,
 * cancels the worker and rebuilds a shown page. Code that resumes after waiting compares the
 * generation it began with before it writes. The JSON conversion of a chosen spot stands apart
 * from this state.
 */
#include "aerospace/corridors/transit_site_finder_page_state.h"

#include <cmath>

#include "aerospace/corridors/corridor_site_analysis_run.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::aerospace {

namespace {

// Throws std::invalid_argument for a missing, non-numeric or non-finite value, which
// transitSpotFromJson turns into none. Integers pass: 120 is read as 120.0.
double numberAt(const nlohmann::json& value, const char* key) {
  const auto found = value.find(key);
  if (found == value.end() || !found->is_number()) throw std::invalid_argument(std::string("no number ") + key);
  const double number = found->get<double>();
  if (!std::isfinite(number)) throw std::invalid_argument(std::string("a non-finite ") + key);
  return number;
}

}  // namespace

nlohmann::json transitSpotToJson(const TransitSpot& spot) {
  return {{"latitude", spot.site.latitude},
          {"longitude", spot.site.longitude},
          {"height", spot.site.height},
          {"start", spot.start.toUtc().toIso8601String()}};
}

// A missing or unreadable start gives none silently, while a bad coordinate or height goes through
// the exception and is logged.
std::optional<TransitSpot> transitSpotFromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  try {
    const auto start = value.find("start");
    if (start == value.end() || !start->is_string()) return std::nullopt;
    const auto instant = base::DateTime::tryParse(start->get<std::string>());
    if (!instant) return std::nullopt;
    GroundSite site;
    site.latitude = numberAt(value, "latitude");
    site.longitude = numberAt(value, "longitude");
    site.height = numberAt(value, "height");
    return TransitSpot{site, instant->toUtc()};
  } catch (const std::invalid_argument& error) {
    platform::logLine(std::string("[corridors] a shooting spot that cannot be read: ") + error.what());
    return std::nullopt;
  }
}

TransitSiteFinderPageState::TransitSiteFinderPageState(TransitSiteFinderSources sources_, base::CalendarDate date_)
    : sources(std::move(sources_)), date(date_) {}

TransitSiteFinderPageState::~TransitSiteFinderPageState() = default;

void TransitSiteFinderPageState::rebuild() const {
  if (onRebuild) onRebuild();
}

// The cameraPin source may be left unset, but storedObserver and groundElevationM must be set
// where they are reached, because calling an empty std::function throws.
std::optional<GroundSite> TransitSiteFinderPageState::currentSiteSearchAnchor() const {
  std::optional<common::GeoPoint> point = sources.cameraPin ? sources.cameraPin() : std::nullopt;
  if (!point) point = sources.storedObserver();
  if (!point) return std::nullopt;
  return GroundSite{point->latitude, point->longitude, sources.groundElevationM()};
}

void TransitSiteFinderPageState::initSiteFinderPage() {
  shown = true;
  accountListener_ = sources.listenToAccount([this] { onSiteFinderAccountChanged(); });
  controllerListener_ = sources.listenToController([this] { onSiteFinderControllerChanged(); });
  pinListener_ = sources.listenToCameraPin([this] { resetTransitSiteResults(); });
}

void TransitSiteFinderPageState::disposeSiteFinderPage() {
  cancelTransitSiteSearch();
  shown = false;
  accountListener_ = {};
  controllerListener_ = {};
  pinListener_ = {};
}

void TransitSiteFinderPageState::cancelTransitSiteSearch() {
  // Moved on before the worker is cancelled, so that the resumed run compares its old number, say
  // 4 against 5, and finds itself out of date.
  ++generation;
  // Taken out first: cancelling resumes the run that waits on the handle.
  if (const auto handle = std::exchange(workerHandle, nullptr)) cancelCorridorSiteWorker(*handle);
  busy = false;
  checkingElevations = false;
}

void TransitSiteFinderPageState::resetTransitSiteResults() {
  cancelTransitSiteSearch();
  searchedSite.reset();
  anchor.reset();
  // A page that is not shown keeps its last result and failure and is not told to rebuild.
  if (!shown) return;
  result.reset();
  failed = false;
  rebuild();
}

// The site is compared by pointer, so a new result object ends the search even if its contents are
// equal. The anchor is compared with the centre as it would be chosen now, so a changed centre
// ends it too.
bool TransitSiteFinderPageState::isSiteSearchStillCurrent(
    std::int64_t searchGeneration, const std::shared_ptr<const CorridorSiteResult>& site) const {
  return shown && searchGeneration == generation && sources.staffToolsEnabled() && sources.siteResult() == site &&
         anchor == currentSiteSearchAnchor();
}

// Uses members after its wait, so the page state must stay alive until the task ends.
QCoro::Task<GroundSite> TransitSiteFinderPageState::lookupCandidateElevation(
    GroundSite candidate, std::int64_t searchGeneration, std::shared_ptr<const CorridorSiteResult> site) {
  std::optional<double> elevation;
  try {
    // An exception here leaves the elevation empty, so it takes the same fallback below as an
    // unknown or non-finite height.
    elevation = co_await platform::withTimeout(sources.lookupGroundElevation(candidate.latitude, candidate.longitude),
                                               sources.elevationLimit);
  } catch (const std::exception& error) {
    platform::logLine("[corridors] no ground elevation for a candidate site: " + std::string(error.what()));
  }
  if (elevation && std::isfinite(*elevation)) {
    co_return GroundSite{candidate.latitude, candidate.longitude, *elevation};
  }
  // The set belongs to the page, not to one run, so a late lookup of a replaced search must not
  // add its mark. The returned candidate keeps the same coordinates, which lets the mark be
  // matched to it.
  if (isSiteSearchStillCurrent(searchGeneration, site)) {
    approximateElevationSites.insert({candidate.latitude, candidate.longitude});
  }
  co_return candidate;
}

void TransitSiteFinderPageState::onSiteFinderAccountChanged() {
  if (!sources.staffToolsEnabled()) {
    // The cache outlives the page, so it is emptied here separately from the page's own results.
    corridorSiteAnalysisCache().clear();
    resetTransitSiteResults();
  }
  // Staff rights decide whether the page shows anything at all.
  if (shown) rebuild();
}

void TransitSiteFinderPageState::onSiteFinderControllerChanged() {
  // Before a search both searchedSite and anchor are empty, so neither branch resets anything and
  // only the rebuild below happens.
  if (searchedSite && searchedSite != sources.siteResult()) {
    resetTransitSiteResults();
  } else if (anchor && anchor != currentSiteSearchAnchor()) {
    resetTransitSiteResults();
  }
  // A site result that arrived or went changes what the page offers.
  if (shown) rebuild();
}

}  // namespace orvane::aerospace
