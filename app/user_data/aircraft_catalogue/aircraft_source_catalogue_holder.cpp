#include "user_data/aircraft_catalogue/aircraft_source_catalogue_holder.h"

#include <algorithm>
#include <utility>

namespace orvane::user_data {

namespace {

std::vector<AircraftSourceEntry> shownEntries(std::vector<AircraftSourceEntry> entries) {
  std::erase_if(entries, [](const AircraftSourceEntry& entry) { return !entry.enabled; });
  std::stable_sort(entries.begin(), entries.end(),
                   [](const AircraftSourceEntry& a, const AircraftSourceEntry& b) { return a.sortOrder < b.sortOrder; });
  return entries;
}

}  // namespace

AircraftSourceCatalogueHolder::AircraftSourceCatalogueHolder(std::vector<AircraftSourceEntry> initial)
    : entries_(shownEntries(std::move(initial))) {}

void AircraftSourceCatalogueHolder::publish(std::vector<AircraftSourceEntry> entries) {
  entries_.setValue(shownEntries(std::move(entries)));
}

AircraftSourceCatalogueHolder& aircraftSourceCatalogue() {
  static AircraftSourceCatalogueHolder holder;
  return holder;
}

}  // namespace orvane::user_data
