#include "viewfinder/overlays/overlay_preferences.h"

#include "common/context/sky_body_positions.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::viewfinder {

OverlayPreferences& OverlayPreferences::instance() {
  static OverlayPreferences* preferences = new OverlayPreferences();
  return *preferences;
}

void saveOverlayPrefs(OverlayPreferences& preferences) {
  if (const auto& persist = overlayPrefsStorePort.get().persistOverlayPrefs) persist(preferences);
  preferences.notifyChanged();
}

void setCompositionGrid(OverlayPreferences& preferences, CompositionGridMode mode) {
  preferences.compositionGrid = mode;
  saveOverlayPrefs(preferences);
}

void setCloudOverlayModel(OverlayPreferences& preferences, CloudOverlayModel model,
                          common::SkyBodyPositions& positions) {
  preferences.cloudModel = model;
  saveOverlayPrefs(preferences);
  positions.notifyChanged();
}

}  // namespace orvane::viewfinder
