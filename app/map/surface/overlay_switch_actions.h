#pragma once

#include <optional>

#include "map/state/home_map_layer_flags.h"


namespace orvane::map {

// The actions behind the overlay switches of the layers sheet and the map
// legend: both call these, and each switch's state is the one flag of
// homeMapLayerFlags(). Each action publishes the new value at once
// (listeners hear of it only when it changed), does its extra steps, and
// then stores the value under the flag's key. UI thread.

// The night-sky tile overlays follow their switches and the year by
// listening to them.
void setAuroraOverlay(bool on);
void setRainbowOverlay(bool on);
void setMoonbowOverlay(bool on);
void setSightLineOverlay(bool on);
void setDofCirclesOverlay(bool on);
// Turning on turns the visible infrared off (stored false) and drops a
// chosen year that is not offered.
void setLightPollutionLayer(bool on);
// Its store step: "PREF_HOME_MAP_LIGHT_POLLUTION" = on and, when on,
// "PREF_HOME_MAP_VISIBLE_INFRARED" = false.
void persistLightPollutionLayer(bool on);
// The same with the two layers' roles swapped.
void setVisibleInfraredLayer(bool on);
// Also passes the value to the live satellite layer as its overlay demand.
void setLiveSatelliteLayerEnabled(bool on);
// Also passes the value to the rocket transit layer.
void setRocketLayerEnabled(bool on);
// Also starts or stops the live aircraft service.
void setLiveAircraftLayerEnabled(bool on);
// Stored under "PREF_HOME_MAP_CAMERA_CLOUD_ON".
void setCameraCloudsEnabled(bool on);
// Viewpoints ("PREF_HOME_MAP_OSM_POIS") and online markers
// ("PREF_HOME_MAP_SERVER_MARKERS").
void setOsmPoiLayerEnabled(bool on);
void setOnlineMarkersEnabled(bool on);

void setPlansOverlay(bool on);
// Stored by member name.
void setPlansScope(HomeMapPlansScope scope);
void setPlansRange(HomeMapPlansRange range);

// A year that is not offered counts as automatic (none). Publishes it and
// stores the year, or removes the key when automatic.
void setLightPollutionYear(std::optional<int> year);
// Drops a chosen year that is not offered (the layer uses the default year)
// and removes its key.
void checkLightPollutionYear();
// Removes the stored light-pollution data year.
void clearLightPollutionYearPref();

// Folds or unfolds the map legend; stored under "PREF_HOME_MAP_LEGEND_COLLAPSED".
void setHomeMapLegendCollapsed(bool collapsed);

// The close buttons of the legend that switch more than one thing.
// Satellites: the layer off, the home page's satellite focus closed, the
// layer's focus demand cleared, the station-transit and station-pass
// results dropped.
void closeSatelliteRows();
// Rockets: the layer off, the rocket focus closed, the rocket-transit result dropped.
void closeRocketRows();
// Depth of field: the circles off; when the camera panel's depth-of-field
// flag is set, the home refresh callbacks run and the flag is cleared.
void closeDofRows();
// Aircraft: the layer off, then dismissed so that the transit watcher stays off.
void closeAircraftRows();

// After the field-of-view fan was turned on: flattens a map tilted by a
// degree or more, with an animation.
void levelMapForFieldOfView();

}  // namespace orvane::map
