#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/state/deferred_notifier.h"
#include "base/insertion_ordered_map.h"
#include "map/overlays/core/map_marker.h"
#include "map/overlays/core/map_shapes.h"
#include "map/state/tile_overlay.h"
#include "platform/core/listenable.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// What the home map's overlays publish for the map engines to draw: markers
// by id, shapes by owner and tile overlays by id, each in insertion order (an
// item set again keeps its place). The four item notifiers (markersChanges
// and the others) notify once per turn for a write of their own kind. Part of
// HomeMapController; used on the UI loop.
class HomeMapItems {
 public:
  struct OverlayShapes {
    std::vector<MapPolyline> polylines;
    std::vector<MapPolygon> polygons;
    friend bool operator==(const OverlayShapes&, const OverlayShapes&) = default;
  };

  // `changed` runs after every write of an item.
  explicit HomeMapItems(std::function<void()> changed = {});

  // Adds the marker or replaces the one with its id.
  void putMarker(MapMarker marker);
  // Removes the marker with that id; false when there was none.
  bool removeMarker(const std::string& id);
  using Markers = base::InsertionOrderedMap<std::string, MapMarker>;
  const Markers& markers() const { return markers_; }
  // Removes the markers whose id starts with `prefix` and adds `markers`, in
  // one notification (none when nothing was removed or added).
  void replaceMarkersWithPrefix(std::string_view prefix, std::vector<MapMarker> markers);

  // Replaces the owner's shapes; nothing happens when they equal the ones
  // shown, and the owner is removed when both lists are empty.
  void setOverlayShapes(const std::string& owner, std::vector<MapPolyline> polylines,
                        std::vector<MapPolygon> polygons);
  // Removes the owner's shapes.
  void removeOverlayShapes(const std::string& owner);
  // The owners in registration order (a known owner keeps its place).
  const base::InsertionOrderedMap<std::string, OverlayShapes>& overlayShapes() const { return shapes_; }
  // Every owner's polylines and polygons, owner by owner in registry order.
  const std::vector<MapPolyline>& polylines() const { return polylines_; }
  const std::vector<MapPolygon>& shapes() const { return polygons_; }

  // Adds the tile overlay or replaces the one with its id.
  void addTileOverlay(TileOverlay overlay);
  // Removes the tile overlay with that id; false when there was none.
  bool removeTileOverlay(const std::string& id);
  const base::InsertionOrderedMap<std::string, TileOverlay>& tileOverlays() const { return tileOverlays_; }

  // Notified once at the end of a turn in which the markers, the tile
  // overlays, the flattened polylines or the flattened polygons were written.
  platform::Listenable& markersChanges() { return markersChanges_; }
  platform::Listenable& tileOverlaysChanges() { return tileOverlaysChanges_; }
  platform::Listenable& polylinesChanges() { return polylinesChanges_; }
  platform::Listenable& shapesChanges() { return shapesChanges_; }

  // The device position shown as the my-location dot, set by the
  // my-location layer; none while no dot is shown.
  platform::ValueNotifier<std::optional<common::GeoPoint>>& shownDeviceLocation() { return shownDeviceLocation_; }

  // Empties the items (tests of the process-wide instance).
  void resetForTesting();

 private:
  void publishOverlayShapes();
  void markersWritten();
  void tileOverlaysWritten();

  std::function<void()> changed_;
  Markers markers_;
  base::InsertionOrderedMap<std::string, OverlayShapes> shapes_;
  base::InsertionOrderedMap<std::string, TileOverlay> tileOverlays_;
  std::vector<MapPolyline> polylines_;
  std::vector<MapPolygon> polygons_;
  // The item notifiers carry a write counter: every write is a new value.
  common::DeferredNotifier<int> markersChanges_{0};
  common::DeferredNotifier<int> tileOverlaysChanges_{0};
  common::DeferredNotifier<int> polylinesChanges_{0};
  common::DeferredNotifier<int> shapesChanges_{0};
  platform::ValueNotifier<std::optional<common::GeoPoint>> shownDeviceLocation_{std::nullopt};
};

// The home map's items, one for the process (HomeMapController's).
HomeMapItems& homeMapItems();

}  // namespace orvane::map
