#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/state/core/port_registry.h"
#include "map/legend/core/aurora_elevation.h"
#include "map/legend/core/legend_rules.h"
#include "platform/core/listenable.h"

namespace orvane::map {

// The camera-cloud levels, low to high.
enum class CloudLevel { low, mid, high };

// Where the camera-cloud forecast stands.
enum class CameraCloudLegendStatus { idle, loading, ready, partial, quota, failed };

// The band record of one cloud level: its base height and where that came from.
struct CameraCloudLegendBand {
  CloudLevel level = CloudLevel::low;
  double baseHeightM = 0;
  // The chip's tooltip (the level's reach and its source), none when unknown.
  std::optional<QString> sourceText{};
};

// The last computed camera-cloud overlay, as its legend rows read it.
struct CameraCloudLegendSnapshot {
  CameraCloudLegendStatus status = CameraCloudLegendStatus::idle;
  // The level of each drawn layer, in drawing order.
  std::vector<CloudLevel> layers{};
  std::vector<CameraCloudLegendBand> bands{};
  bool sunPath = false;
  bool shadowEdge = false;
  // Of the wanted area, the part (0..1) that has data.
  std::optional<double> coverage{};
  bool clearInView = false;
  bool coloursUncertain = false;
};

// The altitude bands of the aircraft corridors, in the corridors' own order
// (the legend may not include the corridor feature's band type).
enum class CorridorBand { any, nearGround, lowerAirspace, upperAirspace, cruise };

// One transit of a crewed station over the Sun or the Moon.
struct LegendStationTransit {
  std::string stationName{};
  bool overMoon = false;
};

// What the aerospace layers show now, as the legend reads it.
struct LegendAerospaceState {
  bool satelliteLayerActive = false;
  // Corridors: enabled, with an analysis that found corridors.
  bool corridorsEnabled = false;
  bool corridorAnalysis = false;
  std::size_t corridorCount = 0;
  std::set<CorridorBand> visibleBands{};
  // Live aircraft.
  bool aircraftLayerShown = false;
  bool aircraftSunZoneShown = false;
  bool aircraftMoonZoneShown = false;
  bool liveAircraftData = false;
  bool feedPollerRunning = false;
  bool feedSnapshotLoading = false;
  std::size_t aircraftCount = 0;
  // Newest last.
  std::vector<FeedRequestEntry> feedLog{};
  // Station transits: none without a result.
  std::optional<std::vector<LegendStationTransit>> stationTransits{};
  bool simultaneousRegion = false;
  // Rocket transits: present with a result.
  bool rocketResult = false;
  std::size_t visibilityCells = 0;
  // Visibility cells of four or more points.
  std::size_t denseVisibilityCells = 0;
  std::size_t sunTransitCells = 0;
  std::size_t moonTransitCells = 0;
  bool notamAreas = false;
};

// What the map legend's rows do in the features above the map. Left empty:
// the rows' actions that reach those features do nothing.
struct MapLegendFeaturesPort {
  // Restarts the alignment search once the camera height was reset.
  std::function<void()> restartAlignmentSearch{};
  std::function<void()> frameNotamAreas{};
};
inline common::Port<MapLegendFeaturesPort> mapLegendFeaturesPort{"map/engines/legend/MapLegendFeaturesPort",
                                                                  common::PortNeed::optional};

// What the aurora's legend rows read of the weather area's aurora grid. Left
// empty: the aurora has no grid and loads nothing.
struct MapLegendAuroraPort {
  // Notifiers of the grid whose changes rebuild the legend.
  std::function<std::vector<platform::Listenable*>()> watched{};
  // The loaded aurora grid, or none before the first load.
  std::function<std::optional<std::vector<common::AuroraGridPoint>>()> auroraGrid{};
  // Makes sure the grid for the aurora overlay's time is loading or loaded; does not wait.
  std::function<void()> loadAuroraData{};
};
inline common::Port<MapLegendAuroraPort> mapLegendAuroraPort{"map/legend/MapLegendAuroraPort",
                                                              common::PortNeed::optional};

// What the camera clouds' legend rows read of the weather area's camera
// clouds. Left empty: no forecast, no model choice, and the level chips
// switch nothing.
struct MapLegendCameraCloudPort {
  // Notifiers of the camera clouds whose changes rebuild the legend.
  std::function<std::vector<platform::Listenable*>()> watched{};
  std::function<CameraCloudLegendSnapshot()> cameraCloudSnapshot{};
  std::function<std::set<CloudLevel>()> visibleCloudLevels{};
  std::function<void(CloudLevel level)> toggleCloudLevel{};
  // The camera-cloud model choice row.
  std::function<QWidget*(QWidget* parent)> buildCloudModelRow{};
};
inline common::Port<MapLegendCameraCloudPort> mapLegendCameraCloudPort{"map/legend/MapLegendCameraCloudPort",
                                                                        common::PortNeed::optional};

// What the map legend reads of the aerospace layers: satellites, aircraft,
// corridors and station transits. Left empty: no aerospace rows are shown,
// and their actions do nothing.
struct MapLegendAerospacePort {
  // Notifiers of those layers whose changes rebuild the legend.
  std::function<std::vector<platform::Listenable*>()> watched{};
  std::function<LegendAerospaceState()> aerospace{};
  std::function<void(CorridorBand band)> toggleCorridorBand{};
  // A band's name with its range in the user's units, in the messages above
  // `context`. Left empty: the band's member name.
  std::function<QString(const QObject* context, CorridorBand band)> corridorBandLabel{};
  std::function<void()> disableCorridors{};
  std::function<void(QWidget* context)> openAircraftSourcesPage{};
  std::function<void()> stopLiveAircraftData{};
};
inline common::Port<MapLegendAerospacePort> mapLegendAerospacePort{"map/engines/legend/MapLegendAerospacePort",
                                                                    common::PortNeed::optional};

}  // namespace orvane::map
