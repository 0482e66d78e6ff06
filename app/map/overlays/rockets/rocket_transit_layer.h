#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "map/overlays/core/rocket_transit_geometry.h"
#include "map/overlays/rockets/core/rocket_live_state.h"
#include "map/overlays/rockets/core/rocket_transit_map.h"
#include "map/overlays/rockets/rocket_marker_images.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

inline constexpr const char* kRocketCurrentMarkerId = "rocket_transit_current";
inline constexpr const char* kRocketAltitudeLabelPrefix = "rocket_transit_alt_label_";
inline constexpr const char* kRocketNotamLabelPrefix = "rocket_transit_notam_label_";

// The home map's one layer of rocket launches: for the selected launch its
// transit map (visibility cells, elevation contours with labels, NOTAM areas
// with tappable labels, the ascent track, the Sun and Moon transit lines), the
// rocket at the planning time with its 15-degree ring, the terrain refinement
// of the map, and the live mode that selects the launch nearest in time by
// itself. Created on first use, started once after the first frame, lives for
// the process; UI loop, with contours computed in a background job.
class RocketTransitLayer {
 public:
  static constexpr std::int64_t kLaunchListMaxAgeMs = 600'000;
  using ContourWork = std::function<std::vector<RocketElevationContour>(const RocketLayerTransitMap&)>;

  static RocketTransitLayer& instance();

  // Subscribes to the selection, the launch view, the trajectory source, the
  // palette, the sky positions and the clock tick, then refreshes once. Once.
  void startRocketTransitLayer();
  bool started() const { return started_; }

  void refreshRocketTransit();
  void drawRocketTransitMap(const RocketLayerTransitMap& map);
  void clearRocketTransit();

  void placeCurrentRocketMarker(const RocketLayerLaunch& launch);
  QCoro::Task<> refineRocketMapWithTerrain(RocketLayerLaunch launch);
  void setLiveRockets(bool on);
  bool liveEnabled() const { return liveEnabled_; }
  QCoro::Task<> runLiveRocketCheck(bool force);
  QCoro::Task<> changeTrajectorySource();
  QCoro::Task<> openStatusSheet(RocketLayerLaunch launch);
  // A tap on the home map near a drawn point of the selected launch's ascent
  // opens the dialog about that point; false when the tap hits none.
  bool offerTrackTap(const common::GeoPoint& point);

  const std::optional<std::string>& autoSelectedLaunchId() const { return autoSelectedLaunchId_; }
  bool cameraFitted() const { return cameraFitted_; }
  bool sheetOpen() const { return sheetOpen_; }

  // Back to a fresh layer (tests of the process-wide instance).
  void resetForTesting();

 private:
  void placeContourLabels(const std::vector<RocketElevationContour>& contours);
  void placeNotamLabels(const std::vector<NotamArea>& areas);
  void requestLabel(const QString& text);
  void requestIcon(int heading);
  void reconcileLabels(std::set<std::string>& placedBefore, const std::set<std::string>& placedNow);
  // The contours known for the map: from the port's cache or this layer's.
  std::optional<std::vector<RocketElevationContour>> contoursOf(const RocketLayerTransitMap& map) const;
  // Computes them in a background job, once at a time per map, and draws the
  // map again when they arrive while it is still the selected one.
  void requestContours(const RocketLayerTransitMap& map);
  QCoro::Task<> finishContours(RocketLayerTransitMap asked, ContourWork work);
  void dropAutoSelection();
  QCoro::Task<> liveCheck(bool force);
  bool userSelectionShown() const;
  void onSkyOrClock(bool skyPositions);

  bool started_ = false;
  bool sheetOpen_ = false;
  std::string sheetLaunchId_;
  bool cameraFitted_ = false;
  bool liveEnabled_ = false;
  bool liveCheckRunning_ = false;
  std::string trackKey_;
  std::optional<RocketLayerTrack> track_;
  std::optional<std::string> autoSelectedLaunchId_;
  std::optional<std::string> lastPreparedLaunchId_;
  std::optional<std::string> lastEmptyMapKey_;
  std::vector<RocketLayerLaunch> launchList_;
  std::optional<std::int64_t> launchListFetchedAtMs_;
  std::map<int, QByteArray> rocketIcons_;
  std::set<int> rocketIconRequests_;
  double iconPixelRatio_ = 1.0;
  std::optional<std::string> elevationDoneLaunchId_;
  std::optional<std::string> elevationRunningLaunchId_;
  std::map<QString, RocketLabelImage> labelImages_;
  std::set<QString> labelRequests_;
  std::set<std::string> altitudeLabelIds_;
  std::set<std::string> notamLabelIds_;
  std::vector<RocketElevationContour> lastContours_;
  std::vector<NotamArea> lastNotamAreas_;
  std::map<std::string, std::vector<RocketElevationContour>> contourCache_;
  std::set<std::string> contourRequests_;
  int trajectoryRevision_ = 0;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
