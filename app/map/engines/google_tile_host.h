#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "map/engines/core/google_tile_host_mode.h"
#include "map/engines/providers/core/provider_region.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// Which host serves Google tiles: the official one, or a China mirror where
// the official host is blocked. The user picks a mode; in auto mode a start-up
// detection, probes of the official host and of the backend's mirror list,
// and a health check after repeated tile failures decide. Google tile sources
// read `active` and `currentMirror`; their layers reload when `revision`
// moves. Everything here is silent: failures only log. UI loop; one state for
// the process.
struct GoogleTileHostState {
  platform::ValueNotifier<GoogleTileHostMode> mode{GoogleTileHostMode::automatic};
  platform::ValueNotifier<GoogleTileHost> detected{GoogleTileHost::official};
  platform::ValueNotifier<GoogleTileHost> active{GoogleTileHost::official};
  // Incremented whenever the effective host changes.
  platform::ValueNotifier<int> revision{0};
  // The mirror entry in use in China (template or bare host).
  platform::ValueNotifier<std::optional<std::string>> currentMirror{};
  bool detectedThisRun = false;
  // Set once per run by detectChinaRegion: the device zone is one of
  // mainland China's, and one of the European Economic Area's.
  std::optional<bool> likelyInChina{};
  bool isEeaDevice = false;
  // Google tiles that failed in a row since the last good one or host change.
  int failureStreak = 0;
  // Bumped by resetGoogleTileFailures: a health check started before drops its verdict.
  int generation = 0;
  bool healthCheckRunning = false;
  // Re-checks started without waiting that have not ended yet.
  int pendingChecks = 0;
  // Google tiles keep failing although the network is up.
  platform::ValueNotifier<bool> tilesFailing{false};
};
GoogleTileHostState& googleTileHostState();

// Time limits of the host tests (tests shorten them).
struct GoogleTileHostTiming {
  std::chrono::milliseconds hostCheckLimit{6000};
  std::chrono::milliseconds mirrorProbeLimit{5000};
  std::chrono::milliseconds mirrorListLimit{5000};
  // The pause before a scheduled re-probe of the official host.
  std::chrono::milliseconds reprobeDelay{1500};
};
GoogleTileHostTiming& googleTileHostTiming();

// The device's time-zone name, none when the system does not tell; tests
// replace it. Read once per run by detectChinaRegion.
std::function<std::optional<std::string>()>& googleTileTimeZoneSource();

inline constexpr const char* kPrefGoogleTileHostMode = "PREF_GOOGLE_TILE_HOST_MODE";
inline constexpr const char* kPrefGoogleTileHost = "PREF_GOOGLE_TILE_HOST";
inline constexpr const char* kPrefGoogleTileMirror = "PREF_GOOGLE_TILE_MIRROR";

// The user's own China host ("google_china_tiles") when not blank, else the
// current mirror, else the user's "google_tile_mirror" value (maybe empty).
std::string googleChinaTileHost();

// Runs the start-up decision once per run; `force` re-tests at once.
QCoro::Task<> detectGoogleTileRegion(bool force = false);
// The user's pick on the provider page: auto re-runs the detection, a pinned
// mode sets the host at once and re-checks it in the background.
QCoro::Task<> setGoogleTileHostMode(GoogleTileHostMode mode);
// Tests the official host, then (when it fails, in auto mode) the user's
// China host or the fastest mirror; true when a usable host was found.
// `persist` stores the outcome.
QCoro::Task<bool> probeGoogleTileHost(bool persist);
// Whether the host's test tile comes back (status 200, a body) within 6 s.
QCoro::Task<bool> checkGoogleTileHostReachable(GoogleTileHost host);
// The official host's check, shared by callers while one runs.
QCoro::Task<bool> checkOfficialGoogleHostShared();
// Stores the time of an official-host result and publishes its reachability.
void recordGoogleProbe(bool reachable);
// The official host's check (shared with a running one); false at once when
// the host mode is pinned to China or no official host is set.
QCoro::Task<bool> probeOfficialGoogleTileHost();
// In mainland China only: (re)starts the short timer after which the
// official host is probed again.
void scheduleGoogleReprobe();
bool googleReprobePending();
// The fastest mirror of the backend's list, none when none answered.
QCoro::Task<std::optional<std::string>> chooseFastestGoogleMirror();
// The backend's active mirrors, or the built-in one-entry list.
QCoro::Task<std::vector<std::string>> fetchGoogleTileMirrors();
// The entry and its answer time in milliseconds, none when it failed.
QCoro::Task<std::optional<std::pair<std::string, std::int64_t>>> probeGoogleMirror(std::string entry);
// Stores the active host and a non-empty current mirror.
void persistGoogleTileHost();
// Re-tests the active host and repairs the choice where it can.
QCoro::Task<> recheckGoogleTileHost();
// Runs `action`; moves `revision` when the effective host label changed.
QCoro::Task<> applyGoogleTileHostChange(std::function<QCoro::Task<>()> action);

GoogleTileHostMode readGoogleTileHostMode();
// False without a stored host; else publishes it and a stored mirror.
bool readStoredGoogleTileHost();
// Decides both region flags from the device zone the first time (a device
// without a zone name is in neither region) and answers the China flag.
bool detectChinaRegion();
// Both flags of this run, deciding them first when needed.
ProviderRegion deviceRegion();

// A Google tile arrived, or the host changed: the failure streak starts over.
void resetGoogleTileFailures();
// A Google tile failed on every try; more than 5 in a row while online start
// the health check.
void countGoogleTileFailure();
// Starts runGoogleTileHealthCheck unless one runs.
void startGoogleTileHealthCheck();
QCoro::Task<> runGoogleTileHealthCheck();

// Forgets the whole state (tests: a fresh run).
void resetGoogleTileHostForTesting();

}  // namespace orvane::map
