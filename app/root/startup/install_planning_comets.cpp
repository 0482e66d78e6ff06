#include "root/startup/install_planning_comets.h"

#include "home/front_page/card_panel_hooks.h"
#include "map/pins/home_map_pin_settings.h"
#include "planning/comets_meteors/ui/comet_list_card.h"
#include "platform/core/async.h"

namespace orvane::root {

void installPlanningComets() {
  home::featureCardPageFactory("comets") = [] {
    planning::CometListCardSources sources = planning::cometListCardSources();
    sources.aimCamera = [](double azimuth, double altitude) {
      platform::runDetached(map::HomeMapPinSettings::instance().aimCameraAt(azimuth, altitude));
    };
    return new planning::CometListCard(std::move(sources));
  };
}

}  // namespace orvane::root
