/*
 * Wires the search sheet to the rest of the app and puts it in a bottom sheet route. Picks leave
 * through the inputs, while providers, cached results and texts come in through services and hooks
 * taken from the port. The port is read while the sheet is built, so its functions must be in
 * place by then. The callbacks are made before the sheet exists, so those that need it share a
 * slot that is filled right after construction.
 */
#include "home/search/ui/home_search_sheet_route.h"

#include <QPointer>
#include <algorithm>

#include "common/l10n/message_lookup.h"

#include "common/l10n/view_message.h"
#include "home/locator/home_search_results.h"
#include "home/rail/home_actions.h"
#include "home/search/core/sensitive_place_text.h"
#include "home/search/sheet/ports.h"
#include "home/search/ui/home_search_sheet.h"
#include "home/shell/home_page_slot.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/state/home_map_camera.h"
#include "platform/core/log.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/navigator.h"

namespace orvane::home {
namespace {

// The labels of the provider chips, by id; any other id is its own label.
std::string providerLabelText(const QWidget* view, const std::string& id) {
  static const std::vector<std::pair<std::string, const char*>> keys = {
      {"geonames", "search_engine_geonames"},         {"google_geocoding", "text_google"},
      {"mapbox_geocoding", "text_mapbox"},            {"locationiq", "search_engine_locationiq"},
      {"tencent_geocoding", "search_engine_tencent"}, {"amap_geocoding", "search_engine_amap"},
      {"baidu_geocoding", "search_engine_baidu"},     {"huawei_site", "search_engine_huawei"}};
  for (const auto& [known, key] : keys) {
    if (known == id) return common::viewMessage(view, key).toStdString();
  }
  return id;
}

// The UI language as a language tag ("pt-BR"), "en" without messages.
std::string languageTag(const QWidget* view) {
  // Without a view or its messages the tag falls back to "en".
  const auto messages = view ? common::appMessagesOf(view) : nullptr;
  std::string tag = messages ? messages->localeName() : std::string("en");
  // A locale name such as "pt_BR" leaves here as "pt-BR".
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}

}  // namespace

HomeSearchSheet* buildHomeSearchSheet() {
  const HomeSearchSheetPort& port = homeSearchSheetPort.get();
  // The slot lives on the heap because the callbacks outlast this function. Its QPointer turns
  // null when the sheet is destroyed, so a callback that runs late finds null and not a dangling
  // pointer.
  auto sheetSlot = std::make_shared<QPointer<QWidget>>();

  HomeSearchSheetInputs inputs;
  inputs.onPlaceChosen = [](const PlaceResult& place) { openPlaceSearchResult(place.point, place.title); };
  // Gives no features before the slot is filled or after the sheet is gone.
  inputs.searchFeatures = [sheetSlot](std::string_view query) {
    return *sheetSlot ? searchFeatures(sheetSlot->data(), query) : std::vector<FeatureSearchResult>{};
  };
  inputs.onFeatureChosen = [](const FeatureSearchResult& result) {
    // The home page is looked up at the moment of the pick and not captured, so no pointer to it
    // is kept while the sheet is open. With no home page the pick is dropped.
    if (QWidget* home = currentHomePage()) openFeatureSearchResult(home, result);
  };
  inputs.searchMarkers = port.searchMarkers;
  // The opener is copied out of the port now. The pick is only logged when either the opener or
  // the home page is missing.
  inputs.onMarkerChosen = [open = port.openMarker](const user_data::MarkerSearchHit& hit) {
    if (QWidget* home = currentHomePage(); home && open) {
      open(home, hit);
    } else {
      platform::logLine("[search] opening a marker is not available");
    }
  };
  inputs.onSkyObjectChosen = [open = port.openSkyObject](const SkyObjectHit& hit) {
    if (QWidget* home = currentHomePage(); home && open) {
      open(home, hit);
    } else {
      platform::logLine("[search] opening a sky object is not available");
    }
  };

  HomeSearchSheetServices services;
  services.isSensitive = isSensitivePlaceText;
  services.mapCentre = [] { return map::homeMapCamera().currentCameraTarget(); };
  // The language is read once here, so these providers keep the tag the home page had when the
  // sheet was built.
  if (port.buildProviders) services.providers = port.buildProviders(languageTag(currentHomePage()));
  // Without a rule from the port, a provider is offered only when it has a key and is switched on.
  // The store is asked on each call, so a key added while the sheet is open counts at once.
  services.providerOffered = port.providerOffered ? port.providerOffered : [](const std::string& id) {
    const auto& store = map::ProviderCredentialsStore::instance();
    return store.hasProviderKey(id) && store.providerEnabledFlag(id);
  };
  services.providerLabel = [sheetSlot](const std::string& id) { return providerLabelText(sheetSlot->data(), id); };
  services.cachedResults = port.cachedResults;
  services.storeResults = port.storeResults;
  services.startSkySearch = port.startSkySearch;
  services.coordinatesWord = [sheetSlot] { return common::viewMessage(sheetSlot->data(), "text_coordinates").toStdString(); };
  // Removes this sheet's own route by reference, not whichever route is on top. Once the sheet is
  // destroyed, or outside a navigator, it does nothing.
  services.closeSheet = [sheetSlot] {
    QWidget* sheet = sheetSlot->data();
    platform::ui::Route* route = sheet ? platform::ui::Route::of(sheet) : nullptr;
    platform::ui::Navigator* navigator = sheet ? platform::ui::Navigator::of(sheet) : nullptr;
    if (route && navigator) navigator->removeRoute(*route);
  };

  HomeSearchSheetViewHooks hooks;
  // The sheet goes to the port's function as the view for its texts; without such a function the
  // title is empty.
  hooks.skyHitTitle = [sheetSlot, title = port.skyHitTitle](const SkyObjectHit& hit) {
    return title ? title(sheetSlot->data(), hit) : std::string();
  };
  hooks.skyHitSubtitle = [sheetSlot, subtitle = port.skyHitSubtitle](const SkyObjectHit& hit) {
    return subtitle ? subtitle(sheetSlot->data(), hit) : std::string();
  };
  hooks.openProviderSettings = [](QWidget* context) {
    openHomeRoute(context, "map.providerCredentials", {{"categoryId", "geocoder"}});
  };
  // The sheet has no parent yet, so the caller must take it over. A callback run inside the
  // constructor would still find the slot empty.
  auto* sheet = new HomeSearchSheet(std::move(inputs), std::move(services), std::move(hooks));
  *sheetSlot = sheet;
  return sheet;
}

std::unique_ptr<platform::ui::Route> buildHomeSearchSheetRoute() {
  platform::ui::BottomSheetRouteOptions options;
  options.maxHeightFraction = 0.62;
  options.showDragHandle = false;  // the sheet draws its own
  return std::make_unique<platform::ui::BottomSheetRoute>(buildHomeSearchSheet(),
                                                          platform::ui::RouteSettings{.name = kHomeSearchRoute}, options);
}

}  // namespace orvane::home
