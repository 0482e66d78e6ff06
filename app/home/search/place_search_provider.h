#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "home/search/core/place_result.h"

namespace orvane::home {

// What a place search is asked in: the application's current locale.
struct PlaceSearchContext {
  // The locale's language tag with "-" between its subtags ("en-GB").
  std::string languageTag = "en";
};

// The context of a search in `locale`: its subtags joined with "-".
PlaceSearchContext placeSearchContextFor(const common::LocaleParts& locale);

// A place-search service of the home search box. Each is held under its
// provider id ("geonames", "google_geocoding", ...), which is also its key in
// the provider credentials.
class PlaceSearchProvider {
 public:
  virtual ~PlaceSearchProvider() = default;

  // At most `limit` places for `query`. Never fails: any failure (time-out,
  // HTTP status, bad JSON, missing key) gives an empty list.
  virtual QCoro::Task<std::vector<PlaceResult>> searchPlaces(PlaceSearchContext context, std::string query,
                                                             int limit) = 0;
};

}  // namespace orvane::home
