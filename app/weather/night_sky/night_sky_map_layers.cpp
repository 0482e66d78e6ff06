#include "weather/night_sky/night_sky_map_layers.h"

#include <utility>

#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"
#include "weather/night_sky/aurora_records.h"
#include "weather/night_sky/night_sky_overlays.h"

namespace orvane::weather {

AuroraMapLayer::AuroraMapLayer() {
  // Taking the overlay off and putting it back within one turn reaches the map
  // as no change at all, so its drawn tiles would stay: the view is asked to
  // fetch them again instead. The first grid counts too, since tiles asked
  // for while it loaded came back empty.
  gridChanges_ = auroraGridRevision().addListener([this] {
    if (on_ && installed_) map::homeMapCamera().refreshTileSource(*installed_);
  });
}

AuroraMapLayer::~AuroraMapLayer() { remove(); }

void AuroraMapLayer::follow(const map::MapLayerContext& context) {
  on_ = context.on;
  if (!on_) {
    remove();
    return;
  }
  if (auroraOverlayId(context.planningTime) == installed_) return;
  remove();
  map::TileOverlay overlay = buildAuroraOverlay(context.planningTime);
  installed_ = overlay.id;
  map::homeMapItems().addTileOverlay(std::move(overlay));
}

void AuroraMapLayer::remove() {
  if (!installed_) return;
  map::homeMapItems().removeTileOverlay(*installed_);
  installed_.reset();
}

NightSkyAtlasMapLayer::NightSkyAtlasMapLayer() {
  map::HomeMapLayerFlags& flags = map::homeMapLayerFlags();
  nightLightsChanges_ = flags.visibleInfrared.addListener([this] { show(); });
  yearChanges_ = flags.lightPollutionYear.addListener([this] { show(); });
}

NightSkyAtlasMapLayer::~NightSkyAtlasMapLayer() { remove(); }

void NightSkyAtlasMapLayer::follow(const map::MapLayerContext& context) {
  last_ = context;
  show();
}

void NightSkyAtlasMapLayer::show() {
  if (!last_) return;
  const map::HomeMapLayerFlags& flags = map::homeMapLayerFlags();
  std::optional<map::TileOverlay> overlay =
      nightSkyOverlay(last_->on, flags.visibleInfrared.value(), flags.lightPollutionYear.value(),
                      static_cast<int>(last_->planningTime.year()));
  const std::optional<std::string> id = overlay ? std::optional(overlay->id) : std::nullopt;
  if (id == installed_) return;
  remove();
  if (!overlay) return;
  installed_ = id;
  map::homeMapItems().addTileOverlay(std::move(*overlay));
}

void NightSkyAtlasMapLayer::remove() {
  if (!installed_) return;
  map::homeMapItems().removeTileOverlay(*installed_);
  installed_.reset();
}

}  // namespace orvane::weather
