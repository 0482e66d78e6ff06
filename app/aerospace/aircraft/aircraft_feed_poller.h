#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "aerospace/aircraft/aircraft_nearby_fetch.h"
#include "aerospace/aircraft/core/aircraft_source_endpoint.h"
#include "aerospace/aircraft/core/aircraft_source_kind.h"
#include "aerospace/aircraft/core/aircraft_source_rotation.h"
#include "aerospace/aircraft/core/transit_prediction.h"
#include "base/date_time.h"
#include "common/geo/geoid_grid.h"
#include "common/l10n/app_localizations.h"
#include "common/net/issue_log.h"
#include "platform/core/completer.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::platform::ui {
class AnimationClock;
}

namespace orvane::aerospace {

class WebViewJsonFetcher;
class AircraftFeedPoller;

// Where the transit watch takes the observer from; the poller always uses the
// fixed planning place.
enum class AirplaneObserverMode { fixed };

// The aircraft of one fetch, shared by every copy of the state that holds
// them: a new fetch is a new list, so readers can tell one by its address.
using LiveAircraftList = std::shared_ptr<const std::vector<LiveAircraft>>;

// What the poller publishes after each fetch (immutable; copies with some
// fields replaced are new states).
struct AircraftTransitCandidate {
  std::optional<TransitPredictionSet> predictions{};
  std::optional<AircraftTransitPrediction> best{};
  std::optional<bool> betterSpot{};  // a walk would turn the best near miss into a transit
  LiveAircraftList aircraft = std::make_shared<const std::vector<LiveAircraft>>();
  bool loading = true;       // a fetch is awaited
  bool targetsDown = false;  // the fetch was skipped: no target above the horizon
  double radiusNm = 30;
  std::optional<base::DateTime> fetchedAt{};
  double latencySec = 0;
};
using AircraftWatchState = std::shared_ptr<const AircraftTransitCandidate>;

// The transit alerts that run on the poller's results; empty members do
// nothing (no alerts are installed).
struct AircraftTransitAlertHooks {
  // After a successful fetch cycle while the transit watch is on.
  std::function<void(AircraftFeedPoller&, const TransitPredictionResult&)> raiseTransitAlerts{};
  // When the watch stops or is reset: cancels the alert notifications.
  std::function<void(AircraftFeedPoller&)> cancelTransitAlerts{};
  // After each successful fetch cycle.
  std::function<void(AircraftFeedPoller&)> playDataChime{};
};

// The camera the transit capture frames with: sensor width and height (mm)
// and the focal length (mm) it shoots at.
struct AircraftCaptureCamera {
  double sensorWidthMm = 0;
  double sensorHeightMm = 0;
  double focalLengthMm = 0;
};

// The time sources of the poller and the live feed: `now` gives the current
// time (UTC) and `timers` runs their timers.
struct AircraftPollerClock {
  std::function<base::DateTime()> now{};
  platform::ui::AnimationClock* timers = nullptr;
};

// The application's aircraft poller: fetches the aircraft around the observer
// on a timer while the transit watch or the live feed wants them, predicts
// their transits of the chosen targets and publishes both. Fields are those of
// its record; the operations below keep them consistent. Main thread only.
class AircraftFeedPoller {
 public:
  using Clock = AircraftPollerClock;

  // The process's poller, created on first use on the real clocks.
  static AircraftFeedPoller& instance();

  // A poller on `clock` (empty members: the synced time and the current
  // animation clock).
  explicit AircraftFeedPoller(Clock clock = {});
  ~AircraftFeedPoller();
  AircraftFeedPoller(const AircraftFeedPoller&) = delete;
  AircraftFeedPoller& operator=(const AircraftFeedPoller&) = delete;

  // --- record ---
  std::optional<double> latencyEstimate{};  // seconds, smoothed
  bool savedWatchFlag = false;              // the watch switch when the web view was shown
  common::IssueLog issueLog;
  bool polling = false;  // set by the live feed
  platform::ValueNotifier<bool> pollingNotifier{false};
  int transitPageHolds = 0;
  platform::ValueNotifier<AircraftWatchState> state;
  platform::ValueNotifier<int> countdown{0};  // whole seconds to the next poll
  platform::ValueNotifier<long long> tick{0};  // +1 per countdown step and per finished fetch
  const common::AppLocalizations* localisation = nullptr;
  platform::ValueNotifier<std::set<std::string>> imminentAircraft{};  // hex ids
  platform::ValueNotifier<std::shared_ptr<const AircraftTransitPrediction>> imminentTransit{};
  std::optional<AircraftSourceKind> source{};  // none: automatic choice
  AirplaneAutoSourceStrategy strategy = AirplaneAutoSourceStrategy::fallback;
  std::string customUrl{};
  std::string receiverUrl{};
  std::string tcpSbsUrl{};
  std::optional<AircraftSourceEndpoint> customEndpoint{};
  long long rotationCounter = 0;
  AircraftSourceRotation sourceRotation;
  std::vector<SkyTargetKind> targets{SkyTargetKind::sun, SkyTargetKind::moon};
  double toleranceDeg = 0.5;
  double walkRadiusM = 0;
  bool dataChime = false;
  int idlePeriodSeconds = 6;
  int activePeriodSeconds = 3;
  bool foreground = true;
  bool fastPolling = false;
  bool skipNextChime = false;
  std::optional<base::DateTime> nextPollTime{};
  std::map<std::string, base::DateTime> lastAlertTimeByHex{};
  std::set<std::string> finalAlertedKeys{};
  bool listenersAttached = false;
  long long settingsGeneration = 0;
  platform::ValueNotifier<bool> backgroundWatch{false};
  bool fetchRunning = false;
  bool rerunRequested = false;
  std::vector<platform::Completer<void>> rerunWaiters{};  // callers waiting for the rerun

  // --- collaborators (filled at start-up; tests give their own) ---
  AircraftTransitAlertHooks alertHooks{};
  // Makes the web-view fetcher on first need; none: no web view here.
  std::function<std::unique_ptr<WebViewJsonFetcher>(AircraftFeedPoller&)> webViewFetcherFactory{};
  // The observer (degrees, metres); default: the planning place at height 0.
  std::function<TransitObserver()> observer{};
  // The capture camera, none without one; default: the selected camera body
  // behind the lens setting.
  std::function<std::optional<AircraftCaptureCamera>()> captureCamera{};
  // The pinned view direction of the live feed (azimuth, altitude), if any.
  std::function<std::optional<std::pair<double, double>>()> feedPinnedViewDirection{};
  // The readers of the sources that are not plain ADS-B JSON requests.
  AircraftSourceReaders sourceReaders{};

  // The web-view fetcher, made on first call; null without a factory.
  WebViewJsonFetcher* webViewFetcher();

  // --- timing ---
  // Restarts the poll timer and the countdown (none runs while stopped).
  void startPollTimer();
  void restartCountdown();
  void updateCountdown();
  int pollPeriodSeconds() const;
  // Recomputes fast polling from a cycle's result; restarts the timer when it changed.
  void updateFastPolling(const TransitPredictionResult& result);

  // --- query area ---
  // Nautical miles for the targets above the horizon at `instant` seen from (latitude, longitude).
  double queryRadiusNm(const base::DateTime& instant, double latitude, double longitude) const;
  // The live feed's pinned view direction unless the watch is on or a transit page is open.
  std::optional<std::pair<double, double>> pinnedViewDirection() const;

  // Half the horizontal and vertical angles of view (degrees) of the capture
  // camera; both none without a camera or with a focal length not above 0.
  std::pair<std::optional<double>, std::optional<double>> cameraHalfAngles() const;

  // --- sources ---
  std::vector<AircraftSourceKind> configuredAircraftSources() const;
  long long nextRotationOffset();

  // --- state ---
  AircraftWatchState publishWatchState(AircraftWatchState next);
  AircraftWatchState currentWatchState() const { return state.value(); }
  bool isPollerActive() const;
  void setPolling(bool on);
  void stopPollingWork();
  void resetTransitWatch();
  bool setBackgroundWatch(bool on);

  // --- fetch cycle ---
  // Reads the poller's settings from the preferences (see the .cpp for keys).
  void loadAircraftSourceSettings();
  // Runs a fetch cycle unless one runs; with `again`, asks for one more after
  // the running one and completes when that one has finished.
  QCoro::Task<> fetchAircraftNow(bool again = false);
  // One fetch, prediction and publication.
  QCoro::Task<> runAircraftFetchCycle();
  // Marks the state loading, reloads the settings and fetches when active (while polling).
  void refreshAircraftFeedPoller();
  // Listens once to the planning place and time and the watch switch.
  void attachAircraftPollerListeners();
  // Count an open transit page: the first hold fetches when active, the last
  // release fetches while polling.
  void holdTransitPage();
  void releaseTransitPage();

 private:
  void startTimerRun(int periodSeconds);
  void armCountdownStep();
  base::DateTime now() const;
  platform::ui::AnimationClock& timers() const;

  Clock clock_;
  std::unique_ptr<WebViewJsonFetcher> webViewFetcher_;
  platform::ListenerHandle pollTimer_;
  platform::ListenerHandle countdownTimer_;
  std::vector<platform::ListenerHandle> attachedListeners_;
  AircraftMotionRegistry motionRegistry_;
  // Ends with the poller: a cycle that resumes after it went does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The application-wide notifiers of the transit watch.
platform::ValueNotifier<bool>& transitWatchEnabled();
platform::ValueNotifier<std::shared_ptr<const AircraftTransitPrediction>>& chosenTransitPrediction();
platform::ValueNotifier<bool>& hasChosenTransit();
platform::ValueNotifier<double>& airplaneChaseRadiusM();
platform::ValueNotifier<AirplaneObserverMode>& airplaneObserverMode();

// The EGM96 geoid grid, loaded off the UI loop on the first call and shared
// by every later one; none when it cannot be read.
QCoro::Task<std::optional<common::GeoidGrid>> loadGeoidGridOnce();

// Sets the chosen transit and its flag (null: none).
void setChosenTransit(std::shared_ptr<const AircraftTransitPrediction> prediction);

// The preference keys the settings loader reads.
inline constexpr const char* kAircraftSourceKey = "apt_source";
inline constexpr const char* kAircraftStrategyKey = "apt_auto_source_strategy";
inline constexpr const char* kAircraftCustomUrlKey = "apt_custom_url";
inline constexpr const char* kAircraftCustomSpecKey = "apt_custom_spec";
inline constexpr const char* kAircraftReceiverUrlKey = "apt_receiver_url";
inline constexpr const char* kAircraftReceiverLatitudeKey = "apt_receiver_lat";
inline constexpr const char* kAircraftReceiverLongitudeKey = "apt_receiver_lng";
inline constexpr const char* kAircraftTcpSbsUrlKey = "apt_tcp_sbs_url";
inline constexpr const char* kAircraftTargetsKey = "apt_targets";
inline constexpr const char* kAircraftToleranceKey = "apt_tolerance";
inline constexpr const char* kAircraftWalkKey = "apt_walk";
inline constexpr const char* kAircraftChaseRadiusKey = "apt_chase_radius";
inline constexpr const char* kAircraftBackgroundKey = "apt_bg";
inline constexpr const char* kAircraftDataChimeKey = "apt_data_chime";
inline constexpr const char* kAircraftPollIdleKey = "apt_poll_idle";
inline constexpr const char* kAircraftPollActiveKey = "apt_poll_active";

}  // namespace orvane::aerospace
