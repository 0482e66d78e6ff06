#include "user_data/aircraft_catalogue/aircraft_source_catalogue_holder.h"

#include <utility>

namespace orvane::user_data {

AircraftSourceCatalogueHolder::AircraftSourceCatalogueHolder(std::vector<AircraftSourceCatalogEntry> initial)
    : entries_(enabledCatalogueSources(std::move(initial))) {}

void AircraftSourceCatalogueHolder::publish(std::vector<AircraftSourceCatalogEntry> entries) {
  entries_.setValue(enabledCatalogueSources(std::move(entries)));
}

AircraftSourceCatalogueHolder& aircraftSourceCatalogue() {
  static AircraftSourceCatalogueHolder holder;
  return holder;
}

}  // namespace orvane::user_data
