#pragma once

namespace orvane::map {

// The views that stand over the home page map's engine, made among its layer
// hosts (MapLayerPlace::layerHost) by ascending order after the day-night
// host. Each is the host's child from then on and goes with its other
// children. A view made later stands above the ones made before it, and of the
// views that raise themselves when the map changes size or gains a child the
// one made last hears of it first, so this order decides how they stack.
inline constexpr int kMarkerLayerViewOrder = 10;
inline constexpr int kMapChromeOrder = 20;
inline constexpr int kCameraFanHandlesOrder = 30;
inline constexpr int kAreaFrameOrder = 40;
inline constexpr int kOfflineDownloadChipOrder = 50;

}  // namespace orvane::map
