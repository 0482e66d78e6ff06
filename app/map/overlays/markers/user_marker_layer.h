#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/markers/user_marker_items.h"
#include "map/overlays/core/map_marker.h"
#include "map/overlays/markers/core/marker_declutter.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

class HomeMapController;

// The user's own markers (user-data items of kind marker) on the home map:
// one map marker "um_" + sid per stored marker with a position, a pin in the
// colour of its icon, titled by the marker, draggable while the long-press
// drag preference is on (a drop stores the new position), at most the 3000
// most recently changed inside the read box, read in a background worker.
// The read box is the visible map box grown by half its size on every side
// (the whole globe while the map has no camera or size); when the map
// settles showing parts outside it, or the last read held more markers than
// it read, the store is read again for the new box. It reads the store
// again whenever markers change (an import, an edit, a sync) or the
// my-markers switch is turned on, and takes them all off the map while the
// switch is off. Before they are drawn they are decluttered for the view's
// size and zoom (marker_declutter.h): the selected ones always stay, the rest
// are thinned by priority, and they are thinned again when the zoom, the view
// size or the selection changes. One instance lives as long as the process;
// UI loop only.
class UserMarkerLayer {
 public:
  static constexpr const char* kIdPrefix = "um_";
  // The owner of the shapes that markers' overlay texts draw (paths, areas,
  // sight lines, circles and regions), ids "um_" + sid + "_kml_polygon_" + i
  // and "_kml_polyline_" + i.
  static constexpr const char* kOverlayOwner = "user_marker_overlays";

  static UserMarkerLayer& instance();

  // Starts following the store and the switch (once; later calls only swap
  // the tap action), then draws. `onTap` gets the sid of a tapped marker.
  void attach(std::function<void(std::string sid)> onTap);
  bool attached() const { return attached_; }

  // Reads the stored markers and publishes them; a newer refresh wins.
  QCoro::Task<> refresh();

  // The entries of the layer's markers (none while the switch is off),
  // those the declutter leaves out included.
  const std::vector<common::UserMarkerEntry>& entries() const { return entries_; }
  // The map marker ids drawn now.
  const std::set<std::string>& shownMarkerIds() const { return shownIds_; }
  // The box the entries were read for; none before the first read.
  const std::optional<common::GeoBox>& readBox() const { return readBox_; }
  // Whether the read box holds more markers than were read (the read was
  // cut at its limit), so that every settling of the map reads again.
  bool moreMarkersThanRead() const { return moreMarkersThanRead_; }

  // Takes the markers off the map and stops following (tests).
  void detach();

 private:
  UserMarkerLayer() = default;
  // Draws the markers the declutter keeps; unless `changed`, only when that set moved.
  void applyDeclutter(bool changed);
  // Reads again when the settled map shows more than the read box holds.
  void followCamera();

  bool attached_ = false;
  std::int64_t generation_ = 0;
  std::function<void(std::string)> onTap_;
  std::vector<common::UserMarkerEntry> entries_;
  std::vector<MapMarker> allMarkers_;
  std::vector<DeclutterLocalMarker> declutterInputs_;
  std::set<std::string> shownIds_;
  std::optional<double> declutterZoom_;
  std::optional<common::GeoBox> readBox_;
  bool moreMarkersThanRead_ = false;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
