#include "root/startup/install_map_legend.h"

#include <optional>
#include <utility>
#include <vector>

#include "home/night_sky/night_sky_overlays.h"
#include "home/sky_records/aurora_records.h"
#include "map/legend/ports.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "map/surface/sight_line_distance_view.h"
#include "planning/alignment/ui/alignment_tab.h"
#include "platform/core/async.h"

namespace orvane::root {

namespace {

// The grid the aurora overlay loaded last.
std::optional<std::vector<common::AuroraGridPoint>> auroraGrid() { return home::loadedAuroraGrid(); }

}  // namespace

void installMapLegendPorts() {
  map::mapLegendFeaturesPort.fill({
      .watched = [] { return std::vector<platform::Listenable*>{&home::auroraGridRevision()}; },
      .auroraGrid = auroraGrid,
      // The load does nothing while the grid of that time is loaded or loading.
      .loadAuroraData = [] { platform::runDetached(home::refreshAuroraGrid(home::auroraOverlayTime())); },
      .restartAlignmentSearch = planning::restartAlignmentSearch,
      .buildSightLineDistanceView = [](QWidget* parent, QString label) -> QWidget* {
        return new map::SightLineDistanceView(std::move(label), map::HomeMapController::instance(),
                                              map::homeMapCameraState(), parent);
      },
  });
}

}  // namespace orvane::root
