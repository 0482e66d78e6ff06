/*
 * Hooks the satellite feature into shared registries at start-up: it sets the request header at
 * once and leaves behind a card factory and two callbacks that run only when called.
 */
#include "aerospace/satellites/satellites_registration.h"

#include <utility>

#include "aerospace/satellites/historical_element_set_slots.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/satellites/station_ephemeris_catalogue.h"
#include "aerospace/satellites/ui/satellite_position_card.h"
#include "common/widgets/cards/feature_card_pages.h"

namespace orvane::aerospace {

void registerSatellites() {
  // Each call makes a new card with a small catalogue of its own; stored bodies and the request
  // queue are still shared.
  common::widgets::featureCardPageFactory("station_now") = [] {
    return new SatellitePositionCard(initSatelliteCatalogue());
  };
  // Before the first screen: the catalogue's "User-Agent" text, and the
  // archive's two slots on the station ephemeris catalogue.
  setCatalogueUserAgent("OrvaneViviz (satellite pass planning)");
  // Both callbacks look up the instance when they are called, so filling the slots does not touch
  // the station ephemeris catalogue.
  historicalElementSetSlots.fill(HistoricalElementSetSlots{
      .syncHistoricalElementSets =
          [](base::DateTime time) { return StationEphemerisCatalogue::instance().syncHistoricalElementSets(time); },
      .historicalTransitCandidates =
          [](bool includeOem, std::vector<SatelliteCatalogEntry> selection, base::DateTime time) {
            return StationEphemerisCatalogue::instance().historicalTransitCandidates(includeOem, std::move(selection),
                                                                                      time);
          },
  });
}

}  // namespace orvane::aerospace
