#pragma once

#include <QByteArray>
#include <QTimer>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "weather/camera_cloud/camera_cloud_state.h"
#include "weather/camera_cloud/core/cloud_level_geometry.h"
#include "weather/camera_cloud/core/cloud_band_scene.h"
#include "weather/camera_cloud/core/lit_cloud_grid.h"
#include "weather/camera_cloud/ports.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::weather {

class CloudTileWorkerClient;

// One band's row of the layer's status: its height (m), where the height came
// from and the ground distance (m) at which it stands on the camera's horizon.
struct CloudLevelRow {
  CloudBand band = CloudBand::low;
  double height = 0;
  CloudHeightSource heightSource = CloudHeightSource::defaultEstimate;
  double anchorDistance = 0;
  bool operator==(const CloudLevelRow&) const = default;
};

enum class CameraCloudStatus { idle, loading, ready, partial, failed, quota };

// What the layer's controls and legend show.
struct CameraCloudSnapshot {
  CameraCloudStatus status = CameraCloudStatus::idle;
  std::vector<CloudLevelRow> activeRows{};
  std::vector<CloudLevelRow> allRows{};
  bool hasFootprint = false;
  bool hasSunlitEdge = false;
  std::string modelLabel{};
  std::string forecastTime{};
  double dataCompleteness = 0;
  bool nearlyClearFlag = false;
  bool coveredFlag = false;
  bool computed = false;
  bool operator==(const CameraCloudSnapshot&) const = default;
};

// The rings and forecast clouds around the camera pin for the cloud bands that
// are switched on: their horizon circles and shadow lines drawn through the
// home map controller, the forecast clouds as the tile overlay
// "camera_cloud_" + generation, and a status record. One for the process, on
// the UI loop, started by its registered map layer; every input change
// restarts a 250 ms timer, and a rebuild drops its results once a newer one
// started.
class CameraCloudRingsLayer {
 public:
  static constexpr int kRefreshDelayMs = 250;
  static constexpr int kGridWaitMs = 300;

  static CameraCloudRingsLayer& instance();
  CameraCloudRingsLayer();
  ~CameraCloudRingsLayer();

  // Reads the bands and model preferences and follows the camera pin, its
  // height and ground, the bands and the model; the switch and the planning
  // time come from the map's snapshot through follow().
  void loadCameraCloudSettings();
  // The layer's switch and the planning time of the map's snapshot; a change
  // rebuilds once the settings are followed.
  void follow(bool on, const base::DateTime& time);
  void scheduleCloudRingsRefresh();
  QCoro::Task<> refreshCloudRings();
  void clearCloudRings();

  // PNG bytes of tile (x, y, zoom) of the forecast clouds, or none.
  QCoro::Task<std::optional<QByteArray>> cloudRingsTile(int x, int y, int zoom);

  platform::ValueNotifier<CameraCloudSnapshot>& snapshot() { return snapshot_; }
  std::optional<std::string> tileOverlayId() const { return tileOverlayId_; }
  int generation() const { return generation_; }
  // The scenes the tiles draw now, highest band first; none before a forecast.
  const CloudSceneList& scenes() const { return scenes_; }

  // Tile requests the workers have not answered yet.
  std::size_t pendingTileRequests() const;

  // Empties the layer and its listeners (tests of the process-wide instance).
  void resetForTesting();

 private:
  // The grids of the levels for the forecast: the terrain waits at most
  // kGridWaitMs (a grid arriving later refreshes again), then every level is
  // shaded at once off the UI loop.
  QCoro::Task<std::map<CloudBand, std::shared_ptr<const LitCloudGrid>>> litCloudGrids(
      int generation, common::GeoPoint camera, double eye, Vector3 sun, std::shared_ptr<const CloudLayerForecast> forecast,
      std::vector<std::pair<CloudBand, CloudLevelGeometry>> levels);
  QCoro::Task<> refreshWhenTerrainArrives(int generation, common::GeoPoint camera);
  CameraCloudSnapshot statusRecord(CameraCloudStatus status, const common::GeoPoint& camera, double eye,
                                   const std::vector<std::pair<CloudBand, CloudLevelGeometry>>& levels,
                                   const std::map<CloudBand, CloudHeightSource>& sources) const;

  int generation_ = 0;
  std::unique_ptr<QTimer> refreshTimer_;
  std::optional<std::string> tileOverlayId_;
  std::shared_ptr<const CloudLayerForecast> forecast_;
  CloudSceneList scenes_;
  // The two tile workers, kept for the life of the layer.
  std::array<std::unique_ptr<CloudTileWorkerClient>, 2> tileWorkers_;
  std::size_t nextTileWorker_ = 0;
  platform::ValueNotifier<CameraCloudSnapshot> snapshot_{CameraCloudSnapshot{}};
  std::vector<platform::ListenerHandle> listeners_;
  bool on_ = false;
  // None before the first snapshot: the clouds of now.
  std::optional<base::DateTime> time_;
};

// The label of a camera-cloud model ("ECMWF", "ECMWF 9 km", "GFS", "ICON"), else
// `forecastModelName`.
std::string cameraCloudModelLabel(const std::string& model, const std::string& forecastModelName);

// Reads "PREF_HOME_MAP_CAMERA_CLOUD_BAND" into the band set: the named bands
// when some are named or the text is empty, else the set is left as it is.
void loadCameraCloudBands();

}  // namespace orvane::weather
