#include "weather/night_sky/ui/night_sky_map_layer_registration.h"

#include <memory>
#include <optional>
#include <vector>

#include "map/legend/aurora_legend_rows.h"
#include "map/legend/legend_group_order.h"
#include "map/legend/legend_rows.h"
#include "map/legend/ports.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"
#include "platform/core/async.h"
#include "weather/night_sky/aurora_records.h"
#include "weather/night_sky/night_sky_map_layers.h"
#include "weather/night_sky/night_sky_overlays.h"
#include "weather/night_sky/ui/night_sky_layer_rows.h"

namespace orvane::weather {
namespace {

// The order among the layers made after the first frame.
constexpr int kAuroraOrder = 10;
constexpr int kNightSkyAtlasOrder = 20;
// The light pollution's row among the overlays of the layers sheet.
constexpr int kLightPollutionRowOrder = 60;

// Registered at load, with the map's own layers, so that every layers sheet
// and legend finds them whatever the start-up filled.
[[maybe_unused]] const map::MapLayerRegistrar kAurora({
    .key = "aurora",
    .place = map::MapLayerPlace::afterFirstFrame,
    .order = kAuroraOrder,
    .create = [](const map::MapLayerSetup&) -> std::unique_ptr<map::MapLayer> {
      return std::make_unique<AuroraMapLayer>();
    },
    .legendRows = {{.order = map::kLegendAurora,
                    .build = [](std::vector<map::LegendRow>& rows, QWidget* context,
                                const std::shared_ptr<map::MapLegendState>&) { map::auroraLegendRows(rows, context); }}},
    .toggle = &map::homeMapLayerFlags().aurora,
});

[[maybe_unused]] const map::MapLayerRegistrar kLightPollution({
    .key = "light_pollution",
    .place = map::MapLayerPlace::afterFirstFrame,
    .order = kNightSkyAtlasOrder,
    .create = [](const map::MapLayerSetup&) -> std::unique_ptr<map::MapLayer> {
      return std::make_unique<NightSkyAtlasMapLayer>();
    },
    .sheetRow = map::MapLayerSheetRow{.section = map::MapLayerSheetRow::Section::overlays,
                                      .order = kLightPollutionRowOrder,
                                      .build = [](QWidget*, QWidget* section, const std::function<void()>&) {
                                        return lightPollutionLayerRow(section);
                                      }},
    .legendRows = {{.order = map::kLegendLightPollution, .build = map::lightPollutionRows},
                   {.order = map::kLegendVisibleInfrared,
                    .build = [](std::vector<map::LegendRow>& rows, QWidget* context,
                                const std::shared_ptr<map::MapLegendState>&) {
                      map::visibleInfraredLegendRows(rows, context);
                    }}},
    .toggle = &map::homeMapLayerFlags().lightPollution,
    .flags = {&map::homeMapLayerFlags().lightPollution, &map::homeMapLayerFlags().visibleInfrared},
    // The row shows the chosen data year.
    .sheetSources = {&map::homeMapLayerFlags().lightPollutionYear},
});

}  // namespace

void fillAuroraLegendPort() {
  map::mapLegendAuroraPort.fill({
      .watched = [] { return std::vector<platform::Listenable*>{&auroraGridRevision()}; },
      // The grid the aurora overlay loaded last.
      .auroraGrid = []() -> std::optional<std::vector<common::AuroraGridPoint>> { return loadedAuroraGrid(); },
      // The load does nothing while the grid of that time is loaded or loading.
      .loadAuroraData = [] { platform::runDetached(refreshAuroraGrid(auroraOverlayTime())); },
  });
}

}  // namespace orvane::weather
