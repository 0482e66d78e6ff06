/*
 * Holds the fixed catalogue of outside map services and answers lookups in it. One builder per
 * category turns a set of links into a category with its providers; the first lookup assembles all
 * of them with the default links into a single static list. The find functions and the key-group
 * search walk that list and hand out pointers into it, so those pointers stay valid until the
 * program's static objects are destroyed. Ids tie everything together: a provider's id must be
 * distinct across the whole catalogue, while its key group may be shared between categories.
 */
#include "map/engines/providers/core/provider_catalogue.h"

#include <utility>

namespace orvane::map {
namespace {

using Def = ProviderServiceDefinition;

// Puts the usual start of a Google key before the API's name, so "Geocoding API key" gives "AIza…
// (Geocoding API key)".
std::string googleHint(std::string_view api) { return "AIza… (" + std::string(api) + ")"; }

// Shared recipe for the providers that take a Google key. It fixes the console link, the pricing
// link and the group "google", which is what makes providersInKeyGroup() find them together. The
// flags keep their default of false and the daily allowance stays empty; a provider needing
// another value has it set on the returned object, as mapTiles() does.
Def google(std::string id, std::string name, std::string description, std::string_view api,
           const ProviderLinks& links, std::optional<int> monthly) {
  // Designated initializers have to follow the order in which the struct declares its fields, so a
  // new field goes in at its declared place. The string parameters are taken by value and moved,
  // while the links are copied because the other builders read the same ProviderLinks.
  return {.id = std::move(id),
          .displayName = std::move(name),
          .description = std::move(description),
          .keyHint = googleHint(api),
          .keyConsoleLink = links.googleConsole,
          .pricingLink = links.googlePricing,
          .keyGroup = "google",
          .freeMonthlyRequests = monthly};
}

// Search providers differ in how their allowance is counted: Google and Mapbox per month,
// LocationIQ per day, and the four China-region ones carry none. The group "mapbox" on
// mapbox_geocoding is the same as on the terrain and map providers, so one Mapbox key serves all
// three, whereas LocationIQ has no group although its key hint also starts with "pk.".
ProviderServiceCategory geocoder(const ProviderLinks& links) {
  // The default choice "auto" is not the id of any provider, so findProviderDefinition("auto")
  // gives null; code reading a choice has to handle that word before looking it up.
  return {
      .id = "geocoder",
      .label = "Search",
      .description = "Turns place names into coordinates and back. Your own key improves result quality and "
                     "removes the shared search quota.",
      .icon = "travel_explore_outlined",
      .providers =
          {google("google_geocoding", "Google Geocoding", "Forward and reverse geocoding via Google.",
                  "Geocoding API key", links, 10000),
           {.id = "mapbox_geocoding",
            .displayName = "Mapbox Geocoding",
            .description = "Place and address search via Mapbox.",
            .keyHint = "pk.… (public access token)",
            .keyConsoleLink = links.mapboxConsole,
            .keyGroup = "mapbox",
            .freeMonthlyRequests = 100000},
           {.id = "locationiq",
            .displayName = "LocationIQ",
            .description = "OpenStreetMap-based geocoding with a generous free tier.",
            .keyHint = "pk.… (access token)",
            .keyConsoleLink = links.locationIqConsole,
            .freeDailyRequests = 5000},
           {.id = "tencent_geocoding",
            .displayName = "Tencent Place Search",
            .description = "Place and address search in mainland China via Tencent Location Service.",
            .keyHint = "Tencent WebService API key",
            .keyConsoleLink = links.tencentConsole,
            .chinaRegion = true},
           {.id = "amap_geocoding",
            .displayName = "AMap Place Search",
            .description = "Place and address search in mainland China via AMap.",
            .keyHint = "Web Service API key",
            .keyConsoleLink = links.amapConsole,
            .chinaRegion = true},
           {.id = "baidu_geocoding",
            .displayName = "Baidu Place Search",
            .description = "Place and address search in mainland China via Baidu.",
            .keyHint = "Server-side AK",
            .keyConsoleLink = links.baiduConsole,
            .chinaRegion = true},
           {.id = "huawei_site",
            .displayName = "Huawei Site Kit",
            .description = "Cross-platform place and address search through Huawei Site Kit.",
            .keyHint = "Huawei Site Kit API key",
            .keyConsoleLink = links.huaweiConsole,
            .pricingLink = links.huaweiPricing,
            .chinaRegion = true}},
      .defaultChoice = "auto"};
}

// The id "google_3d_tiles" names both this category and its first provider. That works because
// categories and providers are searched by separate functions, but the two must not be mixed in
// one table keyed by id. Cesium ion serves the same tiles yet has no key group, since it takes its
// own access token and not a Google key.
ProviderServiceCategory threeDTiles(const ProviderLinks& links) {
  return {.id = "google_3d_tiles",
          .label = "Google 3D Tiles",
          .description = "Google 3D Tiles as a VR viewfinder background.",
          .icon = "location_city_outlined",
          .providers = {google("google_3d_tiles", "Google 3D Tiles",
                               "Google 3D Tiles via the Google Map Tiles API for the VR viewfinder background.",
                               "Map Tiles API key", links, 1000),
                        {.id = "cesium_ion",
                         .displayName = "Cesium ion",
                         .description = "The same Google 3D Tiles, streamed through your own Cesium ion account.",
                         .keyHint = "eyJ… (Cesium ion access token)",
                         .keyConsoleLink = links.cesiumConsole,
                         .pricingLink = links.cesiumPricing,
                         .freeMonthlyRequests = 1000}},
          .defaultChoice = "auto"};
}

// The only category with a list of options and a note. The providers say which services can be set
// up, the options say what the source picker offers, and the two lists overlap without being
// equal: "srtm90" and "copernicus" are built in and have no provider, while "mapbox_terrain" is a
// provider without an option. Where an option does stand for a provider, both carry the same id,
// which is the link between them.
ProviderServiceCategory elevation(const ProviderLinks& links) {
  // An option's needsKey has to agree with its provider's keyless flag: "gpxz" and
  // "google_elevation" need a key, "opentopodata" and "ign" are keyless and leave needsKey off.
  // The default "srtm90" is an option id here, not "auto" as in the other categories.
  return {
      .id = "elevation",
      .label = "Elevation",
      .description = "Ground height for point and profile lookups — a marker’s elevation, elevation charts along a "
                     "path, and similar spot checks. A dedicated key gives faster, higher-resolution results.",
      .icon = "terrain_outlined",
      .providers = {google("google_elevation", "Google Elevation",
                           "Point and path elevation from the Google Elevation API.", "Elevation API key", links, 5000),
                    {.id = "gpxz",
                     .displayName = "GPXZ Elevation",
                     .description = "Point elevations as accurate as Google Elevation, free up to 100 requests a day "
                                    "with your own key.",
                     .keyHint = "GPXZ API key",
                     .keyConsoleLink = links.gpxzConsole,
                     .freeDailyRequests = 100},
                    {.id = "mapbox_terrain",
                     .displayName = "Mapbox Terrain",
                     .description = "Terrain-RGB tiles for high-resolution DEM sampling.",
                     .keyHint = "pk.… (public access token)",
                     .keyConsoleLink = links.mapboxConsole,
                     .keyGroup = "mapbox"},
                    {.id = "opentopodata",
                     .displayName = "OpenTopoData",
                     .description = "Free public elevation API with selectable datasets (SRTM, ASTER, EU-DEM, NED, "
                                    "NZ DEM, …).",
                     .keyConsoleLink = links.openTopoDataConsole,
                     .keyless = true,
                     .freeDailyRequests = 1000},
                    {.id = "ign",
                     .displayName = "IGN Elevation (France)",
                     .description = "Free, high-resolution elevation from France's IGN. No key needed; covers France "
                                    "only.",
                     .keyConsoleLink = links.ignConsole,
                     .keyless = true}},
      .options = std::vector<ElevationSourceChoice>{{.id = "srtm90", .label = "Srtm90 (Built-in)"},
                                                    {.id = "copernicus", .label = "Copernicus30 (Built-in)"},
                                                    {.id = "gpxz", .label = "GPXZ", .needsKey = true},
                                                    {.id = "google_elevation",
                                                     .label = "Google Elevation",
                                                     .needsKey = true,
                                                     .usageLink = links.googleMetrics},
                                                    {.id = "opentopodata", .label = "OpenTopoData"},
                                                    {.id = "ign", .label = "IGN (France)"}},
      .defaultChoice = "srtm90",
      .note = "The elevation data below can be seen by tapping Elevation on the bottom panel of a selected place."};
}

// The largest category, mixing keyless layers with ones that need an account. A key hint does not
// by itself mean that a key is required: "google_china_tiles" is keyless, and its hint describes a
// mirror host or tile address. That provider also stays outside the group "google", so a Google
// key is not applied to it through the group, and it lacks the China-region flag, so it is not
// hidden with the flagged providers.
ProviderServiceCategory mapTiles(const ProviderLinks& links) {
  // Shared by the AMap and Tencent entries. Baidu has its own sentence because its text also
  // mentions the projection.
  const std::string kChinaTiles = "Standard and satellite imagery for mainland China; no key required.";
  // Built ahead of the list because google() has no parameter for the script flag, which must be
  // set before the object goes into the providers.
  Def googleMaps = google("google_maps_js", "Google Maps",
                          "The Google map on Mac and Windows runs on the Maps JavaScript API. The built-in key is "
                          "shared by everyone and limited per day; your own key, with the Maps JavaScript API "
                          "enabled, removes that limit and is used whenever it is set.",
                          "Maps JavaScript API key", links, 10000);
  // The other Google providers leave this flag off, so it tells the script-based map apart from
  // them even though they share a key group.
  googleMaps.webMapScript = true;
  // The order of the entries is the order in which lookups and key-group results meet them.
  // googleMaps is moved into the list and must not be read afterwards. The two Kakao entries point
  // to the same console but have no key group, because one takes a Native App Key and the other a
  // JavaScript key, so a key for one does not count for the other.
  return {
      .id = "map",
      .label = "Map Tile",
      .description = "The built-in map should be enough for most users. Only enable the map layers below if you "
                     "have other special map needs.",
      .icon = "map_outlined",
      .providers = {{.id = "google_china_tiles",
                     .displayName = "Google",
                     .description = "Google map layers. Users who cannot reach Google Maps directly can choose this "
                                    "service.",
                     .keyHint = "Mirror host or https://…/{z}/{x}/{y}",
                     .keyless = true},
                    std::move(googleMaps),
                    {.id = "mapbox",
                     .displayName = "Mapbox",
                     .description = "Vector maps, satellite imagery, and custom styles.",
                     .keyHint = "pk.… (public access token)",
                     .keyConsoleLink = links.mapboxConsole,
                     .keyGroup = "mapbox"},
                    {.id = "maptiler",
                     .displayName = "MapTiler",
                     .description = "Satellite imagery tiles from MapTiler using your own account key.",
                     .keyHint = "API key",
                     .keyConsoleLink = links.maptilerConsole},
                    {.id = "esri_world_imagery",
                     .displayName = "Esri World Imagery",
                     .description = "Keyless satellite imagery tiles from Esri.",
                     .keyConsoleLink = links.esriConsole,
                     .keyless = true},
                    {.id = "thunderforest",
                     .displayName = "Thunderforest",
                     .description = "Atlas, Outdoors, and Landscape tiles — detailed topo maps for hiking and outdoor "
                                    "planning.",
                     .keyHint = "API key",
                     .keyConsoleLink = links.thunderforestConsole},
                    {.id = "amap_tiles",
                     .displayName = "AMap",
                     .description = kChinaTiles,
                     .keyless = true,
                     .chinaRegion = true},
                    {.id = "baidu_tiles",
                     .displayName = "Baidu",
                     .description = "Standard and satellite imagery using Baidu's mainland-China projection; no key "
                                    "required.",
                     .keyless = true,
                     .chinaRegion = true},
                    {.id = "tencent_tiles",
                     .displayName = "Tencent",
                     .description = kChinaTiles,
                     .keyless = true,
                     .chinaRegion = true},
                    {.id = "tianditu",
                     .displayName = "Tianditu 天地图",
                     .description = "Official Chinese national platform — satellite imagery for locations in China.",
                     .keyHint = "Web API key",
                     .keyConsoleLink = links.tiandituConsole,
                     .chinaRegion = true},
                    {.id = "geovisearth",
                     .displayName = "GeoVis 星图地球",
                     .description = "Base map and satellite tiles from GeoVis Zuzur for locations in China.",
                     .keyHint = "token",
                     .keyConsoleLink = links.geovisConsole,
                     .chinaRegion = true},
                    {.id = "kakao_maps_android",
                     .displayName = "KakaoMap Android",
                     .description = "Native Android maps. Enter a Native App Key and register the Android package "
                                    "name and signing key hash in Kakao Developers.",
                     .keyConsoleLink = links.kakaoConsole},
                    {.id = "kakao_maps",
                     .displayName = "KakaoMap",
                     .description = "Enable Kakao Map and register this application's web site address for the "
                                    "JavaScript key in Kakao Developers.",
                     .keyConsoleLink = links.kakaoConsole}},
      .defaultChoice = "auto"};
}

// Has a single provider, whose id "google_streetview" differs from the category id "streetview";
// use the first with findProviderDefinition() and the second with findProviderCategory(). The key
// hint names the Maps JavaScript API, as for "google_maps_js".
ProviderServiceCategory streetView(const ProviderLinks& links) {
  return {.id = "streetview",
          .label = "Streetview",
          .description = "Google Street View background in the VR viewfinder.",
          .icon = "streetview_outlined",
          .providers = {google("google_streetview", "Google Streetview",
                               "Street View panoramas for the VR viewfinder background via the Google Maps "
                               "JavaScript API.",
                               "Maps JavaScript API key", links, 5000)},
          .defaultChoice = "auto"};
}

// Of the two providers only Google states a free allowance. An empty allowance, as on TimeZoneDB,
// means that the catalogue gives no figure, not that the service is unlimited, so code showing the
// number has to test the optional first.
ProviderServiceCategory timezone(const ProviderLinks& links) {
  return {.id = "timezone",
          .label = "Timezone",
          .description = "Confirms timezone near borders where the offline timezone map can be ambiguous.",
          .icon = "schedule_outlined",
          .providers = {google("google_timezone", "Google Timezone", "Timezone lookup via the Google Time Zone API.",
                               "Time Zone API key", links, 10000),
                        {.id = "timezonedb",
                         .displayName = "TimeZoneDB",
                         .description = "Low-volume timezone lookup used only when a location is near a timezone "
                                        "border.",
                         .keyHint = "API key",
                         .keyConsoleLink = links.timezoneDbConsole}},
          .defaultChoice = "auto"};
}

}  // namespace

// Each call builds a new, independent list. The order of the calls is the page order, and it also
// decides which entry the searches below reach first.
std::vector<ProviderServiceCategory> buildProviderServiceCategories(const ProviderLinks& links) {
  return {geocoder(links), threeDTiles(links), elevation(links), mapTiles(links), streetView(links), timezone(links)};
}

// Callers share one list by const reference and copy nothing.
const std::vector<ProviderServiceCategory>& providerServiceCategories() {
  // Initialized once, on the first call, and the language makes that step safe when several
  // threads arrive together. A list built elsewhere with other links does not replace this one, so
  // the find functions keep returning entries with the default links.
  static const std::vector<ProviderServiceCategory> categories = buildProviderServiceCategories(ProviderLinks{});
  return categories;
}

// The comparison is exact and case-sensitive: "map" finds the tile category, "Map" gives null.
const ProviderServiceCategory* findProviderCategory(std::string_view categoryId) {
  // Iterating by reference matters here: the address returned below must be that of the element in
  // the static list, not of a copy that ends with the loop.
  for (const ProviderServiceCategory& category : providerServiceCategories()) {
    if (category.id == categoryId) return &category;
  }
  return nullptr;
}

// Looks through the categories in page order and stops at the first match, so a second provider
// with an id already in use could not be reached through this function.
const ProviderServiceDefinition* findProviderDefinition(std::string_view providerId) {
  for (const ProviderServiceCategory& category : providerServiceCategories()) {
    for (const ProviderServiceDefinition& provider : category.providers) {
      if (provider.id == providerId) return &provider;
    }
  }
  return nullptr;
}

// Collects across categories, because a key entered for one service also fits its relatives.
// "mapbox" yields mapbox_geocoding, mapbox_terrain and mapbox, in that order; an unknown group
// yields an empty vector. The vector belongs to the caller, the definitions it points to do not.
std::vector<const ProviderServiceDefinition*> providersInKeyGroup(std::string_view group) {
  std::vector<const ProviderServiceDefinition*> found;
  for (const ProviderServiceCategory& category : providerServiceCategories()) {
    for (const ProviderServiceDefinition& provider : category.providers) {
      // The optional is tested before it is dereferenced, so providers without a group, such as
      // "locationiq", are passed over.
      if (provider.keyGroup && *provider.keyGroup == group) found.push_back(&provider);
    }
  }
  return found;
}

// A new group works without a branch here, but is then shown by its raw id.
std::string keyGroupName(std::string_view group) {
  if (group == "google") return "Google";
  if (group == "mapbox") return "Mapbox";
  return std::string(group);
}

}  // namespace orvane::map
