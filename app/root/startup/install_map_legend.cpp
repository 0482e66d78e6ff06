#include "root/startup/install_map_legend.h"

#include <set>
#include <string>

#include "home/camera_cloud/camera_cloud_state.h"
#include "map/engines/legend/ports.h"
#include "map/surface/home_map_layer_flags.h"
#include "platform/core/preferences.h"

namespace orvane::root {

namespace {

map::CloudLevel levelOf(home::CloudBand band) {
  switch (band) {
    case home::CloudBand::low: return map::CloudLevel::low;
    case home::CloudBand::mid: return map::CloudLevel::mid;
    case home::CloudBand::high: return map::CloudLevel::high;
  }
  return map::CloudLevel::low;
}

home::CloudBand bandOf(map::CloudLevel level) {
  switch (level) {
    case map::CloudLevel::low: return home::CloudBand::low;
    case map::CloudLevel::mid: return home::CloudBand::mid;
    case map::CloudLevel::high: return home::CloudBand::high;
  }
  return home::CloudBand::low;
}

map::CameraCloudLegendStatus statusOf(home::CameraCloudLoadStatus status) {
  switch (status) {
    case home::CameraCloudLoadStatus::idle: return map::CameraCloudLegendStatus::idle;
    case home::CameraCloudLoadStatus::loading: return map::CameraCloudLegendStatus::loading;
    case home::CameraCloudLoadStatus::partial: return map::CameraCloudLegendStatus::partial;
    case home::CameraCloudLoadStatus::ready: return map::CameraCloudLegendStatus::ready;
    case home::CameraCloudLoadStatus::failed: return map::CameraCloudLegendStatus::failed;
    case home::CameraCloudLoadStatus::quota: return map::CameraCloudLegendStatus::quota;
  }
  return map::CameraCloudLegendStatus::idle;
}

map::CameraCloudLegendSnapshot cameraCloudSnapshot() {
  const home::CameraCloudLoadState& load = home::cameraCloudLoadState().value();
  map::CameraCloudLegendSnapshot snapshot{.status = statusOf(load.status)};
  for (home::CloudBand band : load.loadedBands) snapshot.layers.push_back(levelOf(band));
  for (const auto& [band, height] : home::cameraCloudBandHeights().value()) {
    snapshot.bands.push_back({.level = levelOf(band), .baseHeightM = height, .sourceText = std::nullopt});
  }
  return snapshot;
}

// Shows or hides a level and stores the shown ones by name.
void toggleCloudLevel(map::CloudLevel level) {
  std::set<home::CloudBand> shown = home::cameraCloudShownBands().value();
  const home::CloudBand band = bandOf(level);
  if (!shown.erase(band)) shown.insert(band);
  home::cameraCloudShownBands().setValue(shown);
  std::string names;
  for (home::CloudBand each : shown) names += (names.empty() ? "" : ",") + std::string(home::cloudBandName(each));
  platform::Preferences::instance().setString(map::kPrefHomeMapCameraCloudBand, names);
}

}  // namespace

void installMapLegendPorts() {
  map::mapLegendFeaturesPort.fill({
      .watched =
          [] {
            return std::vector<platform::Listenable*>{&home::cameraCloudLoadState(), &home::cameraCloudShownBands(),
                                                      &home::cameraCloudBandHeights(),
                                                      &home::cameraCloudModelOverride()};
          },
      .cameraCloudSnapshot = cameraCloudSnapshot,
      .visibleCloudLevels =
          [] {
            std::set<map::CloudLevel> levels;
            for (home::CloudBand band : home::cameraCloudShownBands().value()) levels.insert(levelOf(band));
            return levels;
          },
      .toggleCloudLevel = toggleCloudLevel,
  });
}

}  // namespace orvane::root
