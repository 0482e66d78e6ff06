#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"
#include "map/overlays/core/map_marker.h"
#include "map/overlays/markers/core/marker_drag_geometry.h"
#include "map/overlays/markers/external_marker_moves.h"
#include "map/state/home_map_controller.h"
#include "map/surface/home_map_selection.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

// What the layer's view gives the layer: its size, how its coordinates map
// to the screen's (the controller answers in global screen points), and a
// way to show a new state.
struct MarkerLayerHost {
  std::function<common::PlanePoint()> size{};  // width, height; (0, 0) while unknown
  std::function<common::PlanePoint(common::PlanePoint global)> fromGlobal{};
  std::function<common::PlanePoint(common::PlanePoint local)> toGlobal{};
  std::function<void()> rebuild{};
};

// A marker drag: a long press on a marker's hit box, or a move a sheet asks
// for (external). Points are in the layer's coordinates.
struct MarkerDragState {
  MapMarker marker;  // as it was when the drag started
  bool external = false;
  bool keepSelectionMarker = false;
  bool moveCompanion = true;
  common::PlanePoint startPoint{};
  common::PlanePoint point{};         // where the marker stands (a snap target while snapped)
  common::PlanePoint pointerPoint{};  // where the pointer puts it
  common::PlanePoint companionPoint{};
  common::GeoPoint position{};
  common::GeoPoint companionPosition{};
  bool dropped = false;
  std::optional<std::string> snapTargetId{};
  int snapGeneration = 0;
  int serial = 0;  // tells one drag from the next
};

// A zoom about a marker by the vertical movement of a drag on it.
struct QuickZoomState {
  std::string markerId;
  QuickZoomGeometry geometry;
  double accumulated = 0;
  bool running = false;
  std::optional<QuickZoomCamera> pending{};
};

// The interactive part of the home map's markers, whatever engine draws
// them: the screen positions of the draggable markers (for the hit boxes
// its view lays over them), their pin dots in the controller, taps, long
// press drags with snapping, quick zooms and the moves that sheet actions
// drive. One exists while the home map is shown; it registers itself as the
// target of external moves. UI loop.
class DraggableMarkerLayer final : public ExternalMarkerMoves {
 public:
  explicit DraggableMarkerLayer(MarkerLayerHost host, HomeMapController& controller = HomeMapController::instance());
  ~DraggableMarkerLayer() override;
  DraggableMarkerLayer(const DraggableMarkerLayer&) = delete;
  DraggableMarkerLayer& operator=(const DraggableMarkerLayer&) = delete;

  const std::map<std::string, common::PlanePoint>& screenPositions() const { return screenPositions_; }
  bool cameraMoving() const { return cameraMoving_; }
  const std::optional<MarkerDragState>& drag() const { return drag_; }
  const std::optional<QuickZoomState>& quickZoom() const { return quickZoom_; }
  bool externalDrag() const { return externalDrag_; }
  const std::optional<SelectedMapLocation>& savedSelectedLocation() const { return savedSelectedLocation_; }
  // Whether the view draws a stand-in of the selected-location marker at the drag point.
  bool showsLocationStandIn() const;
  bool active() const { return active_; }
  bool webMapActive() const;
  const std::string& pinDotImage() const { return pinDotImage_; }
  HomeMapController& controller() const { return controller_; }

  // Animations of the layer's page on (the page is on top) or off.
  void setActive(bool active);
  // Asks the engine view for the screen points of the draggable markers;
  // only the newest answer counts, and a view that cannot answer yet is
  // asked again every 500 ms.
  QCoro::Task<> refreshScreenPositions();
  // Brings the pin dots in line with the draggable markers.
  void syncPinDots();

  // A tap on a marker's hit box: the pins toggle their selection, other markers run their tap.
  void onMarkerTapped(const std::string& markerId);

  // The long-press drag of a hit box.
  void startMarkerDrag(const std::string& markerId);
  void moveMarkerDrag(common::PlanePoint offsetFromOrigin);
  QCoro::Task<> endMarkerDrag();
  void cancelMarkerDrag();

  // The quick zoom of a drag that started without a long press.
  void startQuickZoom(const std::string& markerId);
  void quickZoomBy(double deltaY);
  void endQuickZoom();

  // ExternalMarkerMoves.
  QCoro::Task<bool> startExternalDrag(std::string markerId, common::GeoPoint position, bool keepSelectionMarker,
                                      bool moveCompanion) override;
  void dragBy(common::PlanePoint delta) override;
  void setMoveCompanion(bool moveCompanion) override;
  QCoro::Task<> commitExternalDrag() override;
  void cancelExternalDrag() override;
  QCoro::Task<> ensureMarkerVisible(std::string markerId, common::GeoPoint fallbackPosition) override;

  // The layer's size, 400 x 800 while it has none.
  common::PlanePoint layerSize() const;

 private:
  void onMarkersChanged();
  void onCameraMoved();
  void onCameraSettled();
  void makePinDotImage();
  void rebuild();
  bool sameDrag(int serial) const { return drag_ && drag_->serial == serial; }
  MarkerDragState newDrag(const MapMarker& marker, common::PlanePoint start);
  std::optional<common::PlanePoint> toLocal(const std::optional<common::PlanePoint>& global) const;
  QCoro::Task<std::optional<common::PlanePoint>> screenPointOf(common::GeoPoint position) const;
  QCoro::Task<std::optional<common::GeoPoint>> latLngAt(common::PlanePoint local) const;
  void publishDraggedMarkerPoint(const std::string& id, common::PlanePoint point,
                                 std::optional<common::PlanePoint> companion = std::nullopt);
  void clearDraggedMarkerPoint(const std::string& id);
  void followCaptureZone(const std::string& id, const common::GeoPoint& position);
  void finishModelPreview(const std::string& markerId, bool keep);
  void putBack(const MapMarker& marker);
  void removeWithDot(const std::string& id);
  QCoro::Task<std::optional<SnapCandidate>> snapTargetFor(MapMarker marker, common::PlanePoint pointer,
                                                          double threshold) const;
  QCoro::Task<> runSnapStep(int serial, common::PlanePoint pointer);
  QCoro::Task<> runModelPreview(int serial);
  QCoro::Task<> runQuickZoomLoop();
  QCoro::Task<> runAutoPan(common::PlanePoint pan);
  QCoro::Task<> runGeoUpdate(common::PlanePoint point);
  void requestResync();
  QCoro::Task<> runResync();
  void scheduleSettle();
  void settle();
  void scheduleRetry();

  MarkerLayerHost host_;
  HomeMapController& controller_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  std::map<std::string, common::PlanePoint> screenPositions_;
  bool cameraMoving_ = false;
  std::optional<MarkerDragState> drag_;
  int dragSerial_ = 0;
  std::optional<QuickZoomState> quickZoom_;
  int quickZoomSerial_ = 0;
  bool externalDrag_ = false;
  std::optional<SelectedMapLocation> savedSelectedLocation_;
  bool autoPanning_ = false;
  common::PlanePoint pendingPan_{};
  bool geoUpdateInFlight_ = false;
  int cameraMoveCount_ = 0;
  bool resyncRunning_ = false;
  bool resyncRequested_ = false;
  int refreshGeneration_ = 0;
  platform::ListenerHandle retryTimer_;
  platform::ListenerHandle settleTimer_;
  bool active_ = true;
  std::string pinDotImage_;
  double pinDotPixelRatio_ = 1.0;
  bool modelPreviewUpdateInFlight_ = false;

  platform::ListenerHandle markersListener_;
  platform::ListenerHandle webMapListener_;
  platform::ListenerHandle idleListener_;
  platform::ListenerHandle moveListener_;
};

// The pin dot image: a soft dark disc with a white ring, 12 logical pixels
// drawn at `pixelRatio`, as PNG bytes (empty when encoding fails).
std::string renderPinDotImage(double pixelRatio);

}  // namespace orvane::map
