#include "user_data/aircraft_catalogue/aircraft_source_catalogue_holder.h"

#include <utility>

namespace orvane::user_data {

AircraftSourceCatalogueHolder::AircraftSourceCatalogueHolder(std::vector<AircraftSourceEntry> initial)
    : entries_(enabledCatalogueSources(std::move(initial))) {}

void AircraftSourceCatalogueHolder::publish(std::vector<AircraftSourceEntry> entries) {
  entries_.setValue(enabledCatalogueSources(std::move(entries)));
}

AircraftSourceCatalogueHolder& aircraftSourceCatalogue() {
  static AircraftSourceCatalogueHolder holder;
  return holder;
}

}  // namespace orvane::user_data
