/*
 * Registers the factory for the mount page. Each call makes a new page bound to the session active
 * at that moment; the JSON argument is ignored, so it cannot select another session.
 */
#include "equipment/ui/routes.h"

#include "equipment/mount/mount_session_registry.h"
#include "equipment/mount/ui/mount_controls_page.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::equipment {

void registerEquipmentRoutes(platform::ui::RouteRegistry& registry) {
  registry.add("MountPage", [](const nlohmann::json&) -> std::unique_ptr<platform::ui::Route> {
    return std::make_unique<platform::ui::PageRoute>(new MountControlsPage(activeMountSession()),
                                                     platform::ui::RouteSettings{.name = "MountPage"});
  });
}

}  // namespace orvane::equipment
