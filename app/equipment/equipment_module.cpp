/*
 * Hooks the equipment area into the application: page registration is passed on, and two Go To
 * functions fill the mount's catalogue port.
 */
#include "equipment/equipment_module.h"

#include "equipment/goto/go_to_targets.h"
#include "equipment/mount/ports.h"
#include "equipment/ui/routes.h"

namespace orvane::equipment {

void registerEquipmentAreaRoutes(platform::ui::RouteRegistry& registry) {
  equipment::registerEquipmentRoutes(registry);
}

void registerEquipmentModule() {
  mountGoToCataloguePort.fill({.loadTargets = &loadGoToTargets, .refreshPositions = &refreshGoToPositions});
}

}  // namespace orvane::equipment
