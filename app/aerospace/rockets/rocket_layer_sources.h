#pragma once

namespace orvane::aerospace {

// Fills the home map rocket layer's launch list, ascent track, transit map
// and contours from the area's rocket launches. Part of
// registerRocketTransitMapLayer().
void fillRocketLayerSources();

}  // namespace orvane::aerospace
