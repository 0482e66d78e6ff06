/*
 * Connects the search sheet and the geo fetch to their implementations by filling two ports with
 * functions. These capture nothing from the registration: result cache, credentials and host
 * blocks are looked up in process-wide instances on each call, and providers are built when asked
 * for. Opening a hit starts a detached task and returns at once, so its caller learns neither the
 * end nor the outcome. registerSearch has to run before either port is used.
 */
#include "home/search/search_registration.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/l10n/message_lookup.h"
#include "common/net/ports.h"
#include "home/search/blocked_host_registry.h"
#include "home/search/geo_relay.h"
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
#include "map/pins/map_focus.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/plans/open_plan_by_sid.h"

namespace orvane::home {
namespace {

// The interface locale of a view ("pt_BR"), "en" without messages.
std::string localeOf(const QWidget* view) {
  const auto messages = view ? common::appMessagesOf(view) : nullptr;
  return messages ? messages->localeName() : std::string("en");
}

// Reads the port on each call, so names filled in after the registration are still found; an unset
// function gives empty names.
SkySearchNames skyNames() {
  const auto& names = skyObjectSearchCataloguePort.get().names;
  return names ? names() : SkySearchNames{};
}

}  // namespace

void registerSearch() {
  homeSearchSheetPort.fill({
      .buildProviders =
          [](const std::string& languageTag) {
            const PlaceSearchContext context{.languageTag = languageTag};
            std::vector<SearchProviderEntry> entries;
            // Each call builds a new search, with the default deadline and the home map's camera
            // as bias. "geonames" comes first in the list, the providers that need a key after it.
            // The adaptors share ownership of their provider, so the entries can outlive this
            // call.
            auto open = std::make_shared<OpenGeocoderSearch>(openGeocoderRequests());
            entries.push_back({"geonames", std::make_shared<PlaceProviderAdaptor>(open, context)});
            for (auto& [id, provider] : keyPlaceProviders()) {
              entries.push_back({id, std::make_shared<PlaceProviderAdaptor>(provider, context)});
            }
            return entries;
          },
      .providerOffered =
          [](const std::string& id) {
            // A stored key alone is not enough: a provider that has one but is switched off is not
            // offered.
            const auto& store = map::ProviderCredentialsStore::instance();
            return store.hasProviderKey(id) && store.providerEnabledFlag(id);
          },
      .cachedResults =
          [](const std::string& key) {
            // A miss and a stored empty list look the same to the sheet: both come back as no
            // results.
            return SearchResultCache::instance().cachedSearchResults(key).value_or(std::vector<PlaceResult>{});
          },
      .storeResults =
          [](const std::string& key, const std::vector<PlaceResult>& results) {
            // Only std::runtime_error is absorbed here; an exception of another kind still reaches
            // the caller.
            try {
              SearchResultCache::instance().storeSearchResults(key, results);
            } catch (const std::runtime_error& error) {
              // The list is shown either way; only its reuse in a later run is lost.
              platform::logLine(std::string("[search] ") + error.what());
            }
          },
      .startSkySearch =
          [](std::string query, std::function<void(std::vector<SkyObjectHit>)> hits,
             std::function<void()> closed) -> SkySearchCancel {
            // No view is passed to this function, so the locale comes from the current home page,
            // or is "en" when there is none.
            auto session = std::make_shared<SkyObjectSearchSession>(std::move(query),
                                                                          localeOf(currentHomePage()));
            // Held by a shared_ptr so that the cancel function below can be copied and still
            // resets the one subscription.
            auto subscription = std::make_shared<platform::Subscription>(session->hits().listen(
                [hits = std::move(hits)](const std::vector<SkyObjectHit>& list) { hits(list); }, {},
                std::move(closed)));
            // The returned function carries the references to session and subscription, so the
            // caller has to keep it for as long as it wants hits. It drops the subscription before
            // cancelling the session; the other way round, cancel() could still call `hits` or
            // `closed` on a sheet that has finished with the search.
            return [session, subscription] {
              *subscription = {};
              session->cancel();
            };
          },
      .skyHitTitle = [](const QWidget* view,
                        const SkyObjectHit& hit) { return skyTargetDisplayName(hit, localeOf(view), skyNames()); },
      .skyHitSubtitle =
          [](const QWidget* view, const SkyObjectHit& hit) {
            return skyHitSubtitle(hit, localeOf(view), skyNames()).value_or("");
          },
      .searchMarkers = &startSheetMarkerSearch,
      .openMarker =
          [](QWidget* home, const user_data::MarkerSearchHit& hit) {
            platform::runDetached(map::activateMarkerSearchHit(home, hit, &user_data::openPlanBySid));
          },
      .openSkyObject = [](QWidget*, const SkyObjectHit& hit) { platform::runDetached(selectSkyHit(hit)); },
  });
  // The first four functions and the probe work on the same BlockedHostRegistry, so a failure
  // recorded by one fetch is what later fetches consult for the same host, and a success clears it
  // again. The relay takes its request by value and does not touch the registry here.
  common::geoHostServicesPort.fill(
      {.isGeoHostBlocked = [](const std::string& host) { return BlockedHostRegistry::instance().isHostBlocked(host); },
       .isGeoHostDueForProbe =
           [](const std::string& host) { return BlockedHostRegistry::instance().shouldReprobeHost(host); },
       .markGeoHostOk = [](const std::string& host) { BlockedHostRegistry::instance().clearHostBlock(host); },
       .markGeoHostFailed = [](const std::string& host) { BlockedHostRegistry::instance().blockHost(host); },
       .probeGeoHost =
           [](std::string url, platform::HttpHeaders headers, std::chrono::milliseconds timeout) {
             return probeBlockedHost(BlockedHostRegistry::instance(), std::move(url), std::move(headers), timeout);
           },
       .relayGeoRequest = [](common::GeoRelayRequest request) { return relayGeoRequest(std::move(request)); }});
}

}  // namespace orvane::home
