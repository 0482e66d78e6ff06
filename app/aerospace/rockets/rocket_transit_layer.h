#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "aerospace/rockets/core/plume_altitude_contours.h"
#include "aerospace/rockets/core/plume_cell_regions.h"
#include "aerospace/rockets/core/rocket_ascent_track.h"
#include "aerospace/rockets/core/rocket_launch.h"
#include "aerospace/rockets/core/rocket_transit_map.h"
#include "aerospace/rockets/rocket_launch_state.h"
#include "aerospace/rockets/rocket_layer_sources.h"
#include "aerospace/rockets/rocket_marker_images.h"
#include "map/overlays/core/rocket_transit_geometry.h"
#include "map/state/map_layer.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

inline constexpr const char* kRocketCurrentMarkerId = "rocket_transit_current";
inline constexpr const char* kRocketAltitudeLabelPrefix = "rocket_transit_alt_label_";
inline constexpr const char* kRocketNotamLabelPrefix = "rocket_transit_notam_label_";

// The home map's one layer of rocket launches: for the selected launch its
// transit map (visibility cells, elevation contours with labels, NOTAM areas
// with tappable labels, the ascent track, the Sun and Moon transit lines), the
// rocket at the planning time with its 15-degree ring, the terrain refinement
// of the map, and the live mode that selects the launch nearest in time by
// itself. Created on first use, started once after the first frame, lives for
// the process; it draws from the map's last snapshot (planning time, camera
// zoom). UI loop, with contours computed in a background job.
class RocketTransitLayer {
 public:
  static constexpr std::int64_t kLaunchListMaxAgeMs = 600'000;
  using ContourWork = std::function<std::vector<PlumeContour>(const RocketTransitMap&)>;

  static RocketTransitLayer& instance();

  // Subscribes to the selection, the launch view, the trajectory source, the
  // palette, the sky positions and the clock tick, then refreshes once. Once.
  void startRocketTransitLayer();
  bool started() const { return started_; }

  // The map's snapshot: a new planning time moves the current rocket.
  void follow(const map::MapLayerContext& context);

  void refreshRocketTransit();
  void drawRocketTransitMap(const SelectedRocketLaunch& selection);
  void clearRocketTransit();

  void placeCurrentRocketMarker(const RocketLaunch& launch);
  QCoro::Task<> refineRocketMapWithTerrain(RocketLaunch launch);
  void setLiveRockets(bool on);
  bool liveEnabled() const { return liveEnabled_; }
  QCoro::Task<> runLiveRocketCheck(bool force);
  QCoro::Task<> changeTrajectorySource();
  QCoro::Task<> openStatusSheet(RocketLaunch launch);
  // A tap on the home map near a drawn point of the selected launch's ascent
  // opens the dialog about that point; false when the tap hits none.
  bool offerTrackTap(const common::GeoPoint& point);

  const std::optional<std::string>& autoSelectedLaunchId() const { return autoSelectedLaunchId_; }
  bool cameraFitted() const { return cameraFitted_; }
  bool sheetOpen() const { return sheetOpen_; }

  // Where the launches, tracks, maps and contours come from
  // (rocketTransitSources() unless a test replaced them).
  RocketTransitSources& sources() { return sources_; }

  // Back to a fresh layer with the area's own sources (tests of the
  // process-wide instance).
  void resetForTesting();

 private:
  struct ContourEntry {
    RocketTransitMap map;
    std::vector<PlumeContour> contours;
  };
  std::optional<std::int64_t> planningMs() const;
  void placeContourLabels(const std::vector<PlumeContour>& contours);
  void placeNotamLabels(const std::vector<map::NotamArea>& areas);
  void requestLabel(const QString& text);
  void requestIcon(int heading);
  void reconcileLabels(std::set<std::string>& placedBefore, const std::set<std::string>& placedNow);
  // The cell outlines of the map, kept for the last map drawn.
  const std::vector<PlumeCellRegion>& cellsOf(const RocketTransitMap& map);
  // The contours known for the launch's map: at once from the sources or from
  // this layer's earlier computation.
  std::optional<std::vector<PlumeContour>> contoursOf(const SelectedRocketLaunch& selection);
  // Computes them in a background job, once at a time per map, and draws the
  // map again when they arrive while it is still the selected one.
  void requestContours(const SelectedRocketLaunch& selection);
  QCoro::Task<> finishContours(std::string launchId, RocketTransitMap asked, ContourWork work);
  void dropAutoSelection();
  QCoro::Task<> liveCheck(bool force);
  bool userSelectionShown() const;
  void onSkyOrClock(bool skyPositions);

  RocketTransitSources sources_ = rocketTransitSources();
  std::optional<map::MapLayerContext> context_;
  bool started_ = false;
  bool sheetOpen_ = false;
  std::string sheetLaunchId_;
  bool cameraFitted_ = false;
  bool liveEnabled_ = false;
  bool liveCheckRunning_ = false;
  std::string trackKey_;
  std::optional<RocketAscentTrack> track_;
  std::optional<std::string> autoSelectedLaunchId_;
  std::optional<std::string> lastPreparedLaunchId_;
  std::optional<std::string> lastEmptyMapKey_;
  std::vector<RocketLaunch> launchList_;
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
  std::vector<PlumeContour> lastContours_;
  std::vector<map::NotamArea> lastNotamAreas_;
  std::optional<std::pair<RocketTransitMap, std::vector<PlumeCellRegion>>> lastCells_;
  // By launch: the contours of its last computed map.
  std::map<std::string, ContourEntry> contourCache_;
  std::vector<std::pair<std::string, RocketTransitMap>> contourRequests_;
  int trajectoryRevision_ = 0;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::aerospace
