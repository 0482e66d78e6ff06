#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/state/coalesced_notifier.h"
#include "map/overlays/core/map_marker.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::map {

// What the home map's overlays publish for the map view to draw: markers by
// id and shapes by owner. One for the process; used on the UI loop. Views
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

  // Replaces the owner's shapes; nothing happens when they equal the ones
  // shown, and the owner is removed when both lists are empty.
  void setOverlayShapes(const std::string& owner, std::vector<MapPolyline> polylines,
                        std::vector<MapPolygon> polygons);
  // Removes the owner's shapes.
  void removeOverlayShapes(const std::string& owner);
  const std::map<std::string, OverlayShapes>& overlayShapes() const { return shapes_; }

 private:
  std::map<std::string, MapMarker> markers_;
  std::map<std::string, OverlayShapes> shapes_;
};

}  // namespace orvane::map
