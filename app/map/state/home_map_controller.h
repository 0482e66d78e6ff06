#pragma once

#include "common/state/coalesced_notifier.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_drag_state.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_obstructions.h"

namespace orvane::map {

// The home map's state, one for the process: its camera, the items its
// overlays publish for the engines to draw, what the user drags and what
// covers the map. It notifies once per turn for any write of an item and
// for a change of the reported zoom. Used on the UI loop.
class HomeMapController : public common::CoalescedNotifier {
 public:
  static HomeMapController& instance();
  HomeMapController() = default;
  HomeMapController(const HomeMapController&) = delete;
  HomeMapController& operator=(const HomeMapController&) = delete;

  HomeMapCamera& camera() { return camera_; }
  const HomeMapCamera& camera() const { return camera_; }
  HomeMapItems& items() { return items_; }
  const HomeMapItems& items() const { return items_; }
  HomeMapDragState& drag() { return drag_; }
  HomeMapObstructions& obstructions() { return obstructions_; }
  const HomeMapObstructions& obstructions() const { return obstructions_; }

  // Empties the model (tests of the process-wide instance).
  void resetForTesting();

 private:
  HomeMapCamera camera_{[this] { notifyChanged(); }};
  HomeMapItems items_{[this] { notifyChanged(); }};
  HomeMapDragState drag_;
  HomeMapObstructions obstructions_;
};

}  // namespace orvane::map
