#include "root/startup/install_home_map.h"

#include <QObject>

#include "home/page/ports.h"
#include "map/engines/core/effective_tile_style.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/surface/home_map.h"
#include "map/surface/home_map_choices.h"
#include "platform/core/listener_handle.h"

namespace orvane::root {
namespace {

// Keeps the map on the chosen style for as long as the map lives.
class StyleFollower : public QObject {
 public:
  explicit StyleFollower(map::HomeMapState* map) : QObject(map) {
    listener_ = map::rasterStyleChoice().addListener([map] { map->setStyle(drawnStyle()); });
  }

  // What the raster engine really draws for the choice.
  static map::HomeMapStyle drawnStyle() {
    return map::effectiveTileStyle(map::rasterStyleChoice().value(), true, map::currentTileProviderAccess());
  }

 private:
  platform::ListenerHandle listener_;
};

}  // namespace

void installHomeMapPorts() {
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildMapView = [](bool visible) -> QWidget* {
    auto* map = new map::HomeMapState({.style = StyleFollower::drawnStyle()});
    new StyleFollower(map);
    if (!visible) map->hide();
    return map;
  };
  home::homePageViewsPort.fill(std::move(views));
}

}  // namespace orvane::root
