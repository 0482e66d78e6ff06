#pragma once

#include <string>
#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::map {
class HomeMapItems;
}

namespace orvane::aerospace {

// The id of the focused pass's marker on the home map.
inline constexpr const char* kStationPassMarkerId = "station_pass_focus";

// The home map's pass overlay: while stationPassShownOnMap holds and
// focusedStationPass names a pass, a marker labelled with the object's name
// stands on the point below the object at the start of the pass's visible
// part, and that pass is the map's one selection (a newly focused pass clears
// the other selections of the map; the pins stay). Clearing the pass, or the
// map leaving it, removes the marker. One for the process, made at start-up;
// its making is what makes the passes page map-hosted (stationPassesMapHosted).
// UI loop.
class StationPassOverlay {
 public:
  explicit StationPassOverlay(map::HomeMapItems& items);
  StationPassOverlay(const StationPassOverlay&) = delete;
  StationPassOverlay& operator=(const StationPassOverlay&) = delete;

  // Draws the focused pass, or removes its marker when none is shown.
  void refreshStationPassOverlay();

 private:
  map::HomeMapItems& items_;
  // The pass last drawn as "name|milliseconds", empty when none is.
  std::string drawnKey_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::aerospace
