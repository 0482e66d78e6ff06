#include "root/startup/install_skyglow_card.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/skyglow/ui/skyglow_card_view.h"

namespace orvane::root {

void installSkyglowCard() {
  home::featureCardPageFactory("skyglow_dome") = [] { return new planning::SkyglowCardView(); };
}

}  // namespace orvane::root
