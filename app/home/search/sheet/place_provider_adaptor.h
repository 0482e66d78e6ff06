#pragma once

#include <memory>

#include "home/search/open_geocoder_search.h"
#include "home/search/place_search_provider.h"
#include "home/search/sheet/home_search_sheet_state.h"

namespace orvane::home {

// A place-search provider as the sheet drives it: its task-based search run
// detached with the answer handed to the sheet's callback, and for the open
// geocoder search its stream of growing lists.
class PlaceProviderAdaptor final : public SheetPlaceProvider {
 public:
  PlaceProviderAdaptor(std::shared_ptr<PlaceSearchProvider> provider, PlaceSearchContext context);

  void searchPlaces(std::string query, int limit, std::function<void(std::vector<PlaceResult>)> done) override;
  bool streams() const override { return open_ != nullptr; }
  void searchStream(std::string query, std::function<bool(const PlaceSearchUpdate&)> update,
                    std::function<void()> ended) override;

 private:
  std::shared_ptr<PlaceSearchProvider> provider_;
  std::shared_ptr<OpenGeocoderSearch> open_;  // the same provider when it streams
  PlaceSearchContext context_;
};

}  // namespace orvane::home
