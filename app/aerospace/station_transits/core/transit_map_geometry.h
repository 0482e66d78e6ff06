#pragma once

#include <optional>
#include <vector>

#include "aerospace/satellites/core/lat_lng_pair.h"

namespace orvane::aerospace {

// The strip of one transit's centre line near an observer: the centre line,
// its two edges (right is the direction of travel plus 90°), the outline
// (right edge in order, then the left edge reversed, not closed) and the
// centre-line point nearest the observer. [latitude, longitude] in degrees.
struct TransitCorridorGeometry {
  std::vector<LatLngPair> centreLine;
  std::vector<LatLngPair> rightEdge;
  std::vector<LatLngPair> leftEdge;
  std::vector<LatLngPair> outline;
  LatLngPair nearestCentrePoint{};
};

// What the map draws of one transit: where the spacecraft is at the transit
// instant, its ground track two hours long, the observer and, when a corridor
// could be built, the strip near the observer. The corridor fields are
// present together or not at all. [latitude, longitude] in degrees.
struct TransitMapGeometry {
  LatLngPair satellitePoint{};
  double satelliteHeightKm = 0;
  LatLngPair observerPoint{};
  // 25 sub-satellite points from 60 minutes before to 60 minutes after the
  // instant, every 5 minutes.
  std::vector<LatLngPair> groundTrack;
  std::optional<LatLngPair> nearestCentrePoint;
  std::optional<std::vector<LatLngPair>> centreLine;
  std::optional<std::vector<LatLngPair>> rightEdge;
  std::optional<std::vector<LatLngPair>> leftEdge;
  std::optional<std::vector<LatLngPair>> outline;
};

}  // namespace orvane::aerospace
