#include "root/startup/install_search_sheet.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/l10n/message_lookup.h"
#include "home/search/geocoders/key_place_providers.h"
#include "home/search/geocoders/open_geocoder_requests.h"
#include "home/search/markers/home_marker_search.h"
#include "home/search/open_geocoder_search.h"
#include "home/search/search_result_cache.h"
#include "home/search/sheet/place_provider_adaptor.h"
#include "home/search/sheet/ports.h"
#include "home/search/sky_objects/core/sky_hit_text.h"
#include "home/search/sky_objects/ports.h"
#include "home/search/sky_objects/sky_hit_selection.h"
#include "home/search/sky_objects/sky_object_search_session.h"
#include "home/shell/home_page_slot.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::root {
namespace {

// The interface locale of a view ("pt_BR"), "en" without messages.
std::string localeOf(const QWidget* view) {
  const auto messages = view ? common::appMessagesOf(view) : nullptr;
  return messages ? messages->localeName() : std::string("en");
}

home::SkySearchNames skyNames() {
  const auto& names = home::skyObjectSearchCataloguePort.get().names;
  return names ? names() : home::SkySearchNames{};
}

}  // namespace

void installSearchSheetPorts() {
  home::homeSearchSheetPort.fill({
      .buildProviders =
          [](const std::string& languageTag) {
            const home::PlaceSearchContext context{.languageTag = languageTag};
            std::vector<home::SearchProviderEntry> entries;
            auto open = std::make_shared<home::OpenGeocoderSearch>(home::openGeocoderRequests());
            entries.push_back({"geonames", std::make_shared<home::PlaceProviderAdaptor>(open, context)});
            for (auto& [id, provider] : home::keyPlaceProviders()) {
              entries.push_back({id, std::make_shared<home::PlaceProviderAdaptor>(provider, context)});
            }
            return entries;
          },
      .providerOffered =
          [](const std::string& id) {
            const auto& store = map::ProviderCredentialsStore::instance();
            return store.hasProviderKey(id) && store.providerEnabledFlag(id);
          },
      .cachedResults =
          [](const std::string& key) {
            return home::SearchResultCache::instance().cachedSearchResults(key).value_or(std::vector<home::PlaceResult>{});
          },
      .storeResults =
          [](const std::string& key, const std::vector<home::PlaceResult>& results) {
            try {
              home::SearchResultCache::instance().storeSearchResults(key, results);
            } catch (const std::runtime_error& error) {
              // The list is shown either way; only its reuse in a later run is lost.
              platform::logLine(std::string("[search] ") + error.what());
            }
          },
      .startSkySearch =
          [](std::string query, std::function<void(std::vector<home::SkyObjectHit>)> hits,
             std::function<void()> closed) -> home::SkySearchCancel {
            auto session = std::make_shared<home::SkyObjectSearchSession>(std::move(query),
                                                                          localeOf(home::currentHomePage()));
            auto subscription = std::make_shared<platform::Subscription>(session->hits().listen(
                [hits = std::move(hits)](const std::vector<home::SkyObjectHit>& list) { hits(list); }, {},
                std::move(closed)));
            return [session, subscription] {
              *subscription = {};
              session->cancel();
            };
          },
      .skyHitTitle = [](const QWidget* view,
                        const home::SkyObjectHit& hit) { return home::skyHitTitle(hit, localeOf(view), skyNames()); },
      .skyHitSubtitle =
          [](const QWidget* view, const home::SkyObjectHit& hit) {
            return home::skyHitSubtitle(hit, localeOf(view), skyNames()).value_or("");
          },
      .searchMarkers = &home::startSheetMarkerSearch,
      .openSkyObject = [](QWidget*, const home::SkyObjectHit& hit) { platform::runDetached(home::selectSkyHit(hit)); },
  });
}

}  // namespace orvane::root
