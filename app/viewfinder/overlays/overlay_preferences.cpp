#include "viewfinder/overlays/overlay_preferences.h"

#include <algorithm>
#include <iterator>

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

bool toggleOverlayFlag(OverlayPreferences& preferences, std::string_view item) {
  // "grid" is the composition grid, which has modes: the sky grid is kept in
  // skyItems but not flipped here.
  static constexpr std::string_view kSkyItems[] = {
      "directionLabels", "rainbow", "doubleRainbow",  "circularRainbow", "moonbow",          "lightPollution",
      "terrain",         "aurora",  "zodiacalLight",  "stars",           "constellations",   "constellationArt",
      "poleGuide"};
  if (std::find(std::begin(kSkyItems), std::end(kSkyItems), item) != std::end(kSkyItems)) {
    if (!preferences.skyItems.erase(std::string(item))) preferences.skyItems.insert(std::string(item));
    saveOverlayPrefs(preferences);
    return true;
  }
  bool* flag = item == "stations" ? &preferences.showStations : item == "rockets" ? &preferences.showRockets : nullptr;
  if (flag == nullptr) return false;
  *flag = !*flag;
  saveOverlayPrefs(preferences);
  return true;
}

void setCompositionGrid(OverlayPreferences& preferences, CompositionGridMode mode) {
  preferences.compositionGrid = mode;
  saveOverlayPrefs(preferences);
}

void setCelestialBodyMode(OverlayPreferences& preferences, CelestialBodyMode mode) {
  preferences.celestialBodyMode = mode;
  saveOverlayPrefs(preferences);
}

void setAircraftOverlayMode(OverlayPreferences& preferences, AirplaneOverlayMode mode) {
  preferences.aircraftMode = mode;
  saveOverlayPrefs(preferences);
}

std::function<void()> holdShotPreviewOverlays(OverlayPreferences& preferences) {
  const CelestialBodyMode bodies = preferences.celestialBodyMode;
  const AirplaneOverlayMode aircraft = preferences.aircraftMode;
  const bool rockets = preferences.showRockets;
  setAircraftOverlayMode(preferences, AirplaneOverlayMode::off);
  preferences.showRockets = false;
  setCelestialBodyMode(preferences, CelestialBodyMode::realImage);
  return [&preferences, bodies, aircraft, rockets] {
    setCelestialBodyMode(preferences, bodies);
    preferences.showRockets = rockets;
    setAircraftOverlayMode(preferences, aircraft);
  };
}

void setCloudOverlayModel(OverlayPreferences& preferences, CloudOverlayModel model,
                          common::SkyBodyPositions& positions) {
  preferences.cloudModel = model;
  saveOverlayPrefs(preferences);
  positions.notifyChanged();
}

}  // namespace orvane::viewfinder
