/*
 * Installs a builder under "cloud_sea" that makes a new cloud-sea card on each call.
 */
#include "root/startup/install_planning_cloud_sea_card.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/summits/ui/cloud_sea_card.h"

namespace orvane::root {

void installPlanningCloudSeaCard() {
  home::featureCardPageFactory("cloud_sea") = [] { return new planning::CloudSeaCard; };
}

}  // namespace orvane::root
