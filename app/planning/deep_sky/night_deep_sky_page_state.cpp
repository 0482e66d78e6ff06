/*
 * Holds the state behind the night deep-sky page and computes its list of targets. listFrame
 * builds a key from place, night window, settings and horizon; when the key changes it numbers a
 * new request and submits it, and run computes it through the job service. One job runs at a time
 * and one waits, and an answer counts only if its number is still the current generation. State
 * lives in Shared, which the detached coroutines hold, so they can finish after the page is gone.
 * start loads settings, horizon and catalogue; dispose ends the updates.
 */
#include "planning/deep_sky/night_deep_sky_page_state.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "base/date_time.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/settings/ephemeris_settings.h"
#include "common/settings/preference_readers.h"
#include "planning/deep_sky/core/deep_sky_catalogue_reader.h"
#include "planning/deep_sky/core/night_deep_sky_keys.h"
#include "planning/deep_sky/deep_sky_catalogue_loader.h"
#include "planning/deep_sky/deep_sky_selection.h"
#include "planning/deep_sky/display_zone_clock.h"
#include "planning/deep_sky/horizon_profile_operation.h"
#include "platform/core/async.h"
#include "platform/core/framework_error.h"
#include "platform/core/listenable.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::planning {

namespace {

constexpr std::size_t kShownTargets = 7;

}  // namespace

NightTargetRunner backgroundNightTargetRunner() {
  // The lambda captures nothing and takes the job by value, so the coroutine frame holds all it
  // needs across the await.
  return [](NightTargetJob job) -> QCoro::Task<NightTargetJobResult> {
    // The job is copied into the worker; nothing of the page is touched there.
    QCoro::Task<NightTargetJobResult> running =
        platform::runInBackground([job = std::move(job)] { return runNightTargetJob(job); });
    co_return co_await std::move(running);
  };
}

NightDeepSkyPageServices appNightDeepSkyPageServices() {
  NightDeepSkyPageServices services;
  services.horizon = horizonProfileFor;
  services.loadCatalogue = [] { return loadDeepSkyCatalogue(); };
  services.clock = displayZoneClock();
  services.planningReady = [] { return common::isHomeScreenStateCreated(); };
  services.workspaceActive = [] { return deepSkyWorkspaceActive(); };
  services.planning = [] {
    // Without home screen state the planning context is left alone: the inputs are the current
    // time at latitude and longitude 0.
    if (!common::isHomeScreenStateCreated()) {
      return NightPlanningInputs{base::DateTime::now().millisecondsSinceEpoch(), 0, 0};
    }
    return NightPlanningInputs{common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(),
                               common::currentLatitude(), common::currentLongitude()};
  };
  return services;
}

// Everything a detached coroutine may touch after an await sits here rather than in the page,
// since the page can be destroyed while a catalogue, horizon or job is still under way.
struct NightDeepSkyPageState::Shared {
  NightDeepSkyPageServices services;
  std::function<void()> rebuild;
  bool disposed = false;

  CataloguePhase cataloguePhase = CataloguePhase::loading;
  std::shared_ptr<const DeepSkyCatalogue> catalogue;
  bool catalogueStarted = false;

  double faintestMagnitude = kDefaultFaintestMagnitude;

  // Kept beside the window because an empty window is a result too; the key alone tells whether it
  // was computed.
  std::optional<std::string> darkWindowKey;
  std::optional<DeepSkyNightWindow> darkWindow;

  std::optional<std::string> lastRequestKey;
  std::optional<NightTargetsAnswer> answer;
  // Number of the newest request; raised for each new request key and by dispose, so older answers
  // no longer match.
  int generation = 0;
  bool running = false;
  std::optional<NightTargetRequest> queued;

  std::optional<std::string> horizonKey;
  std::vector<double> horizonProfile;
  // Part of the request key: it rises when the profile is cleared or filled, so targets are
  // computed again though the place is the same.
  int horizonRevision = 0;

  std::optional<std::string> expandedObjectId;
  bool showSelectedTarget = false;
  NightExposureSettings settings{0};

  platform::ListenerHandle settingsListener;
  platform::ListenerHandle ephemerisListener;
  platform::ListenerHandle planningListener;

  bool planningReady() const { return services.planningReady && services.planningReady(); }
  bool workspaceActive() const { return services.workspaceActive && services.workspaceActive(); }

  void requestRebuild() const {
    if (!disposed && rebuild) rebuild();
  }
};

NightDeepSkyPageState::NightDeepSkyPageState(NightDeepSkyPageServices services, std::function<void()> rebuild)
    : shared_(std::make_shared<Shared>()) {
  shared_->services = std::move(services);
  shared_->rebuild = std::move(rebuild);
}

NightDeepSkyPageState::~NightDeepSkyPageState() { dispose(); }

void NightDeepSkyPageState::start() {
  Shared& shared = *shared_;
  // Filled before the listeners exist, so the first values ask for no rebuild.
  synchroniseSettings();
  shared.settingsListener = shared.settings.addListener([this] { shared_->requestRebuild(); });
  shared.ephemerisListener = common::EphemerisSettings::instance().addListener([this] {
    synchroniseSettings();
    shared_->requestRebuild();
  });
  restoreFaintestMagnitude();
  refreshHorizon();
  const DeepSkySelectionState selection = currentDeepSkySelection();
  // An unset source compares unequal, so only an object chosen from the night list opens the
  // selected-target mode; one from the catalogue does not.
  if (shared.workspaceActive() && selection.flag && selection.object && selection.source == kDeepSkySourceNight) {
    shared.showSelectedTarget = true;
  }
  if (shared.planningReady()) {
    common::PlanningContext& context = common::PlanningContext::instance();
    shared.planningListener = platform::listenToAll(
        {&context.clock(), &context.place(), &common::LocationService::instance()}, [this] {
      refreshHorizon();
      shared_->requestRebuild();
    });
  }
  if (!shared.catalogueStarted) {
    shared.catalogueStarted = true;
    platform::runDetached(loadCatalogue(shared_));
  }
}

void NightDeepSkyPageState::dispose() {
  Shared& shared = *shared_;
  // The destructor calls dispose as well, so a second call must change nothing.
  if (shared.disposed) return;
  shared.disposed = true;
  // The listeners capture `this`, so they must end before the page does.
  shared.planningListener = {};
  shared.ephemerisListener = {};
  shared.settingsListener = {};
  // A job still running completes in its worker; its answer is then dropped.
  ++shared.generation;
  shared.queued.reset();
}

QCoro::Task<> NightDeepSkyPageState::loadCatalogue(std::shared_ptr<Shared> shared) {
  std::shared_ptr<const DeepSkyCatalogue> catalogue;
  try {
    if (!shared->services.loadCatalogue) throw DeepSkyCatalogueError("no deep-sky catalogue source");
    catalogue = co_await shared->services.loadCatalogue();
  } catch (const std::exception& error) {
    platform::logLine(std::string("[deep_sky] the night deep-sky page has no catalogue: ") + error.what());
  }
  shared->catalogue = std::move(catalogue);
  shared->cataloguePhase = shared->catalogue ? CataloguePhase::ready : CataloguePhase::failed;
  shared->requestRebuild();
}

NightDeepSkyPageState::CataloguePhase NightDeepSkyPageState::cataloguePhase() const { return shared_->cataloguePhase; }

std::shared_ptr<const DeepSkyCatalogue> NightDeepSkyPageState::catalogue() const { return shared_->catalogue; }

void NightDeepSkyPageState::synchroniseSettings() {
  NightExposureSettings& settings = shared_->settings;
  const double minAltitude = common::ephemerisSetting("minTargetAltitude");
  // A value that is not a number always differs.
  if (!(minAltitude == settings.minTargetAltitude())) settings.setMinTargetAltitude(minAltitude);
  // Each policy other than belowHorizon lets moonlit time count.
  settings.setIncludeMoonlit(common::moonlightPolicy() != common::MoonlightPolicy::belowHorizon);
}

void NightDeepSkyPageState::restoreFaintestMagnitude() {
  const std::optional<double> stored =
      common::readPreferenceDouble(platform::Preferences::instance(), kFaintestMagnitudePreference);
  if (shared_->disposed || !stored || !std::isfinite(*stored)) return;
  shared_->faintestMagnitude = std::clamp(*stored, kFaintestMagnitudeMin, kFaintestMagnitudeMax);
  shared_->requestRebuild();
}

double NightDeepSkyPageState::faintestMagnitude() const { return shared_->faintestMagnitude; }

// Takes the magnitude as given; the clamp applies only when the preference is read back, so the
// range is the caller's to keep.
void NightDeepSkyPageState::chooseFaintestMagnitude(double magnitude) {
  shared_->faintestMagnitude = magnitude;
  shared_->requestRebuild();
  platform::Preferences::instance().setDouble(kFaintestMagnitudePreference, magnitude);
}

void NightDeepSkyPageState::chooseMinTargetAltitude(double degrees) {
  // Only the application-wide setting is written; the page's own copy follows through
  // synchroniseSettings in the ephemeris listener.
  common::setEphemerisSetting("minTargetAltitude", degrees);
}

void NightDeepSkyPageState::toggleExpanded(const std::string& objectId) {
  std::optional<std::string>& expanded = shared_->expandedObjectId;
  if (expanded == objectId) {
    expanded.reset();
  } else {
    expanded = objectId;
  }
  shared_->requestRebuild();
}

const std::optional<std::string>& NightDeepSkyPageState::expandedObjectId() const {
  return shared_->expandedObjectId;
}

void NightDeepSkyPageState::selectTarget(const NightTargetResult& target) {
  const Shared& shared = *shared_;
  if (shared.planningReady()) {
    common::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(target.best.timeMs, true), true);
  }
  // The ephemeris page follows the selection into the selected-target mode.
  if (shared.workspaceActive()) selectDeepSkyObject(target.object, kDeepSkySourceNight);
}

bool NightDeepSkyPageState::showSelectedTarget() const { return shared_->showSelectedTarget; }

std::optional<common::DeepSkyObject> NightDeepSkyPageState::selectedTarget() const {
  if (!shared_->showSelectedTarget || !shared_->workspaceActive()) return std::nullopt;
  // The current selection whatever its source: the night source was required only when start chose
  // this mode.
  return currentDeepSkySelection().object;
}

void NightDeepSkyPageState::refreshHorizon() {
  Shared& shared = *shared_;
  const NightPlanningInputs planning = shared.services.planning();
  std::string key = horizonPlaceKey(planning.latitude, planning.longitude);
  // This runs on clock changes too, so an unchanged place must end here without a fetch.
  if (key == shared.horizonKey) return;
  shared.horizonKey = key;
  // Until the new terrain arrives, jobs get an empty profile rather than the horizon of the
  // previous place.
  shared.horizonProfile.clear();
  ++shared.horizonRevision;
  if (!shared.services.horizon) return;
  platform::runDetached(
      fetchHorizon(shared_, std::move(key), shared.services.horizon(planning.latitude, planning.longitude)));
}

QCoro::Task<> NightDeepSkyPageState::fetchHorizon(std::shared_ptr<Shared> shared, std::string key,
                                                  QCoro::Task<std::vector<double>> fetch) {
  std::vector<double> profile;
  try {
    profile = co_await std::move(fetch);
  } catch (const std::exception& error) {
    // The flat horizon stays in force.
    platform::logLine(std::string("[deep_sky] the terrain horizon for the night deep-sky page failed: ") +
                      error.what());
    // horizonKey keeps its value, so the same place is not fetched again after a failure.
    co_return;
  }
  // The place may have changed during the fetch: a profile for A that arrives once the key is B is
  // dropped.
  if (shared->disposed || shared->horizonKey != key) co_return;
  shared->horizonProfile = std::move(profile);
  ++shared->horizonRevision;
  shared->requestRebuild();
}

// Starts work only when a key differs from the last one, so it can be called on every rebuild. It
// does not wait for the job: the frame carries the last finished answer, which may belong to an
// earlier request.
NightDeepSkyListFrame NightDeepSkyPageState::listFrame() {
  Shared& shared = *shared_;
  const NightPlanningInputs planning = shared.services.planning();
  const double nightSunAltitude = common::ephemerisSetting("nightSunAltitude");
  const NoonToNoonBounds bounds = noonToNoonBounds(planning.timeMs, shared.services.clock);
  const std::string windowKey = darkWindowKey(bounds, planning.latitude, planning.longitude, nightSunAltitude);
  if (windowKey != shared.darkWindowKey) {
    shared.darkWindow = computeDeepSkyNightWindow(bounds.startMs, bounds.endMs, planning.latitude,
                                                  planning.longitude, nightSunAltitude);
    shared.darkWindowKey = windowKey;
  }
  NightDeepSkyListFrame frame{shared.darkWindow, nullptr};
  if (!shared.darkWindow || !shared.catalogue) return frame;

  const NightExposureSettings& settings = shared.settings;
  // A new job input needs a place in this key; otherwise a change of it would leave the old
  // targets standing.
  const std::string key = nightTargetRequestKey({.latitude = planning.latitude,
                                                 .longitude = planning.longitude,
                                                 .window = *shared.darkWindow,
                                                 .faintestMagnitude = shared.faintestMagnitude,
                                                 .minTargetAltitude = settings.minTargetAltitude(),
                                                 .moonTimeCounts = settings.includeMoonlit(),
                                                 .settingsRevision = common::EphemerisSettings::instance().revision(),
                                                 .horizonKey = shared.horizonKey,
                                                 .horizonRevision = shared.horizonRevision});
  if (key != shared.lastRequestKey) {
    // Stored before submit, so another build during the computation does not submit the same
    // request.
    shared.lastRequestKey = key;
    const int generation = ++shared.generation;
    NightTargetJob job = buildNightTargetJob(shared.catalogue->objects, shared.faintestMagnitude, *shared.darkWindow,
                                             planning.latitude, planning.longitude, settings.minTargetAltitude(),
                                             settings.includeMoonlit(), shared.horizonProfile, nightSunAltitude,
                                             common::moonlightFilter(), shared.services.clock);
    submit(shared_, NightTargetRequest{generation, key, *shared.darkWindow, std::move(job)});
  }
  // The frame points at the stored answer, which the next finished job overwrites, so the pointer
  // is for immediate use and not for keeping.
  if (shared.answer) frame.answer = &*shared.answer;
  return frame;
}

// With request 4 running, 5 waits until 6 replaces it; when 4 ends its answer is dropped, as 4 is
// not 6, and 6 runs.
void NightDeepSkyPageState::submit(const std::shared_ptr<Shared>& shared, NightTargetRequest request) {
  // The inputs went back to those of the stored answer: it is right again, so nothing waits, and a
  // job still running is outdated by its generation.
  if (shared->answer && shared->answer->key == request.key) {
    shared->queued.reset();
  } else if (shared->running) {
    // Only the newest request waits.
    shared->queued = std::move(request);
  } else {
    platform::runDetached(run(shared, std::move(request)));
  }
}

QCoro::Task<> NightDeepSkyPageState::run(std::shared_ptr<Shared> shared, NightTargetRequest request) {
  // Set before the first await, so a submit made during the job queues instead of starting a
  // second one.
  shared->running = true;
  // Filled before the job runs, so a failed one still yields an answer for this key: the window
  // and no targets.
  NightTargetsAnswer answer{request.key, request.window, {}};
  try {
    QCoro::Task<NightTargetJobResult> running = shared->services.runJob(request.job);
    NightTargetJobResult result = co_await std::move(running);
    answer.window.moonUpIntervals = std::move(result.moonUpIntervals);
    // Only shortens: 12 targets become the first 7, while 4 stay 4, since an unconditional resize
    // would pad the list with blank ones.
    if (result.targets.size() > kShownTargets) result.targets.resize(kShownTargets);
    answer.targets = std::move(result.targets);
  } catch (...) {
    platform::reportFrameworkError({.error = std::current_exception(),
                                    .library = "orvane_cards",
                                    .context = "computing night deep-sky targets",
                                    .information = {}});
  }
  // Cleared before the rebuild below, which can lead back to submit through listFrame.
  shared->running = false;
  if (shared->disposed) co_return;
  if (request.generation == shared->generation) {
    shared->answer = std::move(answer);
    shared->requestRebuild();
  }
  if (shared->queued) {
    NightTargetRequest next = std::move(*shared->queued);
    // A moved-from optional still counts as filled, so it needs the reset.
    shared->queued.reset();
    if (next.generation == shared->generation) submit(shared, std::move(next));
  }
}

NightExposureSettings& NightDeepSkyPageState::settings() { return shared_->settings; }
const std::optional<std::string>& NightDeepSkyPageState::darkWindowCacheKey() const { return shared_->darkWindowKey; }
const std::optional<std::string>& NightDeepSkyPageState::lastRequestKey() const { return shared_->lastRequestKey; }
int NightDeepSkyPageState::generation() const { return shared_->generation; }
bool NightDeepSkyPageState::running() const { return shared_->running; }
bool NightDeepSkyPageState::hasQueuedRequest() const { return shared_->queued.has_value(); }
const std::optional<std::string>& NightDeepSkyPageState::horizonKey() const { return shared_->horizonKey; }
const std::vector<double>& NightDeepSkyPageState::horizonProfile() const { return shared_->horizonProfile; }
int NightDeepSkyPageState::horizonRevision() const { return shared_->horizonRevision; }

}  // namespace orvane::planning
