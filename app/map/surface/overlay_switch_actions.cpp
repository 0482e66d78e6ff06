/*
 * Carries out the map's overlay switches: a setter sets the shared flag in homeMapLayerFlags(),
 * calls the owning feature through mapLayerFeaturesPort where there is one, and writes the
 * preference. Light pollution and visible infrared go through a pair of helpers that switch the
 * other layer off, and the data year is checked on the way. The close functions at the end reuse
 * the setters and then end the focus, results or panel state that goes with the same rows. Port
 * members may be empty, so each is tested before it is called.
 */
#include "map/surface/overlay_switch_actions.h"

#include <string>

#include "map/surface/core/light_pollution_years.h"
#include "map/surface/ports.h"
#include "platform/core/preferences.h"

namespace orvane::map {

namespace {

// Saves the value that the flag holds now, so callers must call setValue() first.
void store(const MapPreference& flag) { platform::Preferences::instance().setBool(flag.key(), flag.value()); }

// Publishes one of two layers that are never on together; turning it on
// turns the other off first.
void publishExclusiveNightSkyLayer(MapPreference& flag, MapPreference& other, bool on) {
  flag.setValue(on);
  if (on) {
    other.setValue(false);
    // Runs for either layer of the pair, so an unoffered year is also dropped when visible
    // infrared is turned on.
    checkLightPollutionYear();
  }
}

// Stores the switch, and the other layer off when it is on.
void storeExclusiveNightSkyLayer(const MapPreference& flag, const MapPreference& other, bool on) {
  platform::Preferences& preferences = platform::Preferences::instance();
  preferences.setBool(flag.key(), on);
  // Turning a layer off leaves the other key alone: off writes one key, on writes two.
  if (on) preferences.setBool(other.key(), false);
}

}  // namespace

void setAuroraOverlay(bool on) {
  MapPreference& flag = homeMapLayerFlags().aurora;
  flag.setValue(on);
  store(flag);
}

void setRainbowOverlay(bool on) { setLayerFlag(homeMapLayerFlags().rainbow, on); }
void setMoonbowOverlay(bool on) { setLayerFlag(homeMapLayerFlags().moonbow, on); }
void setSightLineOverlay(bool on) { setLayerFlag(homeMapLayerFlags().sightLine, on); }
void setDofCirclesOverlay(bool on) { setLayerFlag(homeMapLayerFlags().dofCircles, on); }

void setLightPollutionLayer(bool on) {
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  publishExclusiveNightSkyLayer(flags.lightPollution, flags.visibleInfrared, on);
  persistLightPollutionLayer(on);
}

// Stores the argument and uses the flags only for their keys, so it neither reads nor changes the
// published values.
void persistLightPollutionLayer(bool on) {
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  storeExclusiveNightSkyLayer(flags.lightPollution, flags.visibleInfrared, on);
}

void setVisibleInfraredLayer(bool on) {
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  publishExclusiveNightSkyLayer(flags.visibleInfrared, flags.lightPollution, on);
  storeExclusiveNightSkyLayer(flags.visibleInfrared, flags.lightPollution, on);
}

void setLiveSatelliteLayerEnabled(bool on) {
  MapPreference& flag = homeMapLayerFlags().liveSatellites;
  flag.setValue(on);
  // None as the focus demand leaves that demand as it was, so turning this switch off does not
  // stop a layer that a focus still needs.
  if (const auto& configure = mapLayerFeaturesPort.get().configureLiveSatelliteLayer) configure(std::nullopt, on);
  store(flag);
}

void setRocketLayerEnabled(bool on) {
  MapPreference& flag = homeMapLayerFlags().liveRockets;
  flag.setValue(on);
  if (const auto& pass = mapLayerFeaturesPort.get().setLiveRocketsEnabled) pass(on);
  store(flag);
}

void setLiveAircraftLayerEnabled(bool on) {
  MapPreference& flag = homeMapLayerFlags().liveAirplanes;
  flag.setValue(on);
  if (const auto& pass = mapLayerFeaturesPort.get().setLiveAircraftLayerEnabled) pass(on);
  store(flag);
}

void setCameraCloudsEnabled(bool on) { setLayerFlag(homeMapLayerFlags().cameraClouds, on); }
void setOsmPoiLayerEnabled(bool on) { setLayerFlag(homeMapLayerFlags().osmPois, on); }
void setOnlineMarkersEnabled(bool on) { setLayerFlag(homeMapLayerFlags().serverMarkers, on); }
void setPlansOverlay(bool on) { setLayerFlag(homeMapLayerFlags().plans, on); }

void setPlansScope(HomeMapPlansScope scope) {
  homeMapLayerFlags().plansScope.setValue(scope);
  platform::Preferences::instance().setString(kPrefHomeMapPlansScope, std::string(plansScopeName(scope)));
}

void setPlansRange(HomeMapPlansRange range) {
  homeMapLayerFlags().plansRange.setValue(range);
  platform::Preferences::instance().setString(kPrefHomeMapPlansRange, std::string(plansRangeName(range)));
}

void setLightPollutionYear(std::optional<int> year) {
  // An unoffered year becomes none before anything is published, so the flag and the preference
  // below agree.
  if (year && !isLightPollutionYear(*year)) year.reset();
  homeMapLayerFlags().lightPollutionYear.setValue(year);
  platform::Preferences& prefs = platform::Preferences::instance();
  if (year) {
    prefs.setInt(kPrefHomeMapLightPollutionYear, *year);
  } else {
    // Automatic is stored as a missing key, not as a special number.
    clearLightPollutionYearPref();
  }
}

void clearLightPollutionYearPref() { platform::Preferences::instance().remove(kPrefHomeMapLightPollutionYear); }

void checkLightPollutionYear() {
  auto& year = homeMapLayerFlags().lightPollutionYear;
  if (!year.value() || isLightPollutionYear(*year.value())) return;
  year.setValue(std::nullopt);
  clearLightPollutionYearPref();
}

void setHomeMapLegendCollapsed(bool collapsed) { setLayerFlag(homeMapLayerFlags().legendCollapsed, collapsed); }

void closeSatelliteRows() {
  setLiveSatelliteLayerEnabled(false);
  const MapLayerFeaturesPort& port = mapLayerFeaturesPort.get();
  if (port.clearHomeFocus) port.clearHomeFocus(HomeFocusKind::satellites);
  // The setter above cleared the overlay demand and this clears the focus demand; the layer runs
  // while either is on, so both calls are needed.
  if (port.configureLiveSatelliteLayer) port.configureLiveSatelliteLayer(false, std::nullopt);
  if (port.clearStationResults) port.clearStationResults();
}

void closeRocketRows() {
  setRocketLayerEnabled(false);
  const MapLayerFeaturesPort& port = mapLayerFeaturesPort.get();
  if (port.clearHomeFocus) port.clearHomeFocus(HomeFocusKind::rockets);
  if (port.clearRocketTransitResult) port.clearRocketTransitResult();
}

void closeDofRows() {
  setDofCirclesOverlay(false);
  const MapLayerFeaturesPort& port = mapLayerFeaturesPort.get();
  // An empty dofPanelOpen counts as closed. The refresh callbacks run while the flag is still set;
  // it is cleared after them.
  if (port.dofPanelOpen && port.dofPanelOpen()) {
    if (port.runHomeRefreshCallbacks) port.runHomeRefreshCallbacks();
    if (port.clearDofPanelFlag) port.clearDofPanelFlag();
  }
}

void closeAircraftRows() {
  setLiveAircraftLayerEnabled(false);
  if (const auto& dismiss = mapLayerFeaturesPort.get().dismissAircraftLayer) dismiss();
}

void levelMapForFieldOfView() {
  const MapLayerFeaturesPort& port = mapLayerFeaturesPort.get();
  // Does nothing unless both members are filled; the tilt test keeps an already flat map from
  // being moved.
  if (port.isMapTilted && port.isMapTilted() && port.flattenMapForCameraFan) port.flattenMapForCameraFan();
}

}  // namespace orvane::map
