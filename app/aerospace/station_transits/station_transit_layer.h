#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <optional>
#include <vector>

#include "aerospace/satellites/core/lat_lng_pair.h"
#include "aerospace/station_transits/core/transit_path_set.h"
#include "common/geo/geo_point.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::map {
class HomeMapCamera;
class HomeMapItems;
}

namespace orvane::aerospace {

// The owner id of every shape of the layer on the home map.
inline constexpr const char* kStationTransitOverlayOwner = "station_transit";

// The entry whose corridor outline contains the point, the one with the
// nearest centre line when several do (a missing distance counts as 0; the
// earlier entry wins a tie; a distance that is not a number never wins).
std::optional<std::size_t> corridorEntryAt(const TransitPathSet& set, const common::GeoPoint& point);

// The strips of the selected station transit on the home map: a corridor and
// a centre line per element-source variant, and the common zone of a
// selected window. It always draws the app-wide stationTransitPaths; a pick
// inside a strip or the zone moves the planning place and time to the
// transit seen from there and turns the camera to the target. One layer for
// the process, made after the first frame; UI loop. Failures of predictions,
// pin placement or camera moves reach the caller.
class StationTransitLayer {
 public:
  StationTransitLayer(map::HomeMapItems& items, map::HomeMapCamera& camera);
  StationTransitLayer(const StationTransitLayer&) = delete;
  StationTransitLayer& operator=(const StationTransitLayer&) = delete;

  // Listens to stationTransitPaths, stationTransitSelected and whether the
  // viewfinder shows, then draws once. Once only.
  void attachListeners();

  // Draws stationTransitPaths, or clears the layer when it holds none.
  void refreshStationTransitLayer();
  // Publishes the set's shapes; the first draw after a clear fits the camera.
  void drawTransitPaths(const TransitPathSet& set);
  // Removes the shapes; the viewfinder keeps published spacecraft until it closes.
  void clearStationTransitLayer();
  // The viewfinder closed: forgets the spacecraft it was given when no set is left.
  void onViewfinderShownChanged();
  // A selection switched off forgets the last picked point; the time slider's
  // scale step is 2 while a selection shows, else 0.
  void onTransitSelectionChanged();
  // A camera-pin placement at `point` while a selection shows: true when the
  // point lies in a strip or the common zone and the layer took the pick.
  bool handleStationTransitPick(const common::GeoPoint& point);
  // The 3D preview of an entry: the camera pin at a good point of the transit
  // (kept where it already is when usable), the transit predicted there, the
  // viewfinder aimed at it. Nothing when `view` is gone or the set is empty.
  QCoro::Task<> previewTransitInViewfinder(QPointer<const QWidget> view, TransitPathSet set, int index);
  // The point a preview aims from: the window's centre, else the entry's
  // nearest centre point, else its centre line's middle point, else its
  // prediction's place.
  LatLngPair transitFocusPoint(const TransitPathSet& set, int index) const;
  // The camera pin when it can serve the preview: it is the last picked
  // point, or lies inside a strip (or the common zone); else none.
  std::optional<common::GeoPoint> reusableCameraPin(const TransitPathSet& set) const;
  // Called when the set's spacecraft were handed to the viewfinder.
  void markSatellitesPublished() { satellitesPublished_ = true; }

  bool shown() const { return shown_; }
  bool satellitesPublished() const { return satellitesPublished_; }
  bool placingPin() const { return placingPin_; }
  const std::optional<common::GeoPoint>& lastPickedPoint() const { return lastPickedPoint_; }

 private:
  void showStationsOverlay();

  map::HomeMapItems& items_;
  map::HomeMapCamera& camera_;
  bool shown_ = false;
  bool satellitesPublished_ = false;
  std::optional<common::GeoPoint> lastPickedPoint_;
  bool placingPin_ = false;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::aerospace
