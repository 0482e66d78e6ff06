#pragma once

#include "platform/core/listener_handle.h"

namespace orvane::home {

// The offline satellite and label tile overlays ("offline_satellite", z -9;
// "offline_labels", z -8) that stand in for the Google engine's online
// imagery while the device is offline. UI loop; one for the process.

inline constexpr const char* kOfflineSatelliteOverlayId = "offline_satellite";
inline constexpr const char* kOfflineLabelsOverlayId = "offline_labels";

// Nothing when unchanged; else keeps the value and applies the overlays.
void setOfflineImageryEnabled(bool enabled);
bool offlineImageryEnabled();

// Enabled: puts the satellite overlay, and the labels overlay while
// "PREF_MAP_SATELLITE_ROADS" is on (else removes it). Disabled: removes both.
void applyOfflineImageryLayers();

// Follows "PREF_MAP_SATELLITE_ROADS" with applyOfflineImageryLayers; the
// handle ends it.
platform::ListenerHandle followSatelliteRoadsSetting();

}  // namespace orvane::home
