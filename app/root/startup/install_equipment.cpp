#include "root/startup/install_equipment.h"

#include "equipment/mount/ports.h"
#include "root/goto/go_to_targets.h"

namespace orvane::root {

void installEquipmentPorts() {
  equipment::mountGoToCataloguePort.fill({.loadTargets = &loadGoToTargets, .refreshPositions = &refreshGoToPositions});
}

}  // namespace orvane::root
