#include "equipment/equipment_module.h"

#include "equipment/goto/go_to_targets.h"
#include "equipment/mount/ports.h"

namespace orvane::equipment {

void registerEquipmentModule() {
  mountGoToCataloguePort.fill({.loadTargets = &loadGoToTargets, .refreshPositions = &refreshGoToPositions});
}

}  // namespace orvane::equipment
