#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/markers/map_bearing_ray.h"
#include "common/state/coalesced_notifier.h"
#include "map/overlays/core/map_marker.h"
#include "map/overlays/core/map_shapes.h"
#include "map/overlays/tile_overlay.h"

namespace orvane::map {

// What the home map's overlays publish for the map view to draw: markers by
// id, shapes by owner and tile overlays by id. One for the process; used on the UI loop. Views
// listen and redraw; every change that alters something notifies once.
class HomeMapController : public common::CoalescedNotifier {
 public:
  struct OverlayShapes {
    std::vector<MapPolyline> polylines;
    std::vector<MapPolygon> polygons;
    friend bool operator==(const OverlayShapes&, const OverlayShapes&) = default;
  };

  static HomeMapController& instance();
  HomeMapController() = default;

  // Adds the marker or replaces the one with its id.
  void putMarker(MapMarker marker);
  // Removes the marker with that id; false when there was none.
  bool removeMarker(const std::string& id);
  const std::map<std::string, MapMarker>& markers() const { return markers_; }
  // Removes the markers whose id starts with `prefix` and adds `markers`, in
  // one notification (none when nothing was removed or added).
  void replaceMarkersWithPrefix(std::string_view prefix, std::vector<MapMarker> markers);

  // Replaces the owner's shapes; nothing happens when they equal the ones
  // shown, and the owner is removed when both lists are empty.
  void setOverlayShapes(const std::string& owner, std::vector<MapPolyline> polylines,
                        std::vector<MapPolygon> polygons);
  // Removes the owner's shapes.
  void removeOverlayShapes(const std::string& owner);
  const std::map<std::string, OverlayShapes>& overlayShapes() const { return shapes_; }

  // Adds the tile overlay or replaces the one with its id.
  void addTileOverlay(TileOverlay overlay);
  // Removes the tile overlay with that id; false when there was none.
  bool removeTileOverlay(const std::string& id);
  const std::map<std::string, TileOverlay>& tileOverlays() const { return tileOverlays_; }

  // The zoom of the attached map view; none while no view is attached. The
  // view reports it with setCameraZoom.
  std::optional<double> currentCameraZoom() const { return zoom_; }
  void setCameraZoom(std::optional<double> zoom);

  // The centre of the attached map view; none while no view is attached or
  // before it has one. The view reports it with setCameraTarget.
  std::optional<common::GeoPoint> currentCameraTarget() const { return target_; }
  void setCameraTarget(std::optional<common::GeoPoint> target) { target_ = target; }

  // A move of the map camera: to `target`, at `zoom` when given (else the
  // current zoom), animated or at once.
  struct CameraMove {
    common::GeoPoint target{};
    std::optional<double> zoom{};
    bool animate = true;
    friend bool operator==(const CameraMove&, const CameraMove&) = default;
  };
  // Moves the attached view's camera; without a view the move is kept as
  // pending (a later move replaces it) and handed to the next view that
  // attaches.
  void moveCamera(CameraMove move);
  // The attached view installs how it moves its camera (empty: detached); a
  // pending move is handed over at once.
  void setCameraMover(std::function<void(const CameraMove&)> mover);
  const std::optional<CameraMove>& pendingCameraMove() const { return pendingMove_; }

  // The attached view answers where a position shows on screen (global
  // coordinates) through the query it installs here; empty when detached.
  void setScreenPointQuery(common::ScreenPointQuery query) { screenPointQuery_ = std::move(query); }
  // The position's screen point, or none without a view or an answer.
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint point) const;

  // Empties the model (tests of the process-wide instance).
  void resetForTesting();

 private:
  std::map<std::string, MapMarker> markers_;
  std::map<std::string, OverlayShapes> shapes_;
  std::map<std::string, TileOverlay> tileOverlays_;
  std::optional<double> zoom_;
  std::optional<common::GeoPoint> target_;
  common::ScreenPointQuery screenPointQuery_;
  std::function<void(const CameraMove&)> cameraMover_;
  std::optional<CameraMove> pendingMove_;
};

}  // namespace orvane::map
