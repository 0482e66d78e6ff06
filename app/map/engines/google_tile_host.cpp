/*
 * Decides at run time which server supplies Google map tiles and keeps the decision in one
 * process-wide state of observable values. Start-up detection publishes a stored or guessed host
 * at once, then lets detached network probes correct it; later, a long streak of tile failures
 * leads to a health check built on the same probes. Changes wrapped in applyGoogleTileHostChange
 * move the revision, which tells listeners to reload. Nothing here locks, so the code depends on
 * one event loop, and shared state may differ after each co_await that suspends.
 */
#include "map/engines/google_tile_host.h"

#include <QTimeZone>
#include <QTimer>
#include <QUrl>

#include <exception>

#include <nlohmann/json.hpp>
#include <utility>

#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "common/net/online_flag.h"
#include "map/engines/core/google_tile_mirror_list.h"
#include "map/engines/core/tile_source_catalogue.h"
#include "map/engines/ports.h"
#include "map/engines/providers/core/provider_region.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/surface/google_substitute.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::map {
namespace {

using Clock = std::chrono::steady_clock;

platform::Preferences& prefs() { return platform::Preferences::instance(); }

// With no credential function installed the answer is an empty string, the same as for an unset
// value, so callers need just one emptiness test.
std::string userCredential(std::string_view providerId) {
  const auto& credentialFor = mapEnginesCredentialsPort.get().credentialFor;
  return credentialFor ? credentialFor(providerId) : std::string();
}

// For "  a b \n" the first kept index is 2 and the last is 4, so 4 - 2 + 1 = 3 characters, "a b",
// remain. Text of nothing but blanks must return early, because substr would throw on npos.
std::string trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool networkAvailable() { return common::onlineFlag().value(); }

// A machine kept off the tile services (no official host set) tests nothing.
bool hostsConfigured() { return !tileHostSettings().googleOfficial.empty(); }

// A test tile passes on status 200 with a body; any failure is false.
QCoro::Task<bool> testTile(std::string url, std::chrono::milliseconds limit) {
  try {
    platform::HttpHeaders headers{{"User-Agent", tileUserAgentFor(url, tileHostSettings())}};
    const platform::HttpResponse response = co_await platform::HttpClient().get(url, std::move(headers), limit);
    co_return response.status == 200 && !response.body.empty();
  } catch (const std::exception& error) {
    // Only a thrown error is logged; a wrong status or an empty body gives false without a log
    // line.
    platform::logLine("[gmap] host test failed: " + url + ": " + error.what());
    co_return false;
  }
}

// A value to compare, not to show: all official states share one word, while in China the label is
// the mirror entry itself. Swapping one mirror for another therefore counts as a change, but a new
// mirror does not while the official host is active.
std::string effectiveHostLabel() {
  return googleTileHostState().active.value() == GoogleTileHost::official ? std::string("official")
                                                                           : googleChinaTileHost();
}

// Joins simultaneous official checks into one request. Waiters are added only while `running` is
// true, and the caller that set the flag answers them.
struct SharedOfficialCheck {
  bool running = false;
  std::vector<platform::Completer<bool>> waiters;
};
SharedOfficialCheck& sharedOfficialCheck() {
  static SharedOfficialCheck check;
  return check;
}

// Has the signature applyGoogleTileHostChange takes, so a re-check can be passed by name.
QCoro::Task<> recheckAction() { co_await recheckGoogleTileHost(); }

// Runs a check without waiting for it, counted in pendingChecks.
QCoro::Task<> countedCheck(QCoro::Task<> check) {
  GoogleTileHostState& state = googleTileHostState();
  // Tasks start at once, so `check` has already run to its first suspension before it is counted
  // here.
  ++state.pendingChecks;
  std::exception_ptr failure;
  try {
    co_await std::move(check);
  } catch (...) {
    // The exception is held back so that the count goes down on the failing path too, then it is
    // rethrown.
    failure = std::current_exception();
  }
  --state.pendingChecks;
  if (failure) std::rethrow_exception(failure);
}

// Drops the bool so the probe fits countedCheck; the result still reaches listeners through
// recordGoogleProbe.
QCoro::Task<> officialProbeTask() { co_await probeOfficialGoogleTileHost(); }

// Returns the pointer by reference so that scheduleGoogleReprobe can fill it in; it stays null
// until the first scheduling.
QTimer*& reprobeTimer() {
  static QTimer* timer = nullptr;
  return timer;
}

}  // namespace

GoogleTileHostState& googleTileHostState() {
  static GoogleTileHostState state;
  return state;
}

GoogleTileHostTiming& googleTileHostTiming() {
  static GoogleTileHostTiming timing;
  return timing;
}

// A replacement must be set before detectChinaRegion first runs, because that function caches its
// answer.
std::function<std::optional<std::string>()>& googleTileTimeZoneSource() {
  static std::function<std::optional<std::string>()> source = []() -> std::optional<std::string> {
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (id.isEmpty()) return std::nullopt;
    return id.toStdString();
  };
  return source;
}

// Blank user values are trimmed to nothing and fall through. With an own host of "  ", no current
// mirror and a "google_tile_mirror" of " h ", the result is "h".
std::string googleChinaTileHost() {
  if (std::string own = trimmed(userCredential("google_china_tiles")); !own.empty()) return own;
  if (const auto& mirror = googleTileHostState().currentMirror.value(); mirror && !mirror->empty()) return *mirror;
  return trimmed(userCredential("google_tile_mirror"));
}

QCoro::Task<bool> checkGoogleTileHostReachable(GoogleTileHost host) {
  const TileHostSettings& hosts = tileHostSettings();
  // The China address is worked out when the check starts, so a mirror chosen during the test does
  // not alter what is being tested.
  const std::string url = host == GoogleTileHost::official ? googleOfficialProbeUrl(hosts)
                                                           : googleMirrorProbeUrl(googleChinaTileHost(), hosts);
  const bool passed = co_await testTile(url, googleTileHostTiming().hostCheckLimit);
  // Offline, a failed test says nothing about the host.
  if (host == GoogleTileHost::official && (passed || networkAvailable())) recordGoogleProbe(passed);
  co_return passed;
}

QCoro::Task<bool> checkOfficialGoogleHostShared() {
  SharedOfficialCheck& shared = sharedOfficialCheck();
  if (shared.running) {
    platform::Completer<bool> waiter;
    // The list holds a copy while this coroutine awaits the original, so both must refer to the
    // same pending result.
    shared.waiters.push_back(waiter);
    co_return co_await waiter;
  }
  // Set before the first suspension; otherwise a second caller could slip in and send its own
  // request.
  shared.running = true;
  const bool passed = co_await checkGoogleTileHostReachable(GoogleTileHost::official);
  // The flag is cleared and the list swapped out before anyone is answered. A waiter that resumes
  // at once and asks again then starts a new check instead of growing the list being walked.
  shared.running = false;
  for (const auto& waiter : std::exchange(shared.waiters, {})) waiter.complete(passed);
  co_return passed;
}

void recordGoogleProbe(bool reachable) {
  // Wall-clock milliseconds since the epoch, unlike the steady clock that times the mirrors.
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  googleReachability().setValue({.reachable = reachable, .resultAtMs = now});
}

// False covers both "not asked" and "asked and failed"; only a real test can update the recorded
// reachability.
QCoro::Task<bool> probeOfficialGoogleTileHost() {
  // A host pinned to China, or a machine kept off the tile services, never asks the official host.
  if (!hostsConfigured() || googleTileHostState().mode.value() == GoogleTileHostMode::china) co_return false;
  co_return co_await checkOfficialGoogleHostShared();
}

void scheduleGoogleReprobe() {
  if (!detectChinaRegion()) return;
  QTimer*& timer = reprobeTimer();
  if (timer == nullptr) {
    timer = new QTimer();
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [] {
      platform::runDetached(countedCheck(officialProbeTask()));
    });
  }
  // Starting an active timer restarts it, so a burst of calls ends in one probe, by default 1500
  // ms after the last call.
  timer->start(googleTileHostTiming().reprobeDelay);
}

bool googleReprobePending() { return reprobeTimer() != nullptr && reprobeTimer()->isActive(); }

// The result has at least one entry: a missing backend, a bad status, an unreadable answer and an
// empty list all fall back to the built-in mirror.
QCoro::Task<std::vector<std::string>> fetchGoogleTileMirrors() {
  const std::vector<std::string> builtIn{tileHostSettings().googleDefaultMirror};
  const std::string base = common::backendBaseUrl();
  if (base.empty()) co_return builtIn;
  // The filter {"active":true} travels as %7B%22active%22%3Atrue%7D, and %2C is the comma between
  // the sort keys.
  const std::string url = common::backendClassUrl("GoogleTileMirror") + "?where=" +
                          QUrl::toPercentEncoding(QString::fromStdString(nlohmann::json{{"active", true}}.dump()))
                              .toStdString() +
                          "&order=sort%2Chost%2CurlTemplate&limit=50";
  try {
    const platform::HttpResponse response =
        co_await platform::HttpClient().get(url, common::backendAuthHeaders(), googleTileHostTiming().mirrorListLimit);
    if (response.status != 200) {
      platform::logLine("[gmap] mirror list: backend answered HTTP " + std::to_string(response.status));
      co_return builtIn;
    }
    std::vector<std::string> mirrors = parseGoogleTileMirrorList(response.body, "backend class GoogleTileMirror");
    co_return mirrors.empty() ? builtIn : mirrors;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[gmap] mirror list not read: ") + error.what());
    co_return builtIn;
  }
}

// The entry is taken by value because the coroutine needs it after suspending, first for the test
// address and then for the answer.
QCoro::Task<std::optional<std::pair<std::string, std::int64_t>>> probeGoogleMirror(std::string entry) {
  const auto started = Clock::now();
  const bool passed =
      co_await testTile(googleMirrorProbeUrl(entry, tileHostSettings()), googleTileHostTiming().mirrorProbeLimit);
  if (!passed) co_return std::nullopt;
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
  co_return std::make_pair(std::move(entry), static_cast<std::int64_t>(elapsed));
}

QCoro::Task<std::optional<std::string>> chooseFastestGoogleMirror() {
  const std::vector<std::string> mirrors = co_await fetchGoogleTileMirrors();
  if (mirrors.empty()) co_return std::nullopt;
  // Tasks start at once: every probe is in flight before the first is awaited.
  std::vector<QCoro::Task<std::optional<std::pair<std::string, std::int64_t>>>> probes;
  probes.reserve(mirrors.size());
  for (const std::string& mirror : mirrors) probes.push_back(probeGoogleMirror(mirror));
  // One slot per mirror, in list order, with failures kept as empty slots. Answers of 120 ms, none
  // and 80 ms give {120, none, 80}, so index 2 still names the third mirror.
  std::vector<std::optional<std::int64_t>> elapsed;
  for (auto& probe : probes) {
    const auto answer = co_await probe;
    elapsed.push_back(answer ? std::optional<std::int64_t>(answer->second) : std::nullopt);
  }
  const std::optional<std::size_t> best = fastestMirrorIndex(elapsed);
  if (!best) co_return std::nullopt;
  co_return std::as_const(mirrors[*best]);
}

QCoro::Task<bool> probeGoogleTileHost(bool persist) {
  GoogleTileHostState& state = googleTileHostState();
  if (!hostsConfigured()) co_return false;
  const bool officialOk =
      co_await testTile(googleOfficialProbeUrl(tileHostSettings()), googleTileHostTiming().hostCheckLimit);
  if (networkAvailable()) recordGoogleProbe(officialOk);
  // Published in pinned modes too, so `detected` can differ from `active`.
  state.detected.setValue(officialOk ? GoogleTileHost::official : GoogleTileHost::china);
  // A pinned mode keeps the user's host.
  if (state.mode.value() != GoogleTileHostMode::automatic) co_return officialOk;
  state.active.setValue(state.detected.value());
  bool result = officialOk;
  if (officialOk) {
    resetGoogleTileFailures();
  } else {
    // The user's own host takes precedence in googleChinaTileHost, so racing the mirrors could not
    // change the host in use.
    if (!trimmed(userCredential("google_china_tiles")).empty()) {
      result = co_await checkGoogleTileHostReachable(GoogleTileHost::china);
    } else if (std::optional<std::string> mirror = co_await chooseFastestGoogleMirror()) {
      state.currentMirror.setValue(std::move(mirror));
      result = true;
    } else {
      // No listed mirror answered, so the last try is whatever googleChinaTileHost still offers:
      // the earlier mirror or the user's fallback value.
      result = co_await checkGoogleTileHostReachable(GoogleTileHost::china);
    }
    // Without a usable host the streak and generation stay as they are, so a health check waiting
    // on this probe can still report the failure.
    if (result) resetGoogleTileFailures();
  }
  if (persist) persistGoogleTileHost();
  co_return result;
}

void persistGoogleTileHost() {
  const GoogleTileHostState& state = googleTileHostState();
  prefs().setString(kPrefGoogleTileHost, std::string(googleTileHostName(state.active.value())));
  // With no current mirror, an earlier stored one is left in place.
  if (const auto& mirror = state.currentMirror.value(); mirror && !mirror->empty()) {
    prefs().setString(kPrefGoogleTileMirror, *mirror);
  }
}

QCoro::Task<> recheckGoogleTileHost() {
  if (!networkAvailable() || !hostsConfigured()) co_return;
  GoogleTileHostState& state = googleTileHostState();
  // The mode as it was when the re-check began decides the last step, even
  // when the user picks another one while the probes run.
  const GoogleTileHostMode mode = state.mode.value();
  // A pinned mode tests the official host only to refresh `detected`; the active host is dealt
  // with below.
  if (mode != GoogleTileHostMode::automatic) {
    const bool officialOk = co_await checkGoogleTileHostReachable(GoogleTileHost::official);
    state.detected.setValue(officialOk ? GoogleTileHost::official : GoogleTileHost::china);
  }
  const bool ownChinaHost = !trimmed(userCredential("google_china_tiles")).empty();
  // These cases have one fixed host to test. Otherwise the mirrors are raced again, and the winner
  // replaces the current one even if that still works.
  if (state.active.value() == GoogleTileHost::official || ownChinaHost) {
    if (co_await checkGoogleTileHostReachable(state.active.value())) {
      resetGoogleTileFailures();
      co_return;
    }
  } else if (std::optional<std::string> mirror = co_await chooseFastestGoogleMirror()) {
    state.currentMirror.setValue(std::move(mirror));
    resetGoogleTileFailures();
    co_return;
  }
  // Reached when the active host failed or no mirror answered. A pinned mode keeps its host;
  // automatic mode runs the full decision without storing it.
  if (mode == GoogleTileHostMode::automatic) co_await probeGoogleTileHost(false);
}

// `action` is taken by value so that it lives in this coroutine's frame while its task is
// suspended. However many values the action sets, the revision moves by at most one.
QCoro::Task<> applyGoogleTileHostChange(std::function<QCoro::Task<>()> action) {
  const std::string before = effectiveHostLabel();
  co_await action();
  if (effectiveHostLabel() != before) {
    GoogleTileHostState& state = googleTileHostState();
    state.revision.setValue(state.revision.value() + 1);
  }
}

GoogleTileHostMode readGoogleTileHostMode() {
  const std::optional<std::string> stored = prefs().getString(kPrefGoogleTileHostMode);
  const GoogleTileHostMode mode =
      parseGoogleTileHostMode(stored ? std::optional<std::string_view>(*stored) : std::nullopt);
  googleTileHostState().mode.setValue(mode);
  return mode;
}

// Sets `detected` but not `active`, since the mode, read afterwards, decides whether the stored
// host is used.
bool readStoredGoogleTileHost() {
  const std::optional<std::string> host = prefs().getString(kPrefGoogleTileHost);
  if (!host) return false;
  GoogleTileHostState& state = googleTileHostState();
  state.detected.setValue(parseGoogleTileHost(*host));
  if (const auto mirror = prefs().getString(kPrefGoogleTileMirror); mirror && !mirror->empty()) {
    state.currentMirror.setValue(*mirror);
  }
  return true;
}

bool detectChinaRegion() {
  GoogleTileHostState& state = googleTileHostState();
  // The first answer stands for the run, even one reached without a zone name.
  if (state.likelyInChina) return *state.likelyInChina;
  const std::optional<std::string> zone = googleTileTimeZoneSource() ? googleTileTimeZoneSource()() : std::nullopt;
  const ProviderRegion region = zone ? detectProviderRegion(*zone) : ProviderRegion{};
  state.likelyInChina = region.isChina;
  state.isEeaDevice = region.isEea;
  return region.isChina;
}

ProviderRegion deviceRegion() {
  // Must come first, because this call also fills isEeaDevice.
  const bool china = detectChinaRegion();
  return {.isChina = china, .isEea = googleTileHostState().isEeaDevice};
}

QCoro::Task<> detectGoogleTileRegion(bool force) {
  GoogleTileHostState& state = googleTileHostState();
  if (force) {
    resetGoogleTileFailures();
    state.detectedThisRun = true;
    if (state.mode.value() == GoogleTileHostMode::automatic) {
      // Named: GCC 12 destroys a lambda temporary of a co_await twice.
      const std::function<QCoro::Task<>()> probe = []() -> QCoro::Task<> { co_await probeGoogleTileHost(true); };
      co_await applyGoogleTileHostChange(probe);
    } else {
      co_await applyGoogleTileHostChange(recheckAction);
    }
    co_return;
  }
  if (state.detectedThisRun) co_return;
  // Set before the work below, so a later unforced call returns early instead of starting the
  // checks twice.
  state.detectedThisRun = true;
  const bool china = detectChinaRegion();
  // A stored host wins over the time-zone guess.
  if (!readStoredGoogleTileHost()) state.detected.setValue(china ? GoogleTileHost::china : GoogleTileHost::official);
  const GoogleTileHostMode mode = readGoogleTileHostMode();
  if (mode == GoogleTileHostMode::automatic) {
    state.active.setValue(state.detected.value());
  } else {
    state.active.setValue(mode == GoogleTileHostMode::official ? GoogleTileHost::official : GoogleTileHost::china);
  }
  resetGoogleTileFailures();
  platform::runDetached(countedCheck(applyGoogleTileHostChange(recheckAction)));
  // With a mirror active, a successful re-check never asks the official host, so it is probed
  // separately. This probe records reachability and does not switch the host.
  if (mode == GoogleTileHostMode::automatic && china) platform::runDetached(countedCheck(officialProbeTask()));
}

QCoro::Task<> setGoogleTileHostMode(GoogleTileHostMode mode) {
  GoogleTileHostState& state = googleTileHostState();
  state.mode.setValue(mode);
  if (mode == GoogleTileHostMode::automatic) {
    // The stored host goes as well, so the detection below starts from the time zone rather than
    // from an old result. Clearing detectedThisRun is what lets it run again.
    prefs().remove(kPrefGoogleTileHostMode);
    prefs().remove(kPrefGoogleTileHost);
    state.detectedThisRun = false;
    co_await detectGoogleTileRegion(false);
    co_return;
  }
  prefs().setString(kPrefGoogleTileHostMode, std::string(googleTileHostModeName(mode)));
  // A pin counts as this run's detection, so a later unforced call cannot replace it.
  state.detectedThisRun = true;
  const GoogleTileHost host = mode == GoogleTileHostMode::official ? GoogleTileHost::official : GoogleTileHost::china;
  const std::function<QCoro::Task<>()> pin = [host]() -> QCoro::Task<> {
    googleTileHostState().active.setValue(host);
    co_return;
  };
  co_await applyGoogleTileHostChange(pin);
  resetGoogleTileFailures();
  // Wrapped as a host change because a re-check in pinned China mode may pick another mirror,
  // which must move the revision again.
  platform::runDetached(countedCheck(applyGoogleTileHostChange(recheckAction)));
}

void resetGoogleTileFailures() {
  GoogleTileHostState& state = googleTileHostState();
  ++state.generation;
  state.failureStreak = 0;
  state.tilesFailing.setValue(false);
}

void countGoogleTileFailure() {
  GoogleTileHostState& state = googleTileHostState();
  ++state.failureStreak;
  // Failures 1 to 5 are only counted; the sixth starts a check. Once tilesFailing is set, further
  // failures start none until a reset clears it.
  if (state.failureStreak > 5 && networkAvailable() && !state.tilesFailing.value()) startGoogleTileHealthCheck();
}

void startGoogleTileHealthCheck() {
  GoogleTileHostState& state = googleTileHostState();
  if (state.healthCheckRunning) return;
  // Set before the launch, since the task begins running inside the call below.
  state.healthCheckRunning = true;
  platform::runDetached(countedCheck(runGoogleTileHealthCheck()));
}

QCoro::Task<> runGoogleTileHealthCheck() {
  GoogleTileHostState& state = googleTileHostState();
  const int generation = state.generation;
  std::exception_ptr failure;
  try {
    const bool passed = state.mode.value() == GoogleTileHostMode::automatic
                            ? co_await probeGoogleTileHost(false)
                            : co_await checkGoogleTileHostReachable(state.active.value());
    // A changed generation means a reset happened meanwhile, so this verdict is stale. A
    // successful automatic probe resets the failures itself and so skips this block; the pinned
    // check does not, which is why a pass resets them here.
    if (state.generation == generation) {
      if (passed) {
        resetGoogleTileFailures();
      } else if (networkAvailable() && state.failureStreak > 5) {
        state.tilesFailing.setValue(true);
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // Cleared before the restart test, or startGoogleTileHealthCheck would return at once. The
  // restart catches a new streak that passed 5 during this check, when further starts were
  // refused.
  state.healthCheckRunning = false;
  // Offline the next tile failure starts it again; restarting here would spin.
  if (state.failureStreak > 5 && !state.tilesFailing.value() && networkAvailable()) startGoogleTileHealthCheck();
  if (failure) std::rethrow_exception(failure);
}

// Call it with no detached check in flight: one ending later would take pendingChecks down to -1.
// Stored preferences, the timing limits and the time-zone source are left as they are.
void resetGoogleTileHostForTesting() {
  if (reprobeTimer() != nullptr) reprobeTimer()->stop();
  GoogleTileHostState& state = googleTileHostState();
  state.mode.setValue(GoogleTileHostMode::automatic);
  state.detected.setValue(GoogleTileHost::official);
  state.active.setValue(GoogleTileHost::official);
  state.revision.setValue(0);
  state.currentMirror.setValue(std::nullopt);
  state.detectedThisRun = false;
  state.likelyInChina.reset();
  state.isEeaDevice = false;
  state.failureStreak = 0;
  state.generation = 0;
  state.healthCheckRunning = false;
  state.pendingChecks = 0;
  state.tilesFailing.setValue(false);
  sharedOfficialCheck() = {};
  googleReachability().setValue({});
}

}  // namespace orvane::map
