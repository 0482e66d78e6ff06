/*
 * Holds the setup guides that lead a user through getting a key for each map service.
 * buildProviderSetupGuides assembles them from message keys and the base addresses in GuideSites,
 * using the small helpers above it. providerSetupGuides builds the list once with the default
 * sites, and both findSetupGuide and visibleSetupGuides return pointers into that shared list
 * instead of copies. Two further functions stand apart from the list: one forms a link into
 * Google's setup flow, the other stores whether the how-to section is collapsed.
 */
#include "map/engines/providers/provider_setup_guides.h"

#include <algorithm>

#include "map/engines/providers/core/provider_region.h"
#include "map/engines/providers/provider_credentials_store.h"

namespace orvane::map {
namespace {

// Guides carry message keys, not translated text, so the one cached list can serve any language.
constexpr GuideMessage m(std::string_view key) { return GuideMessage{key}; }

// A step without a page to open; its link fields and API name keep their defaults.
GuideStep step(std::string_view title, std::string_view body) { return {.title = m(title), .body = m(body)}; }

GuideStep linked(std::string_view title, std::string_view body, std::string url, std::string_view label) {
  return {.title = m(title), .body = m(body), .linkUrl = std::move(url), .linkLabel = m(label)};
}

// One Google API to turn on, with its page in the console's API library.
GuideStep googleApi(std::string_view title, std::string_view body, std::string url, std::string_view label,
                    std::string apiName) {
  // Starts from a linked step and adds the API's name, which stays outside the message keys and is
  // therefore the same in every language.
  GuideStep api = linked(title, body, std::move(url), label);
  api.apiName = std::move(apiName);
  return api;
}

// The order of the keys is the order of the prompt's lines, so moving a key rearranges the prompt.
std::vector<GuideMessage> lines(std::initializer_list<std::string_view> keys) {
  std::vector<GuideMessage> prompt;
  for (std::string_view key : keys) prompt.push_back(m(key));
  return prompt;
}

// Despite the amap in its key, this titles the closing paste step of every guide except Google's,
// so a change to that message shows in six guides.
constexpr std::string_view kPaste = "cred_guide_amap_paste_title";

}  // namespace

// The base addresses in GuideSites must not end in a slash, because every path appended here
// begins with one. The order of the push_back calls is the order in which visibleSetupGuides lists
// the guides.
std::vector<ProviderSetupGuide> buildProviderSetupGuides(const GuideSites& s) {
  // Forms the page of one API in the console's library: the console address, then /apis/library/,
  // then the service name. It captures the sites by reference, which is fine because it is used
  // only inside this function.
  const auto library = [&s](std::string_view service) {
    return s.googleCloudConsole + "/apis/library/" + std::string(service);
  };
  std::vector<ProviderSetupGuide> guides;
  // The only guide with account steps and with named APIs. It covers five APIs, so it sets neither
  // a target provider nor a key field hint, unlike the guides below. Its first step links to the
  // documentation site, while the other four open the API library.
  guides.push_back({
      .id = "google",
      .title = m("text_google"),
      .summary = m("cred_guide_google_summary"),
      .steps = {googleApi("cred_guide_google_cities_title", "cred_guide_google_cities_body",
                          s.googleMapsDocs + "/maps/documentation/tile/get-api-key", "cred_guide_google_official_setup",
                          "Map Tiles API"),
                googleApi("text_search", "cred_guide_google_search_body", library("geocoding-backend.googleapis.com"),
                          "cred_guide_link_apis", "Geocoding API"),
                googleApi("text_elevation", "cred_guide_google_elevation_body",
                          library("elevation-backend.googleapis.com"), "cred_guide_link_apis", "Elevation API"),
                googleApi("cred_svc_google_timezone_name", "cred_guide_google_timezone_body",
                          library("timezone-backend.googleapis.com"), "cred_guide_link_apis", "Time Zone API"),
                googleApi("cred_guide_google_maps_title", "cred_guide_google_maps_body",
                          library("maps-backend.googleapis.com"), "cred_guide_link_apis", "Maps JavaScript API")},
      .accountSteps = {linked("cred_guide_google_project_title", "cred_guide_google_project_body",
                              s.googleCloudConsole + "/projectcreate", "cred_guide_link_project"),
                       linked("cred_guide_google_billing_title", "cred_guide_google_billing_body",
                              s.googleCloudConsole + "/billing", "cred_guide_link_billing"),
                       linked("cred_guide_google_key_title", "cred_guide_google_key_body",
                              s.googleCloudConsole + "/google/maps-apis/credentials", "cred_guide_link_credentials"),
                       linked("cred_guide_google_budget_title", "cred_guide_google_budget_body",
                              s.googleCloudConsole + "/billing/budgets", "cred_guide_link_budgets")},
      .assistantName = m("cred_guide_ai_name_google"),
      .assistantPrompt = lines({"cred_guide_ai_google_1", "cred_guide_ai_google_2", "cred_guide_ai_google_3",
                                "cred_guide_ai_google_4", "cred_guide_ai_google_5"}),
  });
  // The guide's title and its assistant name use the same message key, which the display name
  // table also uses for cesium_ion, so one edit to that message changes all three.
  guides.push_back({
      .id = "cesium",
      .title = m("cred_guide_cesium_title"),
      .summary = m("cred_guide_cesium_summary"),
      .steps = {linked("cred_guide_cesium_account_title", "cred_guide_cesium_account_body", s.cesiumIon + "/signup",
                       "cred_guide_link_signup"),
                linked("cred_guide_cesium_depot_title", "cred_guide_cesium_depot_body", s.cesiumIon + "/assets",
                       "cred_guide_link_asset_depot"),
                linked("cred_guide_cesium_token_title", "cred_guide_cesium_token_body", s.cesiumIon + "/tokens",
                       "cred_guide_link_tokens"),
                step(kPaste, "cred_guide_cesium_paste_body")},
      .accountSteps = {},
      .assistantName = m("cred_guide_cesium_title"),
      .assistantPrompt = lines({"cred_guide_ai_cesium_1", "cred_guide_ai_cesium_2", "cred_guide_ai_cesium_3",
                                "cred_guide_ai_cesium_4"}),
      .targetProviderId = "cesium_ion",
      .keyFieldHint = m("cred_hint_cesium_ion_token"),
  });
  // Like the two guides above, this one leaves chinaOnly unset, so it is shown in every region.
  // The scope step offers no link; the user gets only its title and body.
  guides.push_back({
      .id = "mapbox",
      .title = m("text_mapbox"),
      .summary = m("cred_guide_mapbox_summary"),
      .steps = {linked("cred_guide_mapbox_account_title", "cred_guide_mapbox_account_body",
                       s.mapboxAccount + "/auth/signup/", "cred_guide_link_signup"),
                linked("cred_guide_mapbox_token_title", "cred_guide_mapbox_token_body",
                       s.mapboxAccount + "/access-tokens/", "cred_guide_link_tokens"),
                step("cred_guide_mapbox_scope_title", "cred_guide_mapbox_scope_body"),
                step(kPaste, "cred_guide_mapbox_paste_body")},
      .accountSteps = {},
      .assistantName = m("text_mapbox"),
      .assistantPrompt = lines({"cred_guide_ai_mapbox_1", "cred_guide_ai_mapbox_2"}),
      .targetProviderId = "mapbox",
      .keyFieldHint = m("cred_guide_mapbox_field_hint"),
  });
  // The first of the four guides marked chinaOnly, which visibleSetupGuides drops outside that
  // setting. The app and key steps open the same console page but have different texts and link
  // labels. The guide covers the service as a whole, yet its target is the geocoding entry,
  // amap_geocoding.
  guides.push_back({
      .id = "amap",
      .title = m("text_amap"),
      .summary = m("cred_guide_amap_summary"),
      .steps = {linked("cred_guide_amap_account_title", "cred_guide_amap_account_body", s.amapOpenPlatform + "/",
                       "cred_guide_link_amap_home"),
                linked("cred_guide_amap_app_title", "cred_guide_amap_app_body", s.amapConsole + "/dev/key/app",
                       "cred_guide_link_amap_apps"),
                linked("cred_guide_amap_key_title", "cred_guide_amap_key_body", s.amapConsole + "/dev/key/app",
                       "cred_guide_link_amap_keys"),
                step(kPaste, "cred_guide_amap_paste_body")},
      .accountSteps = {},
      .assistantName = m("cred_guide_ai_name_amap"),
      .assistantPrompt = lines({"cred_guide_ai_amap_1", "cred_guide_ai_amap_2", "cred_guide_ai_amap_3",
                                "cred_guide_ai_amap_4"}),
      .targetProviderId = "amap_geocoding",
      .keyFieldHint = m("cred_guide_amap_field_hint"),
      .chinaOnly = true,
  });
  // The app step borrows its title and link label from the amap guide, and only the body is
  // Baidu's own. Rewording those shared messages for one service therefore changes the others too.
  guides.push_back({
      .id = "baidu",
      .title = m("text_baidu"),
      .summary = m("cred_guide_baidu_summary"),
      .steps = {linked("cred_guide_baidu_account_title", "cred_guide_baidu_account_body", s.baiduMapsOpen + "/",
                       "cred_guide_link_baidu_home"),
                linked("cred_guide_amap_app_title", "cred_guide_baidu_app_body", s.baiduMapsOpen + "/apiconsole/key",
                       "cred_guide_link_amap_apps"),
                step("cred_guide_baidu_ip_title", "cred_guide_baidu_ip_body"),
                step(kPaste, "cred_guide_baidu_paste_body")},
      .accountSteps = {},
      .assistantName = m("cred_guide_ai_name_baidu"),
      .assistantPrompt = lines({"cred_guide_ai_baidu_1", "cred_guide_ai_baidu_2", "cred_guide_ai_baidu_3",
                                "cred_guide_ai_baidu_4"}),
      .targetProviderId = "baidu_geocoding",
      .keyFieldHint = m("cred_hint_baidu_server_ak"),
      .chinaOnly = true,
  });
  // Much here is shared: the account title comes from the baidu guide, the app and key titles and
  // their link labels from the amap guide, and the last prompt line is amap's fourth. The bodies
  // are Tencent's own, so anything specific to this service belongs there.
  guides.push_back({
      .id = "tencent",
      .title = m("text_tencent"),
      .summary = m("cred_guide_tencent_summary"),
      .steps = {linked("cred_guide_baidu_account_title", "cred_guide_tencent_account_body", s.tencentLocation + "/",
                       "cred_guide_link_tencent_home"),
                linked("cred_guide_amap_app_title", "cred_guide_tencent_app_body",
                       s.tencentLocation + "/dev/console/application/mine", "cred_guide_link_amap_apps"),
                linked("cred_guide_amap_key_title", "cred_guide_tencent_key_body",
                       s.tencentLocation + "/dev/console/key/manage", "cred_guide_link_amap_keys"),
                step(kPaste, "cred_guide_tencent_paste_body")},
      .accountSteps = {},
      .assistantName = m("cred_guide_ai_name_tencent"),
      .assistantPrompt = lines({"cred_guide_ai_tencent_1", "cred_guide_ai_tencent_2", "cred_guide_ai_tencent_3",
                                "cred_guide_ai_amap_4"}),
      .targetProviderId = "tencent_geocoding",
      .keyFieldHint = m("cred_guide_tencent_field_hint"),
      .chinaOnly = true,
  });
  // Only the account and project steps have links; the site, key and paste steps are text alone.
  // The account title is again the one from the baidu guide, so three guides depend on that
  // message.
  guides.push_back({
      .id = "huawei",
      .title = m("text_huawei"),
      .summary = m("cred_guide_huawei_summary"),
      .steps = {linked("cred_guide_baidu_account_title", "cred_guide_huawei_account_body",
                       s.huaweiDeveloper + "/consumer/cn/", "cred_guide_link_huawei_home"),
                linked("cred_guide_huawei_project_title", "cred_guide_huawei_project_body",
                       s.huaweiDeveloper + "/consumer/cn/service/josp/agc/index.html", "cred_guide_link_huawei_agc"),
                step("cred_guide_huawei_site_title", "cred_guide_huawei_site_body"),
                step("cred_guide_huawei_key_title", "cred_guide_huawei_key_body"),
                step(kPaste, "cred_guide_huawei_paste_body")},
      .accountSteps = {},
      .assistantName = m("cred_guide_ai_name_huawei"),
      .assistantPrompt = lines({"cred_guide_ai_huawei_1", "cred_guide_ai_huawei_2", "cred_guide_ai_huawei_3",
                                "cred_guide_ai_huawei_4"}),
      .targetProviderId = "huawei_site",
      .keyFieldHint = m("cred_guide_huawei_field_hint"),
      .chinaOnly = true,
  });
  return guides;
}

// Built on the first call and never changed afterwards, which keeps the pointers handed out by
// findSetupGuide and visibleSetupGuides valid while the program runs. Other sites need a direct
// call to buildProviderSetupGuides, whose result is separate from this list.
const std::vector<ProviderSetupGuide>& providerSetupGuides() {
  static const std::vector<ProviderSetupGuide> guides = buildProviderSetupGuides(GuideSites{});
  return guides;
}

// The id must match exactly, including case. An unknown id gives null, so callers have to test the
// result before using it.
const ProviderSetupGuide* findSetupGuide(std::string_view id) {
  const auto& guides = providerSetupGuides();
  const auto it = std::find_if(guides.begin(), guides.end(), [id](const ProviderSetupGuide& g) { return g.id == id; });
  return it == guides.end() ? nullptr : &*it;
}

// Filters the cached list without reordering it. Of the seven guides, all are returned when
// showsChinaRegionProviders says yes; otherwise the four marked chinaOnly drop out and google,
// cesium and mapbox remain.
std::vector<const ProviderSetupGuide*> visibleSetupGuides(std::string_view localeTag, bool mainlandChinaDevice) {
  const bool china = showsChinaRegionProviders(localeTag, mainlandChinaDevice);
  std::vector<const ProviderSetupGuide*> shown;
  for (const ProviderSetupGuide& guide : providerSetupGuides()) {
    if (!guide.chinaOnly || china) shown.push_back(&guide);
  }
  return shown;
}

// Points to the same documentation page as the first Google step, with the page name added as a
// query value. The name is appended as it stands, without percent-encoding, so it must already be
// fit for a URL.
std::string googleSetupFlowUrl(std::string_view pageName, const GuideSites& sites) {
  return sites.googleMapsDocs + "/maps/documentation/tile/get-api-key?setupProd=" + std::string(pageName);
}

// The flag is stored only once load has finished, so the store's own reading comes before this
// write. If load throws, nothing is stored. The store is held by reference across the wait and
// must outlive the task.
QCoro::Task<> setHowToSectionCollapsed(ProviderCredentialsStore& store, bool collapsed) {
  co_await store.load();
  store.storeHowToSectionCollapsed(collapsed);
}

}  // namespace orvane::map
