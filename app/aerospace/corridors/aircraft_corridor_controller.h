#pragma once

#include <qcoro/qcorotask.h>

#include <QTimer>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aerospace/corridors/corridor_draw_records.h"
#include "aerospace/corridors/core/corridor_altitude_band.h"
#include "aerospace/corridors/core/corridor_records.h"
#include "base/date_time.h"
#include "base/insertion_ordered_map.h"
#include "common/geo/geo_point.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

class CorridorAnalysisClient;

class SharedCorridorIcon;

// A corridor as the controller holds it (CorridorResultRef): shared, so that
// views and the publisher recognise the same corridor by identity.
// The displayed corridors; a new list is a new object, so an unchanged list
// is recognised by identity.
using DisplayedCorridorList = std::shared_ptr<const std::vector<CorridorResultRef>>;
// Per effective path, per section: highlighted or not.
using CorridorHighlightFlags = std::vector<std::vector<bool>>;
// A home-map view that shows the layer, known by identity only.
using CorridorMapView = const void*;

// The status words that the views turn into messages.
inline constexpr const char* kCorridorStatusLocation = "location";
inline constexpr const char* kCorridorStatusPending = "pending";
inline constexpr const char* kCorridorStatusTimeout = "timeout";
inline constexpr const char* kCorridorStatusNetwork = "network";
inline constexpr const char* kCorridorStatusNoData = "no_data";
inline constexpr const char* kCorridorStatusMonthlyLimit = "monthly_limit";

// The stored preferences of the corridor feature.
inline constexpr const char* kCorridorEnabledKey = "aircraft_corridors_enabled";
inline constexpr const char* kCorridorNextRequestKeyPrefix = "aircraft_corridors_next_request_";
inline constexpr const char* kCorridorObserverLatKey = "aircraft_corridors_observer_latW";
inline constexpr const char* kCorridorObserverLonKey = "aircraft_corridors_observer_lonW";
inline constexpr const char* kCorridorGroundKey = "aircraft_corridors_ground_m";
inline constexpr const char* kCorridorGroundKnownKey = "aircraft_corridors_ground_known";
inline constexpr const char* kCorridorPendingKeyKey = "aircraft_corridors_pending_key";
inline constexpr const char* kCorridorPendingRevisionKey = "aircraft_corridors_pending_revision";
inline constexpr const char* kCorridorRotorcraftKey = "aircraft_corridors_rotorcraft";

// The merged corridors are cached for at most this many observer situations.
inline constexpr std::size_t kCorridorMergedCacheSize = 8;

// What `refreshCorridors` is asked to do. `userRequest`: the user asks for
// the analysis at the map centre (may request one, shorter limit, records the
// next permitted request). `force`: also requests a new analysis when one is
// stored. `reload`: fetches even when the held result covers the observer.
struct CorridorRefreshFlags {
  bool force = false;
  bool reload = false;
  bool userRequest = false;
};

// The time limits and periods of the controller (tests shorten them).
struct CorridorControllerTimings {
  std::chrono::milliseconds userRefreshLimit{30'000};
  std::chrono::milliseconds refreshLimit{90'000};
  std::chrono::milliseconds refreshGroundLookupLimit{6'000};
  std::chrono::milliseconds recomputeGroundLookupLimit{5'000};
  std::chrono::milliseconds pollPeriod{15'000};
  std::chrono::milliseconds pinDebounce{250};
};

// What the controller calls outside itself, fixed at construction.
struct CorridorControllerDependencies {
  // True while the signed-in cloud user is staff.
  std::function<bool()> staffToolsEnabled{};
  // A new client for one refresh or poll.
  std::function<std::shared_ptr<CorridorAnalysisClient>()> createAnalysisClient{};
  // Ground elevation in metres at a point (degrees, WGS84); none when unknown.
  std::function<QCoro::Task<std::optional<double>>(double latitude, double longitude)> lookupGroundElevation{};
  // The current time (nextRequestAt is compared with it).
  std::function<base::DateTime()> now{};
  CorridorControllerTimings timings{};
};

// The publisher's own bookkeeping (publishCorridorOverlays): what it drew
// last and its caches.
struct CorridorPublisherState {
  struct Drawn {
    DisplayedCorridorList list{};
    int selectedIndex = -1;
    std::string redrawKey{};
    std::optional<common::GeoPoint> cameraPin{};
    std::optional<double> zoom{};
  };
  struct GeometryCacheEntry {
    DisplayedCorridorList list{};
    int selectedIndex = -1;
    std::string redrawKey{};
    std::shared_ptr<const CorridorGeometry> geometry{};
  };
  Drawn lastDrawn{};
  std::shared_ptr<const CorridorGeometry> lastGeometry{};
  std::vector<GeometryCacheEntry> geometryCache{};  // oldest first, at most 4
  std::map<std::string, std::shared_ptr<SharedCorridorIcon>> iconCache{};
  CorridorComputations computations{};
};

// The one owner of the aircraft corridor feature's state: the observer of
// the last refresh, the analysis held for its region, a pending analysis
// (kept across restarts and polled while a view is open), the corridors
// worth showing for the effective observer, the band filter, the selection
// and the layer switch. Every change notifies all listeners at once, in
// registration order, and asks the publisher to redraw. A staff tool: every
// operation first asks `staffToolsEnabled`. UI thread only.
class AircraftCorridorController : public platform::Listenable {
 public:
  // The application's controller, created on first use with the
  // application's staff check, backend client and ground lookup.
  static AircraftCorridorController& instance();

  explicit AircraftCorridorController(CorridorControllerDependencies dependencies);
  ~AircraftCorridorController() override;
  AircraftCorridorController(const AircraftCorridorController&) = delete;
  AircraftCorridorController& operator=(const AircraftCorridorController&) = delete;

  platform::ListenerHandle addListener(std::function<void()> listener) override;

  // State.
  bool enabled() const { return enabled_; }
  bool refreshing() const { return refreshing_; }
  bool polling() const { return polling_; }
  const std::optional<std::string>& status() const { return status_; }
  const std::optional<common::GeoPoint>& observer() const { return observer_; }
  double groundElevationM() const { return groundElevationM_; }
  bool groundElevationKnown() const { return groundElevationKnown_; }
  const std::optional<base::DateTime>& nextRequestAt() const { return nextRequestAt_; }
  // In set order; never holds any.
  const std::vector<CorridorAltitudeBand>& visibleBands() const { return visibleBands_; }
  // True exactly when all four bands other than any are visible.
  bool corridorAllBandsVisible() const;
  int selectedIndex() const { return selectedIndex_; }
  const std::shared_ptr<const CorridorSiteResult>& siteResult() const { return siteResult_; }
  // Never null.
  const DisplayedCorridorList& displayedCorridors() const { return displayedCorridors_; }
  bool analysisCompleted() const { return analysisCompleted_; }
  const std::optional<std::string>& pendingRegionKey() const { return pendingRegionKey_; }
  const std::optional<std::string>& pendingRevision() const { return pendingRevision_; }
  const std::optional<common::GeoPoint>& analysedObserver() const { return analysedObserver_; }
  double analysedGroundElevationM() const { return analysedGroundElevationM_; }
  // The flags of a displayed corridor; none when it has none stored.
  const CorridorHighlightFlags* highlightFlagsOf(const CorridorResultRef& corridor) const;
  std::int64_t visibilityRevision() const { return visibilityRevision_; }
  std::int64_t refreshGeneration() const { return refreshGeneration_; }
  std::int64_t analysisGeneration() const { return analysisGeneration_; }
  std::int64_t publishGeneration() const { return publishGeneration_; }
  // Raised by the publisher for each run that draws.
  std::int64_t raisePublishGeneration() { return ++publishGeneration_; }
  int openViewCount() const { return openViewCount_; }
  bool pollTimerRunning() const { return pollTimer_ != nullptr; }
  bool hasMapView() const { return !mapViews_.empty(); }
  bool rotorcraftSetting() const { return rotorcraftSetting_; }
  bool bandFlag() const { return bandFlag_; }
  double keyFactor() const { return keyFactor_; }
  bool staffToolsEnabled() const;

  // Starts the one settings load on the first call; every call gives a task
  // that completes when it has run.
  QCoro::Task<> ensureCorridorSettingsLoaded();
  // Refreshes the analysis for the observer; ends when the refresh ended or
  // passed its limit (30 s with force or userRequest, else 90 s). Failures
  // become `status`; only a failure of that handling itself reaches the caller.
  QCoro::Task<> refreshCorridors(CorridorRefreshFlags flags = {});
  // Switches the home-map layer (off without staff tools).
  QCoro::Task<> setCorridorLayerEnabled(bool on);
  // Loads a result when none is held, then switches the layer on.
  QCoro::Task<> showCorridorsOnMap();
  // Selects displayed corridor `index`; an index outside the list is ignored.
  // With `notifyMapViews`, the newest attached view's marker-tap callback is told.
  void selectCorridor(int index, bool notifyMapViews = false);
  void clearCorridorSelection();
  void attachCorridorMapView(CorridorMapView view, std::function<void(int index)> onMarkerTap);
  void detachCorridorMapView(CorridorMapView view);
  // Views that want a pending analysis polled (every 15 s while any is open).
  void attachCorridorPage();
  void detachCorridorPage();
  // One poll of the pending analysis (foreground only).
  QCoro::Task<> pollPendingCorridorAnalysis();
  // Rebuilds the displayed corridors for the effective observer.
  QCoro::Task<> recomputeDisplayedCorridors();
  // Writes or removes the two pending keys from the fields.
  void persistPendingCorridorRequest();
  // The stored observer lies in the region of the pending analysis.
  bool pendingRequestMatchesObserver() const;
  // The camera pin when it is placed, else the stored observer.
  std::optional<common::GeoPoint> effectiveCorridorObserver() const;
  // Of the corridor's first effective path, the section nearest the
  // effective observer (the later one on ties; the first without observer).
  CorridorSection nearestCorridorSection(const CorridorResult& corridor) const;
  // Asks the publisher to bring the home map up to date.
  void requestCorridorPublish();

  // Back to the state before the first settings load, as in a new process:
  // the application's controller lives as long as the process and would
  // otherwise carry one started app's site and observer into the next.
  // Tasks still running see a new generation and stop.
  void resetForTesting();

  // The band filter, changed only by toggleCorridorBand (redraws, notifies).
  void replaceVisibleBands(std::vector<CorridorAltitudeBand> bands);
  // The publisher's bookkeeping.
  CorridorPublisherState publisher{};

 private:
  void loadCorridorSettings();
  QCoro::Task<> runCorridorRefresh(CorridorRefreshFlags flags, std::int64_t generation);
  // Turns a failed refresh into `status`, the next request time and the pending request.
  void handleRefreshFailure(std::exception_ptr error, CorridorRefreshFlags flags, common::GeoPoint point);
  void endRefresh(const std::shared_ptr<CorridorAnalysisClient>& client, std::int64_t generation);
  void onCorridorRefreshTimeout(std::int64_t generation);
  void onCorridorPinMoved();
  void onCorridorMapCameraChanged();
  void replaceAnalysisClient(std::shared_ptr<CorridorAnalysisClient> client);
  // Holds the site; a new object gets a new identity for the merge cache
  // (an address could be reused by a later site once the first is freed).
  void holdSite(std::shared_ptr<const CorridorSiteResult> site);
  void notify();

  CorridorControllerDependencies dependencies_;
  platform::ListenerList<> listeners_;

  bool enabled_ = false;
  bool refreshing_ = false;
  bool polling_ = false;
  std::optional<std::string> status_{};
  std::optional<common::GeoPoint> observer_{};
  double groundElevationM_ = 0;
  bool groundElevationKnown_ = false;
  std::optional<base::DateTime> nextRequestAt_{};
  std::vector<CorridorAltitudeBand> visibleBands_{};
  int selectedIndex_ = -1;
  std::shared_ptr<const CorridorSiteResult> siteResult_{};
  std::int64_t siteIdentity_ = 0;
  DisplayedCorridorList displayedCorridors_{};
  bool analysisCompleted_ = false;
  std::optional<std::string> pendingRegionKey_{};
  std::optional<std::string> pendingRevision_{};
  std::optional<common::GeoPoint> analysedObserver_{};
  double analysedGroundElevationM_ = 0;
  std::map<CorridorResultRef, CorridorHighlightFlags> highlightFlags_{};
  std::int64_t visibilityRevision_ = 0;
  std::int64_t refreshGeneration_ = 0;
  std::int64_t analysisGeneration_ = 0;
  std::int64_t publishGeneration_ = 0;
  int openViewCount_ = 0;
  std::unique_ptr<QTimer> pollTimer_{};
  std::unique_ptr<QTimer> pinDebounce_{};
  std::shared_ptr<CorridorAnalysisClient> analysisClient_{};
  std::vector<CorridorMapView> mapViews_{};
  std::map<CorridorMapView, std::function<void(int)>> markerTapCallbacks_{};
  base::InsertionOrderedMap<std::string, std::vector<CorridorResultRef>> mergedCache_{};
  std::map<std::string, std::vector<CorridorResult>> lightCorridorCache_{};
  bool settingsLoaded_ = false;
  bool rotorcraftSetting_ = false;
  bool bandFlag_ = false;
  double keyFactor_ = 1.0;
  platform::ListenerHandle pinListener_{};
  platform::ListenerHandle cameraListener_{};
};

// requestCorridorPublish on the application's controller.
void requestCorridorPublish();

}  // namespace orvane::aerospace
