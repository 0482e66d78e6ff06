#include "root/startup/register_routes.h"

#include "camera/ui/routes.h"
#include "community/feedback/ui/routes.h"
#include "common/settings/ui/routes.h"
#include "community/feedback/ui/routes.h"
#include "equipment/ui/routes.h"
#include "geodata/ui/routes.h"
#include "home/front_page/ui/routes.h"
#include "home/header/ui/routes.h"
#include "home/menu/ui/routes.h"
#include "home/plans/ui/routes.h"
#include "home/search/ui/routes.h"
#include "home/ui/routes.h"
#include "map/engines/providers/ui/routes.h"
#include "map/legal/ui/routes.h"
#include "map/overlays/settings_and_about/ui/routes.h"
#include "map/settings/ui/routes.h"
#include "map/ui/routes.h"
#include "platform/ui/area_routes.h"
#include "platform/ui/route_registry.h"
#include "root/settings/ui/routes.h"
#include "root/startup/self_removing_page.h"
#include "translation/ui/routes.h"
#include "user_data/marker_editor/ui/routes.h"
#include "user_data/markers/ui/routes.h"
#include "user_data/mobile_import/ui/routes.h"
#include "user_data/reminders/ui/routes.h"
#include "user_data/model_builder/ui/routes.h"
#include "user_data/ui/routes.h"
#include "user_data/views/ui/routes.h"
#include "user_data/tutorials/ui/routes.h"
#include "viewfinder/ar/ui/routes.h"
#include "viewfinder/painter/ui/routes.h"

namespace orvane::root {

void registerRoutes(platform::ui::RouteRegistry& registry) {
  // The areas with a module registered their pages with it.
  platform::ui::registerAreaRoutes(registry);
  user_data::registerUserDataRoutes(registry);
  geodata::registerGeodataRoutes(registry);
  map::registerMapRoutes(registry);
  map::registerLegalRoutes(registry);
  map::registerProviderRoutes(registry);
  home::registerHomeRoutes(registry);
  home::registerHomeMenuRoutes(registry);
  home::registerHomeSearchRoutes(registry);
  camera::registerCameraRoutes(registry);
  viewfinder::registerViewfinderArRoutes(registry);
  viewfinder::registerViewfinderPainterRoutes(registry);
  translation::registerTranslationRoutes(registry);
  registerSettingsRoutes(registry);
  home::registerPlanRoutes(registry);
  home::registerHomeHeaderRoutes(registry);
  user_data::registerMarkerRoutes(registry);
  user_data::registerReminderRoutes(registry);
  user_data::registerModelBuilderRoutes(registry);
  user_data::registerMarkerEditorRoutes(registry);
  map::registerMapSettingsRoutes(registry);
  home::registerFrontPageRoutes(registry);
  map::registerSettingsAndAboutRoutes(registry);
  common::registerEphemerisSettingsRoutes(registry);
  user_data::registerUserDataViewRoutes(registry);
  user_data::registerTutorialRoutes(registry);
  community::registerCommunityRoutes(registry);
  user_data::registerMobileImportRoutes(registry);
  equipment::registerEquipmentRoutes(registry);
  community::registerModelReviewRoutes(registry);
  registry.add(kSelfRemovingRouteName, [](const nlohmann::json&) { return buildSelfRemovingPage(); });
  // A name the application does not know (an old link, a page of a feature
  // this version lacks) opens an empty page that closes itself.
  registry.setUnknownNameFallback(kSelfRemovingRouteName,
                                  [](const nlohmann::json&) { return buildSelfRemovingPage(); });
}

}  // namespace orvane::root
