#pragma once

#include <optional>

#include "map/state/map_layer.h"

namespace orvane::aerospace {

// The rocket transit layer as the home map's registered layer of the run:
// made after the first frame, it starts the process's rocket transit layer,
// hands it the map's snapshots and follows its switch (live mode) from them.
// UI loop.
class RocketTransitMapLayer : public map::MapLayer {
 public:
  RocketTransitMapLayer();

  void follow(const map::MapLayerContext& context) override;

 private:
  std::optional<bool> followedSwitch_;
};

// The registration's key, for map::startLayerAfterFirstFrame.
inline constexpr const char* kRocketTransitLayerKey = "rockets";

// Registers the layer (once for the process), fills the layers sheet's
// rocket switch, the map's taps on a drawn ascent and the camera pin's
// rocket transit aiming. Part of registerAerospaceModule().
void registerRocketTransitMapLayer();

}  // namespace orvane::aerospace
