/*
 * Holds the state of the aircraft corridor layer and takes it through three stages: a refresh
 * fetches the site analysis for an observer, a recompute merges its corridors and keeps those
 * worth showing, and a publish draws them. The stages are coroutines that overlap, so refresh and
 * recompute remember a generation number and drop their results if it moved on while they waited.
 * A pin on the map replaces the stored observer for the recompute, not for the fetch. Preferences
 * carry the observer, ground elevation, bands and pending request from one run to the next.
 */
#include "aerospace/corridors/aircraft_corridor_controller.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <cmath>
#include <utility>

#include "aerospace/corridors/aircraft_corridor_bands.h"
#include "aerospace/corridors/aircraft_corridor_drawing.h"
#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_region_key.h"
#include "aerospace/corridors/core/corridor_request_error.h"
#include "aerospace/corridors/core/corridor_request_schedule.h"
#include "aerospace/corridors/core/corridor_site_analysis.h"
#include "aerospace/corridors/corridor_analysis_client.h"
#include "common/backend/signed_in_user.h"
#include "common/format/value_readers.h"
#include "geodata/elevation/elevation_grids.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_model_changes.h"
#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "platform/core/preferences.h"
#include "platform/services/app_lifecycle.h"

namespace orvane::aerospace {
namespace {

constexpr std::array<CorridorAltitudeBand, 4> kFourBands{CorridorAltitudeBand::nearGround,
                                                         CorridorAltitudeBand::lowerAirspace,
                                                         CorridorAltitudeBand::upperAirspace,
                                                         CorridorAltitudeBand::cruise};
// A refresh this close to the stored observer keeps its known ground elevation.
constexpr double kKeepGroundWithinKm = 0.05;
// Consecutive highlighted sections farther apart than this do not make a
// corridor worth showing.
constexpr double kKeptSectionSpanKm = 8;

platform::Preferences& prefs() { return platform::Preferences::instance(); }

// The shortest text that reads back as the same number.
std::string numberText(double value) {
  char buffer[64];
  // 64 characters are ample for the shortest form of a double. The text is not null-terminated, so
  // its end comes from the returned pointer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<std::string> signedInUserId() {
  const auto user = common::signedInUser();
  // An empty id counts as signed out; otherwise the next request time would be stored under the
  // bare key prefix.
  if (!user || user->objectId.empty()) return std::nullopt;
  return user->objectId;
}

// Some effective path holds two consecutive highlighted sections at most
// 8 km (and more than 0 km) apart.
bool worthShowing(const CorridorResult& light, const CorridorHighlightFlags& flags) {
  const auto paths = corridorEffectivePaths(light);
  for (std::size_t p = 0; p < paths.size() && p < flags.size(); ++p) {
    const auto& sections = paths[p];
    // The flags run parallel to the sections, and the second bound guards against a shorter flag
    // list.
    for (std::size_t i = 1; i < sections.size() && i < flags[p].size(); ++i) {
      if (!flags[p][i - 1] || !flags[p][i]) continue;
      const double d = corridorDistanceKm(sections[i - 1].latitude, sections[i - 1].longitude, sections[i].latitude,
                                          sections[i].longitude);
      // Two highlighted neighbours 5 km apart are enough for the whole corridor. At 12 km the pair
      // does not count, nor at 0 km, where both sections are the same point.
      if (d > 0 && d <= kKeptSectionSpanKm) return true;
    }
  }
  return false;
}

// No value, NaN and infinity all count as an unknown elevation.
bool isFinite(const std::optional<double>& value) { return value && std::isfinite(*value); }

}  // namespace

AircraftCorridorController& AircraftCorridorController::instance() {
  // Allocated once and not deleted, so that no destructor touches timers or listeners at exit,
  // when the objects they rely on may be gone.
  static AircraftCorridorController* controller = new AircraftCorridorController({
      .staffToolsEnabled = [] { return common::isStaffUser(); },
      .createAnalysisClient = [] { return std::make_shared<CorridorAnalysisClient>(); },
      .lookupGroundElevation = [](double latitude,
                                  double longitude) { return geodata::lookupGroundElevation(latitude, longitude); },
      .now = [] { return base::DateTime::now(); },
  });
  return *controller;
}

// The displayed list starts as an empty vector and not as a null pointer, because the other
// methods dereference it without a check.
AircraftCorridorController::AircraftCorridorController(CorridorControllerDependencies dependencies)
    : dependencies_(std::move(dependencies)),
      visibleBands_(kFourBands.begin(), kFourBands.end()),
      displayedCorridors_(std::make_shared<const std::vector<CorridorResultRef>>()) {}

AircraftCorridorController::~AircraftCorridorController() = default;

platform::ListenerHandle AircraftCorridorController::addListener(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

void AircraftCorridorController::notify() { listeners_.notify(); }

bool AircraftCorridorController::staffToolsEnabled() const {
  // Without a predicate the staff tools count as disabled.
  return dependencies_.staffToolsEnabled && dependencies_.staffToolsEnabled();
}

// Tests membership only, so the order in which the bands were switched on does not matter.
bool AircraftCorridorController::corridorAllBandsVisible() const {
  return std::all_of(kFourBands.begin(), kFourBands.end(), [this](CorridorAltitudeBand band) {
    return std::find(visibleBands_.begin(), visibleBands_.end(), band) != visibleBands_.end();
  });
}

// Corridors are looked up by object identity, so an equal corridor from another merge is not
// found. The returned pointer is good only until the next recompute replaces the map.
const CorridorHighlightFlags* AircraftCorridorController::highlightFlagsOf(const CorridorResultRef& corridor) const {
  const auto found = highlightFlags_.find(corridor);
  return found == highlightFlags_.end() ? nullptr : &found->second;
}

void AircraftCorridorController::replaceVisibleBands(std::vector<CorridorAltitudeBand> bands) {
  // The value `any` stands for the chip that switches the others and must not enter the set of
  // shown bands.
  std::erase(bands, CorridorAltitudeBand::any);
  visibleBands_ = std::move(bands);
  bandFlag_ = false;
  // The bands affect only the drawing, so a publish is enough and the corridors are not merged
  // again.
  requestCorridorPublish();
  notify();
}

void AircraftCorridorController::resetForTesting() {
  // The generations are raised and not set back to zero: a coroutine still waiting from before the
  // reset must find a different number and drop its result.
  ++refreshGeneration_;
  ++analysisGeneration_;
  ++publishGeneration_;
  pollTimer_.reset();
  pinDebounce_.reset();
  if (analysisClient_) closeCorridorAnalysisClient(*analysisClient_);
  analysisClient_.reset();
  pinListener_.remove();
  cameraListener_.remove();
  mapViews_.clear();
  markerTapCallbacks_.clear();
  enabled_ = refreshing_ = polling_ = false;
  status_.reset();
  observer_.reset();
  groundElevationM_ = 0;
  groundElevationKnown_ = false;
  nextRequestAt_.reset();
  visibleBands_.assign(kFourBands.begin(), kFourBands.end());
  selectedIndex_ = -1;
  siteResult_.reset();
  displayedCorridors_ = std::make_shared<const std::vector<CorridorResultRef>>();
  analysisCompleted_ = false;
  pendingRegionKey_.reset();
  pendingRevision_.reset();
  analysedObserver_.reset();
  analysedGroundElevationM_ = 0;
  highlightFlags_.clear();
  openViewCount_ = 0;
  mergedCache_.clear();
  lightCorridorCache_.clear();
  settingsLoaded_ = false;
  rotorcraftSetting_ = bandFlag_ = false;
  keyFactor_ = 1.0;
  publisher = {};
}

// ---- Settings

QCoro::Task<> AircraftCorridorController::ensureCorridorSettingsLoaded() {
  // The store reads synchronously, so the one load runs in the first call.
  if (!settingsLoaded_) {
    // Set before loading, because loading notifies the listeners, and one that asks for the
    // settings again must not start a second load.
    settingsLoaded_ = true;
    loadCorridorSettings();
  }
  co_return;
}

void AircraftCorridorController::loadCorridorSettings() {
  // The layer starts switched off. A stored value is removed without being read.
  enabled_ = false;
  prefs().remove(kCorridorEnabledKey);
  keyFactor_ = 1.0;
  rotorcraftSetting_ = prefs().getBool(kCorridorRotorcraftKey).value_or(false);
  bandFlag_ = false;
  // The next request time is kept per user, so without a signed-in user there is none to read.
  if (const auto user = signedInUserId()) {
    nextRequestAt_ =
        common::tryParseDateTime(prefs().getString(kCorridorNextRequestKeyPrefix + *user).value_or(std::string()));
  }
  // A missing preference keeps all four bands, whereas a stored empty list hides them all. Walking
  // the fixed bands and not the names drops unknown names and duplicates and restores declaration
  // order.
  if (const auto names = prefs().getStringList(kCorridorVisibleBandsKey)) {
    visibleBands_.clear();
    for (CorridorAltitudeBand band : kFourBands) {
      if (std::find(names->begin(), names->end(), corridorBandName(band)) != names->end()) {
        visibleBands_.push_back(band);
      }
    }
  }
  const auto latitude = prefs().getDouble(kCorridorObserverLatKey);
  const auto longitude = prefs().getDouble(kCorridorObserverLonKey);
  // One coordinate alone is no position, so both must be stored.
  if (latitude && longitude) observer_ = common::GeoPoint{*latitude, *longitude};
  groundElevationM_ = prefs().getDouble(kCorridorGroundKey).value_or(0);
  groundElevationKnown_ = prefs().getBool(kCorridorGroundKnownKey).value_or(false);
  pendingRegionKey_ = prefs().getString(kCorridorPendingKeyKey);
  pendingRevision_ = prefs().getString(kCorridorPendingRevisionKey);
  // A request left pending by an earlier run shows as pending at once, provided that the restored
  // observer still lies in its region. Observer and region key must be read before this test.
  if (pendingRequestMatchesObserver()) status_ = kCorridorStatusPending;
  notify();
}

void AircraftCorridorController::persistPendingCorridorRequest() {
  // The revision means nothing without its region key, so both go together.
  if (!pendingRegionKey_) {
    prefs().remove(kCorridorPendingKeyKey);
    prefs().remove(kCorridorPendingRevisionKey);
    return;
  }
  prefs().setString(kCorridorPendingKeyKey, *pendingRegionKey_);
  if (pendingRevision_) {
    prefs().setString(kCorridorPendingRevisionKey, *pendingRevision_);
  } else {
    // Removes the revision of an earlier request, which would otherwise be read back with the new
    // region key.
    prefs().remove(kCorridorPendingRevisionKey);
  }
}

// Compares region keys and not coordinates, so an observer that moved within the same region still
// matches its pending request.
bool AircraftCorridorController::pendingRequestMatchesObserver() const {
  return observer_ && pendingRegionKey_ &&
         *pendingRegionKey_ == corridorRegionKey(kCorridorAnalysisDays, observer_->latitude, observer_->longitude);
}

std::optional<common::GeoPoint> AircraftCorridorController::effectiveCorridorObserver() const {
  // A placed pin wins over the stored observer, which stays untouched and counts again once the
  // pin is gone.
  if (const auto& pin = map::homeMapCameraState().cameraPinPoint.value()) return pin;
  return observer_;
}

// ---- Refresh

QCoro::Task<> AircraftCorridorController::refreshCorridors(CorridorRefreshFlags flags) {
  if (!staffToolsEnabled()) co_return;
  co_await ensureCorridorSettingsLoaded();
  // Tested again after the wait, during which the staff state may have changed or another refresh
  // begun.
  if (!staffToolsEnabled() || refreshing_) co_return;
  // Only computed here; runCorridorRefresh makes it current once it has a point. With the counter
  // at 4 this run is 5, and its timeout acts only while 5 is still current.
  const std::int64_t generation = refreshGeneration_ + 1;
  const CorridorControllerTimings& timings = dependencies_.timings;
  const auto limit = flags.force || flags.userRequest ? timings.userRefreshLimit : timings.refreshLimit;
  try {
    co_await platform::withTimeout(runCorridorRefresh(flags, generation), limit);
  } catch (const platform::TimeoutError&) {
    onCorridorRefreshTimeout(generation);
  }
}

void AircraftCorridorController::onCorridorRefreshTimeout(std::int64_t generation) {
  // The run was already replaced or cancelled, and its timeout must not disturb the newer state.
  if (refreshGeneration_ != generation) return;
  // Retires the run, so that it drops its result should it resume after the limit.
  ++refreshGeneration_;
  // The client is taken out here but closed only after the state is settled, so whatever the
  // closing sets off finds the refresh already ended.
  const std::shared_ptr<CorridorAnalysisClient> client = std::exchange(analysisClient_, nullptr);
  refreshing_ = false;
  // A request still pending for this region tells the user more than a timeout, so it goes first.
  status_ = pendingRequestMatchesObserver() ? kCorridorStatusPending : kCorridorStatusTimeout;
  notify();
  if (client) closeCorridorAnalysisClient(*client);
  requestCorridorPublish();
}

void AircraftCorridorController::replaceAnalysisClient(std::shared_ptr<CorridorAnalysisClient> client) {
  // The client of a superseded run is closed here, so the member refers to one client at a time.
  if (analysisClient_) closeCorridorAnalysisClient(*analysisClient_);
  analysisClient_ = std::move(client);
}

QCoro::Task<> AircraftCorridorController::runCorridorRefresh(CorridorRefreshFlags flags, std::int64_t generation) {
  const bool asked = flags.force || flags.userRequest;
  // A refresh the user asked for moves to the centre of the map. An automatic one stays at the
  // stored observer and uses the map only when there is none yet.
  const std::optional<common::GeoPoint> point =
      asked || !observer_ ? map::homeMapCamera().currentCameraTarget() : observer_;
  // Ends before the generation is raised, so corridors already held stay as they are and only the
  // status changes.
  if (!point) {
    status_ = kCorridorStatusLocation;
    notify();
    co_return;
  }
  // From here on an earlier refresh is stale and gives up at its next check.
  refreshGeneration_ = generation;
  const std::shared_ptr<CorridorAnalysisClient> client =
      dependencies_.createAnalysisClient ? dependencies_.createAnalysisClient() : nullptr;
  replaceAnalysisClient(client);
  // Must be worked out before observer_ is overwritten below. The limit of 0.05 km is 50 m: a
  // point 30 m from the old observer keeps the known elevation, one 80 m away is looked up again.
  const bool keepGround =
      groundElevationKnown_ && observer_ &&
      corridorDistanceKm(point->latitude, point->longitude, observer_->latitude, observer_->longitude) <
          kKeepGroundWithinKm;
  const double keptGround = groundElevationM_;

  observer_ = point;
  selectedIndex_ = -1;
  refreshing_ = true;
  // Reads the observer assigned just above, so the order of these lines matters.
  status_ = pendingRequestMatchesObserver() ? std::optional<std::string>(kCorridorStatusPending) : std::nullopt;
  analysisCompleted_ = false;
  notify();
  requestCorridorPublish();
  prefs().setDouble(kCorridorObserverLatKey, point->latitude);
  prefs().setDouble(kCorridorObserverLonKey, point->longitude);

  std::exception_ptr failure;
  // The listeners notified above may have switched the layer off, which retires this run.
  if (refreshGeneration_ == generation) {
    // A site that covers the new point stays on the map while the refresh runs. Otherwise its
    // corridors belong to another area and are taken down at once.
    const bool covered = siteResult_ && corridorSiteCovers(*siteResult_, point->latitude, point->longitude);
    if (!covered) {
      siteResult_.reset();
      displayedCorridors_ = std::make_shared<const std::vector<CorridorResultRef>>();
      requestCorridorPublish();
    }
    try {
      std::shared_ptr<const CorridorSiteResult> site = siteResult_;
      // With a covering site and neither flag set nothing is fetched, and only the elevation and
      // the displayed corridors are renewed.
      if (flags.force || flags.reload || !covered) {
        if (!client) throw std::runtime_error("no corridor analysis client is configured");
        const bool matches = pendingRequestMatchesObserver();
        // The stored revision is sent only for its own region, and a forced refresh sends none.
        const std::optional<std::string> pendingRevision =
            flags.force ? std::nullopt : (matches ? pendingRevision_ : std::nullopt);
        // The second argument is true only when the user asked and no request is pending for this
        // region. The poll passes false.
        CorridorSiteResult fetched = co_await fetchCorridorAnalysis(*client, asked && !matches, point->latitude,
                                                                    point->longitude, {flags.force, pendingRevision});
        site = std::make_shared<const CorridorSiteResult>(std::move(fetched));
      }
      // Each wait may have let another run take over, so the generation is tested again before
      // shared state is written.
      if (refreshGeneration_ == generation) {
        std::optional<double> ground;
        if (keepGround) {
          ground = keptGround;
        } else if (dependencies_.lookupGroundElevation) {
          // A failed or slow lookup does not fail the refresh; the elevation just stays unknown.
          try {
            ground = co_await platform::withTimeout(
                dependencies_.lookupGroundElevation(point->latitude, point->longitude),
                dependencies_.timings.refreshGroundLookupLimit);
          } catch (const std::exception& error) {
            platform::logLine(std::string("[aircraft corridors] Ground elevation lookup failed: ") + error.what());
          }
        }
        if (refreshGeneration_ == generation) {
          groundElevationKnown_ = isFinite(ground);
          // An unknown elevation is held as 0 together with a false flag, so that a real 0 m can
          // be told apart from it.
          groundElevationM_ = groundElevationKnown_ ? *ground : 0;
          prefs().setDouble(kCorridorGroundKey, groundElevationM_);
          prefs().setBool(kCorridorGroundKnownKey, groundElevationKnown_);
        }
      }
      if (refreshGeneration_ == generation) {
        holdSite(site);
        // A forced or reloading refresh has fetched above, so its answer settles the pending
        // request.
        if (pendingRequestMatchesObserver() && (flags.reload || flags.force)) {
          pendingRegionKey_.reset();
          pendingRevision_.reset();
          status_.reset();
          analysisCompleted_ = true;
          persistPendingCorridorRequest();
        }
        co_await recomputeDisplayedCorridors();
      }
    } catch (...) {
      // Kept for after the block, where a failure during the recompute is treated like one during
      // the fetch.
      failure = std::current_exception();
    }
  }
  // The failure of a superseded run is dropped, because the status now belongs to the newer run.
  if (failure && refreshGeneration_ == generation) {
    try {
      handleRefreshFailure(failure, flags, *point);
    } catch (...) {
      // An exception that handleRefreshFailure does not recognise passes through it. The refresh
      // must end all the same, or refreshing_ would stay true and block later refreshes.
      endRefresh(client, generation);
      throw;
    }
  }
  endRefresh(client, generation);
}

void AircraftCorridorController::handleRefreshFailure(std::exception_ptr error, CorridorRefreshFlags flags,
                                                      common::GeoPoint point) {
  const bool asked = flags.force || flags.userRequest;
  const CorridorRequestError* request = nullptr;
  try {
    // Rethrown so that the handlers can sort it by type. They are tried in order, so the general
    // one stands last.
    std::rethrow_exception(error);
  } catch (const CorridorRequestError& caught) {
    request = &caught;
    status_ = caught.kindText();
  } catch (const platform::TimeoutError&) {
    status_ = kCorridorStatusTimeout;
  } catch (const platform::HttpError& caught) {
    // A timeout is shown in the status but not logged, unlike the other HTTP failures.
    if (caught.kind() != platform::HttpErrorKind::timeout) {
      platform::logLine(std::string("[aircraft corridors] Refresh failed: ") + caught.what());
    }
    status_ = caught.kind() == platform::HttpErrorKind::timeout ? kCorridorStatusTimeout : kCorridorStatusNetwork;
  } catch (const std::exception& caught) {
    platform::logLine(std::string("[aircraft corridors] Refresh failed: ") + caught.what());
    status_ = kCorridorStatusNetwork;
  }
  // The exception object lives as long as `error`, so `request` stays valid.
  if (status_ == kCorridorStatusPending && !asked && !pendingRequestMatchesObserver()) {
    status_ = kCorridorStatusNoData;  // nothing stored for the region and nothing requested
  }
  // Only a corridor request error carries a next request time, a kind and a revision, which the
  // rest needs.
  if (!request) return;
  using Kind = CorridorRequestErrorKind;
  if (request->nextRequestAt()) nextRequestAt_ = request->nextRequestAt();
  if (asked && (request->kind() == Kind::pending || request->kind() == Kind::monthlyLimit)) {
    const base::DateTime now = dependencies_.now ? dependencies_.now() : base::DateTime::now();
    // A time that is missing or already over is replaced. On 17 May a stored 3 May gives way to
    // the start of the next month, while a stored 20 June is kept.
    if (!nextRequestAt_ || !nextRequestAt_->isAfter(now)) nextRequestAt_ = corridorFirstOfNextMonth(now);
    if (const auto user = signedInUserId()) {
      prefs().setString(kCorridorNextRequestKeyPrefix + *user, nextRequestAt_->toIso8601String());
    }
  }
  if (request->kind() == Kind::pending) {
    // The key is built from the refreshed point, which is also the observer now, so
    // pendingRequestMatchesObserver holds and the poll can take over.
    pendingRegionKey_ = corridorRegionKey(kCorridorAnalysisDays, point.latitude, point.longitude);
    pendingRevision_ = request->revision();
    persistPendingCorridorRequest();
  }
}

void AircraftCorridorController::endRefresh(const std::shared_ptr<CorridorAnalysisClient>& client,
                                            std::int64_t generation) {
  // A run closes its own client even when it is stale, but touches the shared state only while it
  // is current.
  if (client) closeCorridorAnalysisClient(*client);
  if (refreshGeneration_ != generation) return;
  analysisClient_.reset();
  refreshing_ = false;
  notify();
  requestCorridorPublish();
}

void AircraftCorridorController::holdSite(std::shared_ptr<const CorridorSiteResult> site) {
  // The identity is part of the merge cache key. Raising it for a new site object keeps results
  // merged from the previous site from being reused.
  if (site && site != siteResult_) ++siteIdentity_;
  siteResult_ = std::move(site);
}

// ---- Recompute

QCoro::Task<> AircraftCorridorController::recomputeDisplayedCorridors() {
  // Starting a recompute retires the one before it, even if this one ends early for want of a site
  // or an observer.
  const std::int64_t generation = ++analysisGeneration_;
  // The shared pointer keeps the site alive during the background work, even if a refresh replaces
  // siteResult_ meanwhile.
  const std::shared_ptr<const CorridorSiteResult> site = siteResult_;
  const std::int64_t siteIdentity = siteIdentity_;
  const std::optional<common::GeoPoint> observer = effectiveCorridorObserver();
  if (!site || !observer) co_return;

  // The stored elevation belongs to the observer. A pin gets its own lookup and falls back to the
  // observer's elevation when that fails.
  double ground = groundElevationM_;
  if (map::homeMapCameraState().cameraPinPoint.value() && dependencies_.lookupGroundElevation) {
    try {
      const std::optional<double> pinGround = co_await platform::withTimeout(
          dependencies_.lookupGroundElevation(observer->latitude, observer->longitude),
          dependencies_.timings.recomputeGroundLookupLimit);
      if (isFinite(pinGround)) ground = *pinGround;
    } catch (const std::exception& error) {
      platform::logLine(std::string("[aircraft corridors] Ground elevation lookup failed: ") + error.what());
    }
  }
  if (analysisGeneration_ != generation) co_return;

  // The key names the site and the values that the result is held for. Site 3 at 52.5, 13.25 with
  // 34 m of ground, factor 1 and no rotorcraft gives "3_52.5_13.25_34_1_all_false". The exact
  // number texts keep two nearby positions from sharing an entry.
  const std::string key = std::to_string(siteIdentity) + "_" +
                          numberText(observer->latitude) + "_" + numberText(observer->longitude) + "_" +
                          numberText(ground) + "_" + numberText(keyFactor_) + "_all_" +
                          (rotorcraftSetting_ ? "true" : "false");
  std::vector<CorridorResultRef> merged;
  const bool cached = mergedCache_.contains(key);
  if (cached) {
    merged = mergedCache_.find(key)->second;
  } else {
    // The background work gets the site, observer and elevation as captured values and reads no
    // member, since those may change on the main thread.
    std::vector<CorridorResult> computed = co_await platform::runInBackground(
        [site, observer = *observer, ground] {
          return mergeSiteCorridors(CorridorMergeRequest{*site, {observer.latitude, observer.longitude, ground}});
        });
    for (CorridorResult& corridor : computed) {
      merged.push_back(std::make_shared<const CorridorResult>(std::move(corridor)));
    }
  }
  // A stale run must not push a still useful entry out of the cache.
  if (analysisGeneration_ != generation) co_return;
  if (!cached) {
    if (mergedCache_.size() >= kCorridorMergedCacheSize) {
      // Drops the light copies of the same key as well. This must come before removeOldest, which
      // takes away the entry that the key is read from.
      lightCorridorCache_.erase(mergedCache_.begin()->first);
      mergedCache_.removeOldest();
    }
    mergedCache_.insert_or_assign(key, merged);
  }
  auto light = lightCorridorCache_.find(key);
  // The light copies share the key of the merged corridors, so a return to an earlier observer
  // finds both without new work.
  if (light == lightCorridorCache_.end()) {
    std::vector<CorridorResult> copies;
    for (const CorridorResultRef& corridor : merged) copies.push_back(corridorWithoutObservations(*corridor));
    light = lightCorridorCache_.emplace(key, std::move(copies)).first;
  }

  // A copy and not a reference, because another recompute may evict the entry during the wait
  // below.
  const std::vector<CorridorResult> lightCopies = light->second;
  CorridorSectionFlags flags = co_await platform::runInBackground([lightCopies, observer = *observer, ground] {
    return corridorHighlightFlags(
        CorridorVisibilityRequest{lightCopies, {observer.latitude, observer.longitude, ground}});
  });
  if (analysisGeneration_ != generation) co_return;
  // Recorded only after the last check, so that setCorridorLayerEnabled can tell whether the
  // displayed corridors fit the current observer.
  analysedGroundElevationM_ = ground;
  analysedObserver_ = observer;

  std::vector<CorridorResultRef> kept;
  std::map<CorridorResultRef, CorridorHighlightFlags> keptFlags;
  // The three lists run parallel: index j is the same corridor in each. The test uses the light
  // copy, but the full corridor is what gets kept.
  for (std::size_t j = 0; j < merged.size() && j < flags.size() && j < lightCopies.size(); ++j) {
    if (!worthShowing(lightCopies[j], flags[j])) continue;
    kept.push_back(merged[j]);
    keptFlags.emplace(merged[j], flags[j]);
  }
  // Must be compared before the stored flags are replaced. The revision rises only if a corridor
  // came, went or got other flags.
  bool changed = highlightFlags_.size() != kept.size();
  for (const CorridorResultRef& corridor : kept) {
    if (changed) break;
    const auto stored = highlightFlags_.find(corridor);
    changed = stored == highlightFlags_.end() || stored->second != keptFlags.at(corridor);
  }
  highlightFlags_ = std::move(keptFlags);
  if (changed) ++visibilityRevision_;

  // The selection is an index, so the corridor behind it is remembered before the list may change.
  const CorridorResultRef selected =
      selectedIndex_ >= 0 && selectedIndex_ < static_cast<int>(displayedCorridors_->size())
          ? (*displayedCorridors_)[static_cast<std::size_t>(selectedIndex_)]
          : nullptr;
  // With the same corridors in the same order the list object itself stays, so a holder of the
  // pointer sees no change.
  if (kept != *displayedCorridors_) {
    displayedCorridors_ = std::make_shared<const std::vector<CorridorResultRef>>(std::move(kept));
  }
  selectedIndex_ = -1;
  // Finds the remembered corridor in the new list: one that moved from index 2 to 0 stays selected
  // as 0, and one that is gone leaves -1.
  for (std::size_t i = 0; selected && i < displayedCorridors_->size(); ++i) {
    if ((*displayedCorridors_)[i] == selected) selectedIndex_ = static_cast<int>(i);
  }
  requestCorridorPublish();
  notify();
}

// ---- Layer, selection and views

QCoro::Task<> AircraftCorridorController::setCorridorLayerEnabled(bool on) {
  co_await ensureCorridorSettingsLoaded();
  enabled_ = on && staffToolsEnabled();
  if (!enabled_) {
    // Switching off retires the refresh and the recompute under way. A retired run leaves
    // refreshing_ alone, so it is cleared by hand below.
    ++refreshGeneration_;
    ++analysisGeneration_;
    pinDebounce_.reset();
    if (analysisClient_) closeCorridorAnalysisClient(*analysisClient_);
    refreshing_ = false;
  }
  prefs().remove(kCorridorEnabledKey);
  requestCorridorPublish();
  notify();
  if (!enabled_) co_return;
  // The refresh ends with a recompute of its own, so none is started here.
  if (!observer_ || !siteResult_) {
    co_await refreshCorridors();
    co_return;
  }
  if (!displayedCorridors_->empty()) {
    const std::optional<common::GeoPoint> effective = effectiveCorridorObserver();
    // Exact comparison is right here, because the analysed observer is a plain copy of the
    // effective one and not a computed value.
    const bool current = analysedObserver_ && effective && analysedObserver_->latitude == effective->latitude &&
                         analysedObserver_->longitude == effective->longitude;
    const bool pinPlaced = map::homeMapCameraState().cameraPinPoint.value().has_value();
    if (current || (!pinPlaced && !analysedObserver_)) co_return;
  }
  // Reached when nothing is displayed or the pin moved since the last analysis, as
  // onCorridorPinMoved ignores moves while the layer is off.
  co_await recomputeDisplayedCorridors();
}

QCoro::Task<> AircraftCorridorController::showCorridorsOnMap() {
  if (!staffToolsEnabled()) co_return;
  // The reload flag also lets the answer settle a request pending for this region.
  if (!siteResult_) co_await refreshCorridors({.reload = true});
  // Without a site the refresh failed, and the layer stays as it was.
  if (!siteResult_ || !staffToolsEnabled()) co_return;
  enabled_ = true;
  requestCorridorPublish();
  notify();
}

void AircraftCorridorController::selectCorridor(int index, bool notifyMapViews) {
  // An index outside the list is ignored and the present selection kept.
  if (index < 0 || index >= static_cast<int>(displayedCorridors_->size())) return;
  selectedIndex_ = index;
  requestCorridorPublish();
  notify();
  if (!notifyMapViews || mapViews_.empty()) return;
  // Only the view attached last gets the tap callback, even when several views show the corridors.
  const auto callback = markerTapCallbacks_.find(mapViews_.back());
  if (callback != markerTapCallbacks_.end() && callback->second) callback->second(index);
}

void AircraftCorridorController::clearCorridorSelection() {
  // With nothing selected there is no redraw and no notification.
  if (selectedIndex_ < 0) return;
  selectedIndex_ = -1;
  requestCorridorPublish();
  notify();
}

void AircraftCorridorController::attachCorridorMapView(CorridorMapView view,
                                                       std::function<void(int index)> onMarkerTap) {
  // The pin and camera listeners are shared by all views: the first one adds them and the last one
  // to detach removes them.
  if (mapViews_.empty()) {
    pinListener_ = map::homeMapCameraState().cameraPinPoint.addListener([this] { onCorridorPinMoved(); });
    cameraListener_ = map::homeMapModelChanges().addListener([this] { onCorridorMapCameraChanged(); });
  }
  // Attaching the same view again only replaces its callback.
  if (std::find(mapViews_.begin(), mapViews_.end(), view) == mapViews_.end()) mapViews_.push_back(view);
  markerTapCallbacks_[view] = std::move(onMarkerTap);
  // The controller is passed as a parameter and not captured, because the lambda object is gone
  // once this statement ends, while the coroutine may still be running.
  platform::runDetached([](AircraftCorridorController& self) -> QCoro::Task<> {
    co_await self.ensureCorridorSettingsLoaded();
    self.requestCorridorPublish();
  }(*this));
}

void AircraftCorridorController::detachCorridorMapView(CorridorMapView view) {
  std::erase(mapViews_, view);
  markerTapCallbacks_.erase(view);
  // The rest is for the last view only; as long as one remains, the overlays and listeners are
  // still needed.
  if (!mapViews_.empty()) return;
  pinListener_.remove();
  cameraListener_.remove();
  pinDebounce_.reset();
  // The record of the last drawing goes together with the shapes and markers removed below.
  publisher.lastDrawn.list.reset();
  publisher.lastGeometry.reset();
  ++publishGeneration_;
  map::HomeMapItems& items = map::homeMapItems();
  items.removeOverlayShapes(kCorridorOverlayOwner);
  items.replaceMarkersWithPrefix(kCorridorMarkerPrefix, {});
}

void AircraftCorridorController::attachCorridorPage() {
  if (!staffToolsEnabled()) return;
  ++openViewCount_;
  platform::runDetached([](AircraftCorridorController& self) -> QCoro::Task<> {
    co_await self.ensureCorridorSettingsLoaded();
    // The page may have closed while the settings were loading, and then no timer may start.
    if (self.openViewCount_ == 0) co_return;
    // Asks at once, so that the page does not wait a full period for the first answer. A further
    // page shares the running timer.
    platform::runDetached(self.pollPendingCorridorAnalysis());
    if (self.pollTimer_) co_return;
    self.pollTimer_ = std::make_unique<QTimer>();
    QObject::connect(self.pollTimer_.get(), &QTimer::timeout,
                     [&self] { platform::runDetached(self.pollPendingCorridorAnalysis()); });
    self.pollTimer_->start(self.dependencies_.timings.pollPeriod);
  }(*this));
}

void AircraftCorridorController::detachCorridorPage() {
  // Held at 0, because a page attached without staff tools was not counted but may still detach.
  openViewCount_ = std::max(0, openViewCount_ - 1);
  if (openViewCount_ == 0) pollTimer_.reset();
}

QCoro::Task<> AircraftCorridorController::pollPendingCorridorAnalysis() {
  const auto lifecycle = platform::services::AppLifecycle::instance().state();
  // An unknown lifecycle state counts as foreground.
  const bool foreground = !lifecycle || *lifecycle == platform::services::AppLifecycleState::resumed;
  // A refresh fetches by itself and a poll may outlast its period, so neither may overlap with
  // another poll.
  if (!staffToolsEnabled() || !foreground || !pendingRequestMatchesObserver() || refreshing_ || polling_) co_return;
  const std::int64_t generation = refreshGeneration_;
  // The key and the generation are remembered to tell whether the answer still fits the request
  // when it arrives.
  const std::optional<std::string> key = pendingRegionKey_;
  const common::GeoPoint point = *observer_;
  const std::shared_ptr<CorridorAnalysisClient> client =
      dependencies_.createAnalysisClient ? dependencies_.createAnalysisClient() : nullptr;
  if (!client) co_return;
  polling_ = true;
  try {
    CorridorSiteResult fetched =
        co_await fetchCorridorAnalysis(*client, false, point.latitude, point.longitude, {false, pendingRevision_});
    // A refresh or another pending request took over during the wait, in which case the fetched
    // site is dropped.
    if (refreshGeneration_ == generation && pendingRegionKey_ == key) {
      holdSite(std::make_shared<const CorridorSiteResult>(std::move(fetched)));
      // Cleared before the recompute, so that the next tick does not ask again for an analysis
      // already received.
      pendingRegionKey_.reset();
      pendingRevision_.reset();
      analysisCompleted_ = true;
      status_.reset();
      persistPendingCorridorRequest();
      co_await recomputeDisplayedCorridors();
      // The recompute may end early without doing either, but the cleared status must still reach
      // the map and the listeners.
      requestCorridorPublish();
      notify();
    }
  } catch (const CorridorRequestError& error) {
    // The expected answer while the analysis is computed: the next tick asks again.
    if (error.kind() != CorridorRequestErrorKind::pending) {
      platform::logLine(std::string("[aircraft corridors] Poll failed: ") + error.what());
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("[aircraft corridors] Poll failed: ") + error.what());
  }
  // Reached after success and after a caught failure alike; a flag left set would stop later
  // polls.
  polling_ = false;
  closeCorridorAnalysisClient(*client);
}

void AircraftCorridorController::onCorridorPinMoved() {
  if (!enabled_ || !siteResult_) return;
  // A recompute under way uses the old pin position, so it is retired now and not only when the
  // delay is over.
  ++analysisGeneration_;
  ++publishGeneration_;
  publisher.lastDrawn.list.reset();
  // Replacing the timer deletes the earlier one with its pending timeout. Several quick moves
  // therefore lead to one recompute, a full delay after the last.
  pinDebounce_ = std::make_unique<QTimer>();
  pinDebounce_->setSingleShot(true);
  QObject::connect(pinDebounce_.get(), &QTimer::timeout,
                   [this] { platform::runDetached(recomputeDisplayedCorridors()); });
  pinDebounce_->start(dependencies_.timings.pinDebounce);
}

void AircraftCorridorController::onCorridorMapCameraChanged() {
  if (!enabled_) return;
  // Moving the map without zooming leaves the drawn overlays valid, so only a different zoom
  // redraws them.
  if (map::homeMapCamera().currentCameraZoom() != publisher.lastDrawn.zoom) {
    requestCorridorPublish();
  }
}

CorridorSection AircraftCorridorController::nearestCorridorSection(const CorridorResult& corridor) const {
  const auto paths = corridorEffectivePaths(corridor);
  // Without a path there is no nearest section, and the caller gets a default one. Only the first
  // path is searched.
  if (paths.empty() || paths.front().empty()) return CorridorSection{};
  const auto& path = paths.front();
  const std::optional<common::GeoPoint> observer = effectiveCorridorObserver();
  if (!observer) return path.front();
  std::size_t nearest = 0;
  // Starts at infinity so that the first measured distance is taken. With distances of 4, 2 and 2
  // km the result is index 2.
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < path.size(); ++i) {
    const double d = corridorDistanceKm(observer->latitude, observer->longitude, path[i].latitude, path[i].longitude);
    if (d <= best) {  // the later section on equal distances
      best = d;
      nearest = i;
    }
  }
  return path[nearest];
}

// Runs detached, so callers go on before the overlays are drawn and must not rely on them being up
// to date.
void AircraftCorridorController::requestCorridorPublish() { platform::runDetached(publishCorridorOverlays(*this)); }

// Acts on the shared instance. Inside the class the same name means the member function, which
// publishes its own object.
void requestCorridorPublish() { AircraftCorridorController::instance().requestCorridorPublish(); }

}  // namespace orvane::aerospace
