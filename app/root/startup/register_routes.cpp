#include "root/startup/register_routes.h"

#include "aerospace/aerospace_module.h"
#include "camera/camera_module.h"
#include "common/settings/ui/routes.h"
#include "community/community_module.h"
#include "equipment/equipment_module.h"
#include "geodata/geodata_module.h"
#include "home/home_module.h"
#include "map/map_module.h"
#include "planning/planning_module.h"
#include "platform/ui/route_registry.h"
#include "root/settings/ui/routes.h"
#include "root/startup/self_removing_page.h"
#include "translation/translation_module.h"
#include "user_data/user_data_module.h"
#include "viewfinder/viewfinder_module.h"
#include "weather/weather_module.h"

namespace orvane::root {

void registerRoutes(platform::ui::RouteRegistry& registry) {
  // Each area's pages, as its module names them, in level order.
  geodata::registerGeodataAreaRoutes(registry);
  user_data::registerUserDataAreaRoutes(registry);
  camera::registerCameraAreaRoutes(registry);
  equipment::registerEquipmentAreaRoutes(registry);
  map::registerMapAreaRoutes(registry);
  planning::registerPlanningAreaRoutes(registry);
  weather::registerWeatherAreaRoutes(registry);
  aerospace::registerAerospaceAreaRoutes(registry);
  viewfinder::registerViewfinderAreaRoutes(registry);
  community::registerCommunityAreaRoutes(registry);
  translation::registerTranslationAreaRoutes(registry);
  home::registerHomeAreaRoutes(registry);
  registerSettingsRoutes(registry);
  common::registerEphemerisSettingsRoutes(registry);
  registry.add(kSelfRemovingRouteName, [](const nlohmann::json&) { return buildSelfRemovingPage(); });
  // A name the application does not know (an old link, a page of a feature
  // this version lacks) opens an empty page that closes itself.
  registry.setUnknownNameFallback(kSelfRemovingRouteName,
                                  [](const nlohmann::json&) { return buildSelfRemovingPage(); });
}

}  // namespace orvane::root
