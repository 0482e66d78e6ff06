#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/state/core/port_registry.h"
#include "home/search/sheet/home_search_sheet_state.h"

namespace orvane::home {

// What the home search sheet takes from the place, geocoder, sky-object and
// marker services when it opens. Each empty member leaves its search out:
// no provider chips but the ones given, no sky objects, no markers.
struct HomeSearchSheetPort {
  // The provider entries, in chip order, each created anew for one sheet
  // that searches in the language given ("en-GB").
  std::function<std::vector<SearchProviderEntry>(const std::string& languageTag)> buildProviders{};
  // Whether the user holds a key for the provider and has switched it on.
  std::function<bool(const std::string& id)> providerOffered{};
  std::function<std::vector<PlaceResult>(const std::string& key)> cachedResults{};
  std::function<void(const std::string& key, const std::vector<PlaceResult>& results)> storeResults{};
  std::function<SkySearchCancel(std::string query, std::function<void(std::vector<SkyObjectHit>)> hits,
                                std::function<void()> closed)>
      startSkySearch{};
  std::function<std::string(const QWidget* view, const SkyObjectHit& hit)> skyHitTitle{};
  std::function<std::string(const QWidget* view, const SkyObjectHit& hit)> skyHitSubtitle{};
  // The user's plans and markers matching the query; `done` gets none when
  // the search failed.
  std::function<void(std::string query,
                     std::function<void(std::optional<std::vector<user_data::MarkerSearchHit>>)> done)>
      searchMarkers{};
  // A picked marker or plan, and a picked sky object, from the home page.
  std::function<void(QWidget* home, const user_data::MarkerSearchHit& hit)> openMarker{};
  std::function<void(QWidget* home, const SkyObjectHit& hit)> openSkyObject{};
};
inline common::Port<HomeSearchSheetPort> homeSearchSheetPort{"home/search/sheet/HomeSearchSheetPort",
                                                             common::PortNeed::optional};

}  // namespace orvane::home
