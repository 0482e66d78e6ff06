#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/insertion_ordered_map.h"
#include "common/geo/geo_point.h"
#include "common/markers/map_bearing_ray.h"
#include "map/overlays/controller/core/camera_projection.h"
#include "platform/core/listenable.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

class MapEngineView;

// The home map's camera: the attached engine views, where the active one
// looks, the moves asked of it, the camera a view opens at, and the counters
// and orientation that the overlays follow. Part of HomeMapController; used
// on the UI loop.
// The logical pixel size of the home map view; 0 x 0 before one is laid out.
struct HomeMapViewSize {
  double width = 0;
  double height = 0;
  friend bool operator==(const HomeMapViewSize&, const HomeMapViewSize&) = default;
};

class HomeMapCamera {
 public:
  // `changed` runs when the reported zoom changes.
  explicit HomeMapCamera(std::function<void()> changed = {});

  // The zoom of the attached map view; none while no view is attached. The
  // view reports it with setCameraZoom.
  std::optional<double> currentCameraZoom() const { return zoom_; }
  void setCameraZoom(std::optional<double> zoom);

  // The centre of the attached map view; none while no view is attached or
  // before it has one. The view reports it with setCameraTarget.
  std::optional<common::GeoPoint> currentCameraTarget() const { return target_; }
  void setCameraTarget(std::optional<common::GeoPoint> target) { target_ = target; }

  // A move of the map camera: to `target` when given, at `zoom`, `bearing`
  // and `tilt` (degrees) when given (else the current ones), animated or at once.
  struct CameraMove {
    std::optional<common::GeoPoint> target{};
    std::optional<double> zoom{};
    bool animate = true;
    std::optional<double> bearing{};
    std::optional<double> tilt{};
    friend bool operator==(const CameraMove&, const CameraMove&) = default;
  };
  // Moves the attached view's camera. An invalid target or a non-finite zoom
  // makes it do nothing. Without a view the move is kept as pending (a later
  // move replaces it) and handed to the next view that installs a mover; it
  // also becomes the pending camera (setPendingCamera).
  void moveCamera(CameraMove move);
  // The attached view installs how it moves its camera (empty: detached); a
  // pending move is handed over at once.
  void setCameraMover(std::function<void(const CameraMove&)> mover);
  const std::optional<CameraMove>& pendingCameraMove() const { return pendingMove_; }
  // Asks the active view to reload the tiles of a source (for example
  // "google_labels" or "url_source_" + a style name); nothing without a view.
  void refreshTileSource(const std::string& sourceId);
  // Turns the active view's camera back to north and flat; nothing without a view.
  void resetCameraOrientation();

  // Where `point` shows in a view of `viewWidth` x `viewHeight` (logical
  // pixels, origin top left), from the camera alone so that overlays can be
  // placed between engine callbacks. The raster view answers with its own
  // conversion; none without a view, for a view attached without projection,
  // without a target or zoom, or when the absolute tilt is `maxTilt` or more.
  std::optional<common::PlanePoint> projectLatLngOnCamera(const common::GeoPoint& point, double viewWidth,
                                                          double viewHeight, double maxTilt = 1) const;

  // The attached view answers where a position shows on screen (global
  // coordinates) through the query it installs here; empty when detached.
  void setScreenPointQuery(common::ScreenPointQuery query) { screenPointQuery_ = std::move(query); }
  // The position's screen point, or none without a view or an answer.
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint point) const;

  // The attached view answers which position lies under a global screen
  // point through the query it installs here; empty when detached.
  using LatLngQuery = std::function<QCoro::Task<std::optional<common::GeoPoint>>(common::PlanePoint)>;
  void setLatLngQuery(LatLngQuery query) { latLngQuery_ = std::move(query); }
  // The WGS-84 position under a global screen point; none without a view,
  // for a non-finite point or without an answer.
  QCoro::Task<std::optional<common::GeoPoint>> latLngAtScreenPoint(common::PlanePoint point) const;

  // The camera a view opens at, and the last camera of a detached view.
  struct PendingCamera {
    double bearing = 0;
    common::GeoPoint target{};
    double tilt = 0;
    double zoom = 11;
    friend bool operator==(const PendingCamera&, const PendingCamera&) = default;
  };
  struct CameraOrientation {
    double bearing = 0;  // degrees, 0..360
    double tilt = 0;     // degrees
    friend bool operator==(const CameraOrientation&, const CameraOrientation&) = default;
  };

  // Makes the view the active one (the last attached), records whether the
  // camera-model projection may be used for it, marks a view refresh pending
  // when it was not attached, installs it as the camera mover and screen
  // point query, and publishes the pending camera's orientation ((0, 0)
  // without one). The view opens at pendingCamera() itself, so a pending
  // move is dropped rather than replayed.
  void attachMapView(MapEngineView& view, bool projectionAllowed = true);
  // Removes the view; when it was the active one and reports a target and a
  // zoom, they become the pending camera with the published orientation.
  void detachMapView(MapEngineView& view);
  // The active view, or null.
  MapEngineView* attachedMapView() const { return views_.empty() ? nullptr : views_.back(); }
  // How many views are attached: the home page's own, and one more while a
  // page shows a map of its own (a viewfinder's map panel).
  int attachedViewCount() const { return static_cast<int>(views_.size()); }

  // The viewfinder pages whose embedded map is open: each raises the count
  // when its map panel opens and lowers it once on close; never below 0.
  void raiseViewfinderPages() { viewfinderPages_.setValue(viewfinderPages_.value() + 1); }
  void lowerViewfinderPages() { viewfinderPages_.setValue(std::max(0, viewfinderPages_.value() - 1)); }
  const platform::ValueNotifier<int>& viewfinderPages() const { return viewfinderPages_; }
  platform::Listenable& viewfinderPagesChanges() { return viewfinderPages_; }
  bool viewProjectionAllowed(const MapEngineView& view) const;

  // Stores a pending camera: a missing target from the stored one (nothing
  // happens without any); missing bearing and tilt from the stored one, else
  // 0; a missing zoom from the stored one, else 11. Publishes its orientation.
  void setPendingCamera(std::optional<double> bearing, std::optional<common::GeoPoint> target,
                        std::optional<double> tilt, std::optional<double> zoom);
  // Stores the four values as given when the target is valid and the zoom finite.
  void setPendingCameraExactly(common::GeoPoint target, double bearing, double tilt, double zoom);
  // The stored pending camera unless its target is invalid or within one
  // degree of (0, 0).
  std::optional<PendingCamera> pendingCamera() const;
  // Stores the active view's (else the pending, else the fallback) target and
  // zoom with the published orientation as the pending camera; nothing when
  // either is missing. Run before an engine switch.
  void rememberCamera(std::optional<common::GeoPoint> fallbackTarget, std::optional<double> fallbackZoom);

  // Counts the events in which the map settled; on the first settling after
  // a new view attached also counts a view revision.
  void bumpHomeMapRevision();
  // Counts a camera movement event; returns the count before it.
  int bumpCameraMoveRevision();
  // Publishes the orientation unless both differ by less than 0.1 degree.
  void publishCameraOrientation(double bearing, double tilt);
  // Whether the compass shows: the bearing or the tilt beyond 0.5 degree.
  bool cameraTurnedOrTilted() const;
  const platform::ValueNotifier<int>& idleRevision() const { return idleRevision_; }
  const platform::ValueNotifier<int>& viewRevision() const { return viewRevision_; }
  const platform::ValueNotifier<int>& cameraMoveRevision() const { return cameraMoveRevision_; }
  const platform::ValueNotifier<CameraOrientation>& cameraOrientation() const { return cameraOrientation_; }
  // The same for listening; publish through publishCameraOrientation.
  platform::Listenable& cameraOrientationChanges() { return cameraOrientation_; }
  // The counters for listening; they move only through the bump operations.
  platform::Listenable& idleRevisionChanges() { return idleRevision_; }
  platform::Listenable& viewRevisionChanges() { return viewRevision_; }
  platform::Listenable& cameraMoveRevisionChanges() { return cameraMoveRevision_; }

  // Saving the map camera is suspended while a hold is active.
  void holdCameraPersistence() { ++cameraPersistenceHolds_; }
  void releaseCameraPersistence() { cameraPersistenceHolds_ = std::max(0, cameraPersistenceHolds_ - 1); }
  bool cameraPersistenceHeld() const { return cameraPersistenceHolds_ > 0; }

  // True while a web-view map engine is shown; the raster map clears it when
  // it starts and when it is ready.
  platform::ValueNotifier<bool>& webMapViewActive() { return webMapViewActive_; }

  // The size of the home map view, set by the view as it is laid out.
  platform::ValueNotifier<HomeMapViewSize>& viewSize() { return viewSize_; }

  // Detaches every view and forgets the camera (tests of the process-wide instance).
  void resetForTesting();

 private:
  std::function<void()> changed_;
  std::optional<double> zoom_;
  std::optional<common::GeoPoint> target_;
  common::ScreenPointQuery screenPointQuery_;
  LatLngQuery latLngQuery_;
  std::function<void(const CameraMove&)> cameraMover_;
  std::optional<CameraMove> pendingMove_;
  std::vector<MapEngineView*> views_;
  std::map<const MapEngineView*, bool> viewProjectionAllowed_;
  std::optional<PendingCamera> storedPendingCamera_;
  bool viewRefreshPending_ = false;
  int cameraPersistenceHolds_ = 0;
  platform::ValueNotifier<int> idleRevision_{0};
  platform::ValueNotifier<int> viewRevision_{0};
  platform::ValueNotifier<int> cameraMoveRevision_{0};
  platform::ValueNotifier<CameraOrientation> cameraOrientation_{};
  platform::ValueNotifier<bool> webMapViewActive_{false};
  platform::ValueNotifier<HomeMapViewSize> viewSize_{};
  platform::ValueNotifier<int> viewfinderPages_{0};
};

// What the camera needs of a map engine view on screen. The view reports
// its camera with setCameraTarget and setCameraZoom as it changes.
class MapEngineView {
 public:
  virtual ~MapEngineView() = default;
  virtual std::optional<common::GeoPoint> cameraTarget() const = 0;
  virtual std::optional<double> cameraZoom() const = 0;
  // Accepts a move (already validated by the camera).
  virtual void moveCamera(const HomeMapCamera::CameraMove& move) = 0;
  // The global screen point of a position; none when it cannot answer.
  virtual QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint point) = 0;
  // The WGS-84 position under a global screen point; none when it cannot answer.
  virtual QCoro::Task<std::optional<common::GeoPoint>> latLngAtScreenPoint(common::PlanePoint point);
  // Zooms keeping `focus` (WGS-84) where it is on screen, when the view's
  // map does that itself; false leaves the move to the caller.
  virtual bool setZoomAround(double zoom, std::optional<common::GeoPoint> focus, bool animate);
  // Bearing and tilt back to 0.
  virtual void resetCameraOrientation() = 0;
  // Reloads the tiles of a tile source; engines that do not cache tiles by
  // source have nothing to reload.
  virtual void refreshTileSource(const std::string& sourceId);
  // True when the view converts points to view offsets itself (the raster
  // map); projectLatLngOnCamera then takes viewOffsetOf instead of the model.
  virtual bool convertsPointsItself() const { return false; }
  virtual std::optional<common::PlanePoint> viewOffsetOf(const common::GeoPoint& point) const;
};

// The home map's camera, one for the process (HomeMapController's).
HomeMapCamera& homeMapCamera();

}  // namespace orvane::map
