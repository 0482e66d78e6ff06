#pragma once

#include <vector>

#include "platform/core/value_notifier.h"
#include "user_data/aircraft_catalogue/core/aircraft_source_catalog_entry.h"

namespace orvane::user_data {

// The published aircraft source catalogue: the enabled entries, by sortOrder
// ascending (entries of equal order keep theirs). Used on the UI loop.
class AircraftSourceCatalogueHolder {
 public:
  // Starts with `initial` published.
  explicit AircraftSourceCatalogueHolder(std::vector<AircraftSourceCatalogEntry> initial = {});

  // Publishes the enabled entries of `entries`, ordered; listeners of
  // entries() hear of it when the list changed.
  void publish(std::vector<AircraftSourceCatalogEntry> entries);

  const platform::ValueNotifier<std::vector<AircraftSourceCatalogEntry>>& entries() const { return entries_; }
  // Hears every change of the published entries; the handle removes it.
  platform::ListenerHandle addListener(std::function<void()> listener) {
    return entries_.addListener(std::move(listener));
  }

 private:
  platform::ValueNotifier<std::vector<AircraftSourceCatalogEntry>> entries_;
};

// The application's catalogue. It starts empty; start-up publishes the
// live-aircraft feature's built-in rows before the cached and the downloaded
// catalogue replace them.
AircraftSourceCatalogueHolder& aircraftSourceCatalogue();

}  // namespace orvane::user_data
