/*
 * Connects plan export to the same name dialog and file sharing that markers use, by filling a
 * port.
 */
#include "map/selection/ui/markers/plan_sharing_registration.h"

#include "map/selection/ui/markers/marker_sharing.h"
#include "map/selection/ui/markers/share_name_dialog.h"
#include "user_data/plans/ports.h"

namespace orvane::map {

void registerPlanSharing() {
  user_data::planShareSheetPort.fill({.askFileName = &askShareName, .shareTextFile = &shareTextFile});
}

}  // namespace orvane::map
