#pragma once

namespace orvane::map {

// The places of the legend's groups (MapLayerLegendRows::order), top to
// bottom; a layer's registration names its groups' places from here so that
// the legend keeps one order whichever area registers the layer.
inline constexpr int kLegendCameraHeight = 10;
inline constexpr int kLegendAurora = 20;
inline constexpr int kLegendCameraClouds = 30;
inline constexpr int kLegendBows = 40;
inline constexpr int kLegendSightLine = 50;
inline constexpr int kLegendDepthOfField = 60;
inline constexpr int kLegendLightPollution = 70;
inline constexpr int kLegendVisibleInfrared = 80;
// Satellites, aircraft corridors, aircraft with their source and details,
// station transits and rockets.
inline constexpr int kLegendAerospace = 90;

}  // namespace orvane::map
