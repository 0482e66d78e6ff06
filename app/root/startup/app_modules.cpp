#include "root/startup/app_modules.h"

#include "aerospace/aerospace_module.h"
#include "camera/camera_module.h"
#include "common/settings/ui/routes.h"
#include "community/community_module.h"
#include "equipment/equipment_module.h"
#include "home/home_module.h"
#include "map/map_module.h"
#include "geodata/geodata_module.h"
#include "planning/planning_module.h"
#include "root/startup/aerospace_to_map.h"
#include "root/startup/aerospace_to_planning.h"
#include "root/startup/aerospace_to_viewfinder.h"
#include "root/startup/community_to_home.h"
#include "root/startup/community_to_translation.h"
#include "root/startup/home_to_aerospace.h"
#include "root/startup/home_to_user_data.h"
#include "root/startup/map_to_community.h"
#include "root/startup/map_to_home.h"
#include "root/startup/map_to_planning.h"
#include "root/startup/map_to_viewfinder.h"
#include "root/startup/planning_to_aerospace.h"
#include "root/startup/planning_to_home.h"
#include "root/startup/planning_to_map.h"
#include "root/startup/planning_to_viewfinder.h"
#include "root/startup/planning_to_weather.h"
#include "root/startup/user_data_to_community.h"
#include "root/startup/user_data_to_home.h"
#include "root/startup/user_data_to_map.h"
#include "root/startup/user_data_to_planning.h"
#include "root/startup/user_data_to_weather.h"
#include "root/startup/viewfinder_to_aerospace.h"
#include "root/startup/viewfinder_to_home.h"
#include "root/startup/viewfinder_to_map.h"
#include "root/startup/viewfinder_to_planning.h"
#include "root/startup/weather_to_aerospace.h"
#include "root/startup/weather_to_planning.h"
#include "root/startup/weather_to_viewfinder.h"
#include "translation/translation_module.h"
#include "user_data/user_data_module.h"
#include "viewfinder/viewfinder_module.h"
#include "weather/weather_module.h"

namespace orvane::root {

void registerAppModules() {
  // Level 2, shared views.
  common::registerEphemerisSettingsOpener();
  // Level 3, providers.
  geodata::registerGeodataModule();
  user_data::registerUserDataModule();
  camera::registerCameraModule();
  equipment::registerEquipmentModule();
  // Level 4, the map.
  map::registerMapModule();
  // Level 5, features.
  planning::registerPlanningModule();
  weather::registerWeatherModule();
  aerospace::registerAerospaceModule();
  viewfinder::registerViewfinderModule();
  community::registerCommunityModule();
  translation::registerTranslationModule();
  // Level 6, the shell.
  home::registerHomeModule();
  // The edges, by provider. Each fills its own ports, adds to a builder
  // chain whose links answer disjoint keys, or adds a member to a port whose
  // other fillers keep what they find there, so their order is free.
  connectAerospaceToMap();
  connectAerospaceToPlanning();
  connectAerospaceToViewfinder();
  connectCommunityToHome();
  connectCommunityToTranslation();
  connectHomeToAerospace();
  connectHomeToUserData();
  connectMapToCommunity();
  connectMapToHome();
  connectMapToPlanning();
  connectMapToViewfinder();
  connectPlanningToAerospace();
  connectPlanningToHome();
  connectPlanningToMap();
  connectPlanningToViewfinder();
  connectPlanningToWeather();
  connectUserDataToCommunity();
  connectUserDataToHome();
  connectUserDataToMap();
  connectUserDataToPlanning();
  connectUserDataToWeather();
  connectViewfinderToAerospace();
  connectViewfinderToHome();
  connectViewfinderToMap();
  connectViewfinderToPlanning();
  connectWeatherToAerospace();
  connectWeatherToPlanning();
  connectWeatherToViewfinder();
}

}  // namespace orvane::root
