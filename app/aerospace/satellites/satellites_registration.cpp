#include "aerospace/satellites/satellites_registration.h"

#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/satellites/ui/satellite_position_card.h"
#include "common/widgets/cards/feature_card_pages.h"

namespace orvane::aerospace {

void registerSatellites() {
  common::widgets::featureCardPageFactory("station_now") = [] {
    return new SatellitePositionCard(initSatelliteCatalogue());
  };
}

}  // namespace orvane::aerospace
