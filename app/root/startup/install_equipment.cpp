/*
 * Gives the mount's Go To catalogue port its two functions: loading the targets and refreshing
 * their positions.
 */
#include "root/startup/install_equipment.h"

#include "equipment/goto/go_to_targets.h"
#include "equipment/mount/ports.h"

namespace orvane::root {

void installEquipmentPorts() {
  equipment::mountGoToCataloguePort.fill({.loadTargets = &equipment::loadGoToTargets, .refreshPositions = &equipment::refreshGoToPositions});
}

}  // namespace orvane::root
