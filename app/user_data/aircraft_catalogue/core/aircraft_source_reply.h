#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/aircraft_catalogue/core/aircraft_source_catalog_entry.h"

namespace orvane::user_data {

// What was wrong with a catalogue reply or cache text.
enum class AircraftCatalogueFormatKind {
  notJson,         // the text does not decode as JSON
  notObject,       // a reply that is not a JSON object
  noResultsList,   // a reply whose "results" is not a list
  notList,         // a cache text that is not a JSON list
};

// A catalogue text that cannot be read; the message names the source and the fault.
class AircraftCatalogueFormatError : public std::runtime_error {
 public:
  AircraftCatalogueFormatError(AircraftCatalogueFormatKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  AircraftCatalogueFormatKind kind() const noexcept { return kind_; }

 private:
  AircraftCatalogueFormatKind kind_;
};

// The valid entries of the backend's reply body {"results": [...]}, in order.
// Throws AircraftCatalogueFormatError naming `source` when the body is not
// JSON, not an object, or its "results" is not a list.
std::vector<AircraftSourceCatalogEntry> readAircraftSourceReply(std::string_view body, std::string_view source);

// The valid entries of the cache text (a JSON list of entries), in order.
// Throws AircraftCatalogueFormatError naming `source` when the text is not a
// JSON list.
std::vector<AircraftSourceCatalogEntry> readAircraftSourceCache(std::string_view text, std::string_view source);

// The cache text of the entries: a JSON list of their objects, in order.
std::string aircraftSourceCacheText(const std::vector<AircraftSourceCatalogEntry>& entries);

}  // namespace orvane::user_data
