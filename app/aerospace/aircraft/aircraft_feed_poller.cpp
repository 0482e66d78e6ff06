/*
 * Polls for aircraft near the observer and predicts which of them will cross the Sun or the Moon.
 * Two users keep it running: the transit watch and the plain polling switch; work stops when
 * neither is on. A timer starts fetch cycles, and each cycle queries the sources, corrects
 * altitudes, flies the fixes ahead to the present, predicts in the background and publishes a new
 * immutable state. Cycles never overlap. A generation number discards results made under old
 * settings, and a shared alive flag guards the poller's members after each wait.
 */
#include "aerospace/aircraft/aircraft_feed_poller.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <tuple>
#include <utility>

#include "aerospace/aircraft/aircraft_feed_request_log.h"
#include "aerospace/aircraft/core/adsb_feed.h"
#include "aerospace/aircraft/core/advance_live_aircraft.h"
#include "aerospace/aircraft/core/aircraft_ground_geometry.h"
#include "aerospace/aircraft/core/aircraft_poll_schedule.h"
#include "aerospace/aircraft/web_view_json_fetcher.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/json_parse.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/geo/aircraft_altitudes.h"
#include "common/net/network_time.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/camera_sensor.h"
#include "common/terrain/geoid_grid_loader.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/animation_clock.h"

namespace orvane::aerospace {
namespace {

// How many one-second target samples a prediction gets: 8 minutes and the present.
constexpr int kPredictionSamples = 481;

// A copy of `state` with some fields replaced by `change`.
template <typename F>
AircraftWatchState changed(const AircraftWatchState& state, F change) {
  // Published states are shared with listeners, so a state is never edited in place: the copy is
  // changed and then published.
  auto next = std::make_shared<AircraftTransitCandidate>(*state);
  change(*next);
  return next;
}

// The stored target names, matched against the member names in their order
// (no match counts as the Sun); only the Sun and the Moon are watched.
std::vector<SkyTargetKind> readTargets(const std::optional<std::vector<std::string>>& stored) {
  std::vector<SkyTargetKind> targets;
  // For example "moon", "sundog", "moon", "xyz" gives Moon and Sun: the sundog is skipped, the
  // second Moon is a duplicate, and the unknown name counts as the Sun.
  for (const std::string& name : stored.value_or(std::vector<std::string>{})) {
    SkyTargetKind kind = SkyTargetKind::sun;
    if (name == "moon") kind = SkyTargetKind::moon;
    if (name == "sundog") kind = SkyTargetKind::sundog;
    if (name == "rainbow") kind = SkyTargetKind::rainbow;
    if (kind != SkyTargetKind::sun && kind != SkyTargetKind::moon) continue;
    if (std::find(targets.begin(), targets.end(), kind) == targets.end()) targets.push_back(kind);
  }
  // The list is never empty after loading; a list holding only "rainbow" ends up as the Sun.
  if (targets.empty()) targets.push_back(SkyTargetKind::sun);
  return targets;
}

// The custom endpoint of its stored JSON text; none for text that is not
// JSON or not an endpoint.
std::optional<AircraftSourceEndpoint> readCustomEndpoint(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  try {
    return aircraftSourceEndpointFromJson(base::parseJson(*text));
  } catch (const std::exception& e) {
    platform::logLine(std::string("Aircraft custom source definition unreadable: ") + e.what());
    return std::nullopt;
  }
}

// Without a capture camera of its own, the transit capture frames with the
// selected camera body behind the lens setting.
std::optional<AircraftCaptureCamera> selectedCaptureCamera() {
  const std::optional<common::CameraSensor>& body = common::selectedCameraNotifier().value();
  // Without a selected body there is no frame size, and the prediction runs without frame angles.
  if (!body) return std::nullopt;
  return AircraftCaptureCamera{body->widthMm, body->heightMm, common::lensFocalLengthMm().value()};
}

}  // namespace

AircraftFeedPoller& AircraftFeedPoller::instance() {
  static AircraftFeedPoller poller;
  return poller;
}

AircraftFeedPoller::AircraftFeedPoller(Clock clock)
    : state(std::make_shared<const AircraftTransitCandidate>()), clock_(std::move(clock)) {
  // Source rotation shares the poller's clock, so a poller on a given clock has one consistent
  // time throughout.
  sourceRotation.clock = [this] { return now(); };
}

// Suspended tasks and queued microtasks hold their own copy of this flag's pointer. They check it
// before touching the poller, since destroying the poller does not cancel them.
AircraftFeedPoller::~AircraftFeedPoller() { *alive_ = false; }

base::DateTime AircraftFeedPoller::now() const { return clock_.now ? clock_.now() : common::syncedNowUtc(); }

platform::ui::AnimationClock& AircraftFeedPoller::timers() const {
  return clock_.timers ? *clock_.timers : platform::ui::AnimationClock::current();
}

WebViewJsonFetcher* AircraftFeedPoller::webViewFetcher() {
  // Created on first need and then kept. Without a factory the result stays null, and a factory
  // set later is still used.
  if (!webViewFetcher_ && webViewFetcherFactory) webViewFetcher_ = webViewFetcherFactory(*this);
  return webViewFetcher_.get();
}

// --- timing ---

void AircraftFeedPoller::startPollTimer() {
  // The old timer goes first, so two runs can never be active together, and none is left when
  // neither user wants data.
  pollTimer_.remove();
  if (!transitWatchEnabled().value() && !polling) return;
  const int period = pollPeriodSeconds();
  nextPollTime = now().add(base::Duration({.seconds = period}));
  // The run keeps the period it was started with. After a change of settings or pace,
  // startPollTimer() must be called again for it to take effect.
  startTimerRun(period);
  restartCountdown();
}

void AircraftFeedPoller::startTimerRun(int periodSeconds) {
  pollTimer_ = timers().callAfter(std::chrono::seconds(periodSeconds), [this, periodSeconds] {
    // The next shot is armed before the fetch starts, so a slow fetch does not stretch the period.
    // If the previous cycle is still running at the next shot, that fetch request is dropped.
    startTimerRun(periodSeconds);
    nextPollTime = now().add(base::Duration({.seconds = periodSeconds}));
    // Only the real clock is synced; a poller on a given clock keeps to it.
    if (!clock_.now) platform::runDetached(common::ensureTimeSync());
    platform::runDetached(fetchAircraftNow());
  });
}

void AircraftFeedPoller::restartCountdown() {
  countdownTimer_.remove();
  // Shows the new value at once instead of after the first second.
  updateCountdown();
  armCountdownStep();
}

void AircraftFeedPoller::armCountdownStep() {
  countdownTimer_ = timers().callAfter(std::chrono::seconds(1), [this] {
    armCountdownStep();
    updateCountdown();
  });
}

void AircraftFeedPoller::updateCountdown() {
  long long seconds = 0;
  // Cut to whole seconds: with 5.4 s left it shows 5. A poll that is already due gives a negative
  // difference, which the next line raises to 0.
  if (nextPollTime) seconds = nextPollTime->difference(now()).inMicroseconds() / 1'000'000;
  countdown.setValue(static_cast<int>(std::max(seconds, 0LL)));
  // Counts up at each step even when the countdown value stays the same, so it can drive displays
  // that must refresh every second.
  tick.setValue(tick.value() + 1);
}

int AircraftFeedPoller::pollPeriodSeconds() const {
  std::optional<int> customMinimum;
  // The endpoint's own minimum only counts while the custom source is selected; a stored endpoint
  // that is not in use does not slow the others.
  if (source == AircraftSourceKind::custom && customEndpoint) customMinimum = customEndpoint->minPollSeconds;
  return aerospace::pollPeriodSeconds(idlePeriodSeconds, activePeriodSeconds, fastPolling, customMinimum);
}

void AircraftFeedPoller::updateFastPolling(const TransitPredictionResult& result) {
  const bool fast = needsFastPolling(result);
  // Restarting the timer sets the next poll a full period from now. Doing so without a change of
  // pace would push the poll back after every cycle.
  if (fast == fastPolling) return;
  fastPolling = fast;
  startPollTimer();
}

// --- query area ---

double AircraftFeedPoller::queryRadiusNm(const base::DateTime& instant, double latitude, double longitude) const {
  std::vector<double> altitudes;
  const std::int64_t ms = instant.millisecondsSinceEpoch();
  for (SkyTargetKind target : {SkyTargetKind::sun, SkyTargetKind::moon}) {
    // Only targets that are both watched and up contribute an altitude, so the list may be empty
    // when the radius is worked out.
    if (std::find(targets.begin(), targets.end(), target) == targets.end()) continue;
    if (!isTargetUp(target, ms, latitude, longitude)) continue;
    altitudes.push_back(target == SkyTargetKind::sun ? astro::sunAltitudeAt(ms, latitude, longitude)
                                                     : astro::moonAltitudeAt(ms, latitude, longitude));
  }
  return aerospace::queryRadiusNm(altitudes, polling, transitPageHolds > 0);
}

std::optional<std::pair<double, double>> AircraftFeedPoller::pinnedViewDirection() const {
  // The transit watch and an open transit page need the aircraft around the observer, so either
  // one rules out shifting the query towards a pinned view.
  if (transitWatchEnabled().value() || transitPageHolds > 0 || !feedPinnedViewDirection) return std::nullopt;
  return feedPinnedViewDirection();
}

std::pair<std::optional<double>, std::optional<double>> AircraftFeedPoller::cameraHalfAngles() const {
  const std::optional<AircraftCaptureCamera> camera = captureCamera ? captureCamera() : selectedCaptureCamera();
  // Written as a negated comparison so that a focal length that is not a number is refused along
  // with zero and negative ones.
  if (!camera || !(camera->focalLengthMm > 0)) return {std::nullopt, std::nullopt};
  return {common::angleOfViewDegrees(camera->focalLengthMm, camera->sensorWidthMm) / 2,
          common::angleOfViewDegrees(camera->focalLengthMm, camera->sensorHeightMm) / 2};
}

// --- sources ---

std::vector<AircraftSourceKind> AircraftFeedPoller::configuredAircraftSources() const {
  // With no source chosen, the network entry stands in and is expanded into single sources by the
  // callers.
  return {source.value_or(AircraftSourceKind::adsbNetwork)};
}

long long AircraftFeedPoller::nextRotationOffset() {
  // The fallback strategy begins at the same source every time. Otherwise the start moves on by
  // one per call, and after 999,999 the counter returns to 0.
  if (strategy == AirplaneAutoSourceStrategy::fallback) return 0;
  rotationCounter = (rotationCounter + 1) % 1'000'000;
  return rotationCounter;
}

// --- state ---

AircraftWatchState AircraftFeedPoller::publishWatchState(AircraftWatchState next) {
  state.setValue(next);
  return next;
}

bool AircraftFeedPoller::isPollerActive() const { return transitWatchEnabled().value() || polling; }

void AircraftFeedPoller::setPolling(bool on) {
  if (polling == on) return;
  // The plain field changes at once and governs the code below; only the notifier waits for the
  // microtask.
  polling = on;
  // Listeners of the polling notifier never see it change inside this call.
  platform::scheduleMicrotask([this, alive = alive_, on] {
    if (*alive) pollingNotifier.setValue(on);
  });
  if (on) {
    attachAircraftPollerListeners();
    refreshAircraftFeedPoller();
  } else if (!transitWatchEnabled().value()) {
    stopPollingWork();
  }
}

// Clears timers, warnings and the chosen transit, but leaves the last published state in place, so
// its aircraft stay readable.
void AircraftFeedPoller::stopPollingWork() {
  pollTimer_.remove();
  countdownTimer_.remove();
  nextPollTime.reset();
  countdown.setValue(0);
  // The next start then begins at the normal pace until a prediction asks for the fast one.
  fastPolling = false;
  imminentAircraft.setValue({});
  imminentTransit.setValue(nullptr);
  setChosenTransit(nullptr);
  if (alertHooks.cancelTransitAlerts) alertHooks.cancelTransitAlerts(*this);
}

void AircraftFeedPoller::resetTransitWatch() {
  if (alertHooks.cancelTransitAlerts) alertHooks.cancelTransitAlerts(*this);
  lastAlertTimeByHex.clear();
  finalAlertedKeys.clear();
  imminentAircraft.setValue({});
  imminentTransit.setValue(nullptr);
  // A chosen transit survives if its target is still watched: going from Sun and Moon to Moon
  // alone drops a chosen Sun transit but keeps a Moon one.
  if (const auto& chosen = chosenTransitPrediction().value();
      chosen && std::find(targets.begin(), targets.end(), chosen->target) == targets.end()) {
    setChosenTransit(nullptr);
  }
  const AircraftWatchState current = currentWatchState();
  // Starting from an empty candidate drops the predictions made for the old targets. The aircraft
  // and the radius do not depend on the targets and are carried over.
  auto next = std::make_shared<AircraftTransitCandidate>();
  next->aircraft = current->aircraft;
  next->loading = isPollerActive();
  next->radiusNm = current->radiusNm;
  publishWatchState(std::move(next));
}

bool AircraftFeedPoller::setBackgroundWatch(bool on) {
  backgroundWatch.setValue(on);
  return on;
}

// --- settings ---

void AircraftFeedPoller::loadAircraftSourceSettings() {
  // Kept for the comparison after loading, because the alert history must only be cleared when the
  // targets really changed.
  const std::vector<SkyTargetKind> targetsBefore = targets;
  platform::Preferences& prefs = platform::Preferences::instance();
  try {
    source = parseAircraftSource(prefs.getString(kAircraftSourceKey));
    strategy = parseAutoSourceStrategy(prefs.getString(kAircraftStrategyKey));
    const std::vector<AircraftSourceKind> expanded = expandAircraftSources(configuredAircraftSources());
    // Forgets the rotation state of sources that are no longer among the configured ones.
    pruneSourceRotation(sourceRotation, {expanded.begin(), expanded.end()});
    customUrl = prefs.getString(kAircraftCustomUrlKey).value_or("");
    customEndpoint = readCustomEndpoint(prefs.getString(kAircraftCustomSpecKey));
    receiverUrl = prefs.getString(kAircraftReceiverUrlKey).value_or("");
    tcpSbsUrl = prefs.getString(kAircraftTcpSbsUrlKey).value_or("");
    targets = readTargets(prefs.getStringList(kAircraftTargetsKey));
    toleranceDeg = prefs.getDouble(kAircraftToleranceKey).value_or(0.5);
    walkRadiusM = prefs.getDouble(kAircraftWalkKey).value_or(0);
    airplaneObserverMode().setValue(AirplaneObserverMode::fixed);
    airplaneChaseRadiusM().setValue(prefs.getDouble(kAircraftChaseRadiusKey).value_or(10000));
    backgroundWatch.setValue(prefs.getBool(kAircraftBackgroundKey).value_or(false));
    dataChime = prefs.getBool(kAircraftDataChimeKey).value_or(false);
    idlePeriodSeconds = snapPollSeconds(prefs.getInt(kAircraftPollIdleKey).value_or(6), kIdlePollChoices);
    activePeriodSeconds = snapPollSeconds(prefs.getInt(kAircraftPollActiveKey).value_or(3), kActivePollChoices);
  } catch (const std::exception& e) {
    // What was read so far stays.
    platform::logLine(std::string("Aircraft source settings: ") + e.what());
  }
  // Raised on every load, even if nothing differs. A cycle that began earlier sees the new number
  // and does not publish its result.
  ++settingsGeneration;
  if (targets != targetsBefore) resetTransitWatch();
  // The periods may have changed, and a running timer would keep the old one.
  if (isPollerActive()) startPollTimer();
}

void AircraftFeedPoller::refreshAircraftFeedPoller() {
  if (!polling) return;
  // The loading mark is published before the settings are read, so listeners see it before the
  // fetch begins.
  publishWatchState(changed(currentWatchState(), [](AircraftTransitCandidate& s) { s.loading = true; }));
  loadAircraftSourceSettings();
  if (isPollerActive()) platform::runDetached(fetchAircraftNow());
}

void AircraftFeedPoller::attachAircraftPollerListeners() {
  // Attached once for the life of the poller. The listeners stay when polling stops, because they
  // are what starts the work again when the transit watch is switched on.
  if (listenersAttached) return;
  listenersAttached = true;
  auto follow = [this] {
    // The watch is asked first, because refreshAircraftFeedPoller() returns without doing anything
    // when only the watch is on.
    if (transitWatchEnabled().value()) {
      loadAircraftSourceSettings();
      platform::runDetached(fetchAircraftNow());
    } else if (polling) {
      refreshAircraftFeedPoller();
    } else {
      // Neither user wants data any more: no timer may keep running.
      stopPollingWork();
    }
  };
  common::PlanningContext& context = common::PlanningContext::instance();
  attachedListeners_.push_back(context.place().addListener(follow));
  attachedListeners_.push_back(context.clock().addListener(follow));
  attachedListeners_.push_back(airplaneObserverMode().addListener(follow));
  attachedListeners_.push_back(transitWatchEnabled().addListener(follow));
}

void AircraftFeedPoller::holdTransitPage() {
  // An open page can change the query radius, so the first hold fetches again. With three pages
  // open, only the first hold and the last release do so.
  if (++transitPageHolds == 1 && isPollerActive()) platform::runDetached(fetchAircraftNow());
}

void AircraftFeedPoller::releaseTransitPage() {
  // A release without a hold is ignored, so the count never becomes negative.
  if (transitPageHolds == 0) return;
  if (--transitPageHolds == 0 && polling) platform::runDetached(fetchAircraftNow());
}

// --- fetch cycle ---

QCoro::Task<> AircraftFeedPoller::fetchAircraftNow(bool again) {
  // While a cycle runs, a plain call returns at once and is dropped. A call with "again" asks for
  // one more cycle and waits for it; several such calls share that single extra cycle, because the
  // running one may have started before the change they care about.
  if (fetchRunning) {
    if (!again) co_return;
    rerunRequested = true;
    platform::Completer<void> done;
    rerunWaiters.push_back(done);
    co_await done;
    co_return;
  }
  const std::shared_ptr<bool> alive = alive_;
  fetchRunning = true;
  std::vector<platform::Completer<void>> finishing;
  while (true) {
    try {
      co_await runAircraftFetchCycle();
    } catch (...) {
      // A failed cycle is logged and the loop goes on, so the waiting callers are still released
      // and fetchRunning is reset at the end.
      const std::string text = platform::describeError(std::current_exception());
      if (*alive) issueLog.addIssueError(text);
    }
    if (!*alive) co_return;
    // These callers asked during the previous cycle, so the one that has just ended began after
    // their request. They are released before the rerun check, which then also sees any request
    // made meanwhile.
    for (const platform::Completer<void>& waiter : std::exchange(finishing, {})) waiter.complete();
    if (!rerunRequested) break;
    rerunRequested = false;
    // Takes over the present waiters; callers that arrive during the next cycle go into the
    // emptied list and wait for the one after it.
    finishing = std::exchange(rerunWaiters, {});
  }
  fetchRunning = false;
}

QCoro::Task<> AircraftFeedPoller::runAircraftFetchCycle() {
  // Checked again here, because both users may have gone between the request and a rerun.
  if (!isPollerActive()) co_return;
  const std::shared_ptr<bool> alive = alive_;
  const TransitObserver here = observer ? observer()
                                        : TransitObserver{common::currentLatitude(), common::currentLongitude(), 0};
  const base::DateTime startedAt = now();
  const std::int64_t startMs = startedAt.millisecondsSinceEpoch();
  const bool anyTargetUp = std::any_of(targets.begin(), targets.end(), [&](SkyTargetKind target) {
    return isTargetUp(target, startMs, here.latitude, here.longitude);
  });
  // With every target below the horizon the watch has nothing to find, so no request is sent.
  // Plain polling still wants the aircraft and goes on.
  if (!anyTargetUp && !polling) {
    publishWatchState(changed(currentWatchState(), [](AircraftTransitCandidate& s) {
      s.loading = false;
      s.targetsDown = true;
    }));
    co_return;
  }
  const double radius = queryRadiusNm(startedAt, here.latitude, here.longitude);
  NearbyAircraftQuery query{.latitude = here.latitude, .longitude = here.longitude, .radiusNm = radius};
  if (const auto pinned = pinnedViewDirection()) {
    // If no shifted circle results, the query stays centred on the observer with the full radius.
    if (const auto offset = viewQueryOffset(pinned->second + 15, radius)) {
      // The offset is in nautical miles and the helper takes metres: 20 nm gives 37,040 m.
      const auto [latitude, longitude] =
          destinationPointMetres(pinned->first, here.latitude, here.longitude, offset->first * 1852);
      query.latitude = latitude;
      // Brings the longitude back into -180 to 180 after crossing the date line: 190 becomes 730,
      // then 10, then -170. The second remainder keeps the result right when the first one is
      // negative.
      query.longitude = std::fmod(std::fmod(longitude + 540.0, 360.0) + 360.0, 360.0) - 180.0;
      query.radiusNm = offset->second + 10;
    }
  }
  query.sources = expandAircraftSources(configuredAircraftSources(), nextRotationOffset());
  // Rotation among sources applies only when the user has not picked one.
  query.rotation = !source.has_value();
  // The settings are copied into the context, while rotation, motion registry and readers are
  // pointers to the poller's own members. The web view fetcher is handed over as a function, so it
  // is only created if a source asks for it.
  NearbyAircraftContext context{
      .rotation = &sourceRotation,
      .motionRegistry = &motionRegistry_,
      .readers = &sourceReaders,
      .customEndpoint = customEndpoint,
      .customUrl = customUrl,
      .receiverUrl = receiverUrl,
      .tcpSbsUrl = tcpSbsUrl,
      .webViewFetcher = [this, alive] { return *alive ? webViewFetcher() : nullptr; },
      .onRotationEvent = [](const SourceRotationEvent& event) { logRotationEvent(event); },
  };
  // Noted before the first wait, so that any settings loaded from here on are noticed.
  const long long generation = settingsGeneration;
  publishWatchState(changed(currentWatchState(), [](AircraftTransitCandidate& s) { s.loading = true; }));

  std::optional<NearbyAircraftResult> fetched;
  std::exception_ptr failure;
  try {
    fetched = co_await fetchNearbyAircraft(std::move(context), query);
  } catch (...) {
    // The exception is carried out of the handler so that the alive check comes before the issue
    // log, a member of the poller, is used.
    failure = std::current_exception();
  }
  if (!*alive) co_return;
  if (failure) {
    issueLog.addIssueError(platform::describeError(failure));
    // The error is logged in any case, but after a settings change the loading mark belongs to the
    // newer settings and is left alone.
    if (generation == settingsGeneration) {
      publishWatchState(changed(currentWatchState(), [](AircraftTransitCandidate& s) { s.loading = false; }));
    }
    co_return;
  }
  // Geometric altitudes over the geoid, as the prediction wants them.
  const std::optional<common::GeoidGrid> geoid = co_await loadGeoidGridOnce();
  if (!*alive) co_return;
  // If the geoid grid could not be loaded, a null grid is passed and the cycle continues.
  const std::vector<LiveAircraft> corrected =
      common::correctAircraftAltitudes(fetched->aircraft, geoid ? &*geoid : nullptr, std::nullopt);
  const base::DateTime fetchedAt = now();
  const double latency = fetchLatencySeconds(fetched->elapsed);
  // The estimate carries over from cycle to cycle, so a single slow answer is smoothed with the
  // earlier ones.
  latencyEstimate = smoothLatencyEstimate(latencyEstimate, latency);

  // Flown ahead to the present: each fix by its own age, plus the transport
  // delay where the source's age does not hold it yet.
  std::vector<LiveAircraft> present;
  present.reserve(corrected.size());
  for (const LiveAircraft& fix : corrected) {
    // A fix 4 s old with an estimated delay of 1.5 s is flown ahead by 5.5 s, or by 4 s if its age
    // already includes the delay. A missing data age is replaced by the position age.
    const double delay = fix.ageIncludesDelay ? 0 : *latencyEstimate;
    present.push_back(advanceLiveAircraft(fix, fix.posAgeSec + delay, fix.dataAgeSec.value_or(fix.posAgeSec) + delay));
  }
  auto aircraft = std::make_shared<const std::vector<LiveAircraft>>(std::move(present));

  TransitPredictionResult result;
  if (!targets.empty()) {
    TransitPredictionRequest request{
        .observerLatitude = here.latitude,
        .observerLongitude = here.longitude,
        .observerAltitudeM = here.altitudeM,
        .aircraft = *aircraft,
        .targets = targets,
        .toleranceDeg = toleranceDeg,
        .walkRadiusM = walkRadiusM,
        .chaseRadiusM = airplaneChaseRadiusM().value(),
    };
    std::tie(request.frameHalfWidthDeg, request.frameHalfHeightDeg) = cameraHalfAngles();
    const long long sampleStartMs = fetchedAt.millisecondsSinceEpoch();
    // The request is moved into the job, which uses nothing of the poller, so the poller may be
    // destroyed while it runs. The sky samples are computed there too, to keep that work off the
    // calling thread.
    result = co_await platform::runInBackground([request = std::move(request), sampleStartMs]() mutable {
      request.samples = targetSkySamples(request.observerLatitude, request.observerLongitude, sampleStartMs,
                                         kPredictionSamples, request.targets);
      return runTransitPrediction(request);
    });
    if (!*alive) co_return;
  }
  // Settings loaded meanwhile make this result stale.
  if (generation != settingsGeneration) co_return;

  auto next = std::make_shared<AircraftTransitCandidate>();
  next->predictions = result.set;
  next->best = result.set.best;
  next->betterSpot = result.betterSpot;
  next->aircraft = aircraft;
  next->loading = false;
  // The radius of the query as sent, which for a pinned view belongs to the shifted circle.
  next->radiusNm = query.radiusNm;
  next->fetchedAt = fetchedAt;
  // The delay estimate only matters where a source's ages leave it out.
  const bool delayMissing = std::any_of(corrected.begin(), corrected.end(),
                                        [](const LiveAircraft& fix) { return !fix.ageIncludesDelay; });
  next->latencySec = delayMissing ? *latencyEstimate : 0;
  publishWatchState(std::move(next));
  tick.setValue(tick.value() + 1);
  if (alertHooks.playDataChime) alertHooks.playDataChime(*this);
  // Alerts are raised after publishing, so a hook that reads the poller finds the state its result
  // belongs to.
  if (transitWatchEnabled().value() && alertHooks.raiseTransitAlerts) alertHooks.raiseTransitAlerts(*this, result);
  // Comes last, since it may restart the poll timer and count the new period from now.
  updateFastPolling(result);
}

// Loads the geoid grid at most once per process. The first caller loads it in the background;
// callers arriving meanwhile wait, and later ones get a copy at once. The static variables have no
// lock, so all callers must be on the same thread.
QCoro::Task<std::optional<common::GeoidGrid>> loadGeoidGridOnce() {
  static std::optional<common::GeoidGrid> grid;
  static bool loaded = false;
  static bool loading = false;
  static std::vector<platform::Completer<void>> waiting;
  if (loaded) co_return std::optional<common::GeoidGrid>(grid);
  if (loading) {
    platform::Completer<void> done;
    waiting.push_back(done);
    co_await done;
    co_return std::optional<common::GeoidGrid>(grid);
  }
  loading = true;
  try {
    grid = co_await platform::runInBackground([] { return common::loadGeoidGrid(); });
  } catch (const std::exception& e) {
    platform::logLine(std::string("[geoid] loading failed: ") + e.what());
  }
  // Also set after a failure: the load is not tried again, and every caller then gets no grid.
  loaded = true;
  loading = false;
  // The list is emptied before anyone is released, so a resumed caller cannot change it during the
  // loop.
  for (const platform::Completer<void>& waiter : std::exchange(waiting, {})) waiter.complete();
  co_return std::optional<common::GeoidGrid>(grid);
}

// --- shared notifiers ---

platform::ValueNotifier<bool>& transitWatchEnabled() {
  static platform::ValueNotifier<bool> notifier{false};
  return notifier;
}

platform::ValueNotifier<std::shared_ptr<const AircraftTransitPrediction>>& chosenTransitPrediction() {
  static platform::ValueNotifier<std::shared_ptr<const AircraftTransitPrediction>> notifier{};
  return notifier;
}

platform::ValueNotifier<bool>& hasChosenTransit() {
  static platform::ValueNotifier<bool> notifier{false};
  return notifier;
}

platform::ValueNotifier<double>& airplaneChaseRadiusM() {
  static platform::ValueNotifier<double> notifier{10000.0};
  return notifier;
}

platform::ValueNotifier<AirplaneObserverMode>& airplaneObserverMode() {
  static platform::ValueNotifier<AirplaneObserverMode> notifier{AirplaneObserverMode::fixed};
  return notifier;
}

void setChosenTransit(std::shared_ptr<const AircraftTransitPrediction> prediction) {
  // Read before the move, which leaves the pointer null. Going through this function keeps the
  // flag and the prediction in step; listeners of the prediction run while the flag still has its
  // old value.
  const bool chosen = prediction != nullptr;
  chosenTransitPrediction().setValue(std::move(prediction));
  hasChosenTransit().setValue(chosen);
}

}  // namespace orvane::aerospace
