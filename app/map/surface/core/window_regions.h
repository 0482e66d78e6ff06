#pragma once

#include <vector>

#include "map/surface/core/surface_rect.h"

namespace orvane::map {

// What a host with a dual-screen window reports about it (the "windowRegions"
// answer of the device-information channel): the window size, the small
// control regions along its edges and the divisions between its screens. The
// desktop host does not answer that channel, so on the desktop there are none.
struct WindowRegions {
  double width = 0;   // window width, logical pixels
  double height = 0;  // window height, logical pixels
  bool sideControls = false;
  std::vector<SurfaceRect> regions{};
  bool expanded = false;
  bool foldActive = false;
  bool isDuo = false;
  std::vector<SurfaceRect> divisions{};

  friend bool operator==(const WindowRegions&, const WindowRegions&) = default;
};

}  // namespace orvane::map
