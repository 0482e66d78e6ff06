/*
 * Translates catalogue ids and labels into the keys of translated messages. Each public function
 * searches one constant table, or compares directly for the note, and returns an empty optional
 * when there is no key, which leaves the choice of a fallback to the caller. The tables repeat the
 * catalogue's ids and labels as plain text, so a rename there has to be made here too, or the
 * lookup quietly finds nothing.
 */
#include "map/engines/providers/core/provider_texts.h"

#include <array>
#include <utility>

namespace orvane::map {
namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// N is deduced from the table, so one function serves tables of different sizes. The first match
// wins, and the returned view points at a string literal, so it stays valid after the call.
template <std::size_t N>
std::optional<std::string_view> lookup(const std::array<Entry, N>& table, std::string_view id) {
  for (const auto& [from, to] : table) {
    if (from == id) return to;
  }
  return std::nullopt;
}

// The stated size has to match the rows. Too many rows do not compile, but too few would leave
// entries with empty text, and an empty id would then match one of them instead of giving no
// result.
constexpr std::array<Entry, 6> kTitles{{{"map", "cred_cat_map_title"},
                                        {"elevation", "text_elevation"},
                                        {"geocoder", "map_search_title"},
                                        {"streetview", "text_streetview"},
                                        {"google_3d_tiles", "text_google_3d_tiles"},
                                        {"timezone", "cred_cat_timezone_title"}}};

constexpr std::array<Entry, 6> kDescriptions{{{"map", "cred_cat_map_desc"},
                                              {"elevation", "cred_cat_elevation_desc"},
                                              {"geocoder", "cred_cat_search_desc"},
                                              {"streetview", "cred_cat_streetview_desc"},
                                              {"google_3d_tiles", "cred_cat_google_3d_tiles_desc"},
                                              {"timezone", "cred_cat_timezone_desc"}}};

// Keyed by the built-in English label, not by an id, so changing the wording of an elevation
// option cuts it off from its translation. "GPXZ" and "OpenTopoData" have no row and yield no key.
constexpr std::array<Entry, 9> kChoiceLabels{{{"Srtm90 (Built-in)", "cred_choice_builtin_srtm"},
                                              {"Copernicus30 (Built-in)", "cred_choice_builtin_copernicus"},
                                              {"Automatic", "cred_choice_automatic"},
                                              {"IGN (France)", "cred_choice_ign_france"},
                                              {"Tencent (China)", "cred_choice_tencent_china"},
                                              {"AMap (China)", "cred_choice_amap_china"},
                                              {"Baidu (China)", "cred_choice_baidu_china"},
                                              {"Huawei (China)", "cred_choice_huawei_china"},
                                              {"Google Elevation", "cred_svc_google_elev_name"}}};

// "tencent_tiles" uses the AMap message on purpose of content: both providers have the same
// English description in the catalogue.
constexpr std::array<Entry, 31> kProviderDescriptions{{
    {"google_geocoding", "cred_svc_google_geocoding_desc"},
    {"mapbox_geocoding", "cred_svc_mapbox_geocoding_desc"},
    {"locationiq", "cred_svc_locationiq_desc"},
    {"tencent_geocoding", "cred_svc_tencent_geocoding_desc"},
    {"amap_geocoding", "cred_svc_amap_geocoding_desc"},
    {"baidu_geocoding", "cred_svc_baidu_geocoding_desc"},
    {"huawei_site", "cred_svc_huawei_site_desc"},
    {"google_3d_tiles", "cred_svc_google_3d_tiles_desc"},
    {"cesium_ion", "cred_svc_cesium_ion_desc"},
    {"google_elevation", "cred_svc_google_elev_desc"},
    {"gpxz", "cred_svc_gpxz_desc"},
    {"mapbox_terrain", "cred_svc_mapbox_terrain_desc"},
    {"opentopodata", "cred_svc_opentopo_desc"},
    {"ign", "cred_svc_ign_desc"},
    {"google_china_tiles", "cred_svc_google_china_desc"},
    {"google_maps_js", "cred_svc_google_maps_js_desc"},
    {"mapbox", "cred_svc_mapbox_desc"},
    {"maptiler", "cred_svc_maptiler_desc"},
    {"esri_world_imagery", "cred_svc_esri_desc"},
    {"thunderforest", "cred_svc_thunderforest_desc"},
    {"amap_tiles", "cred_svc_amap_tiles_desc"},
    {"baidu_tiles", "cred_svc_baidu_tiles_desc"},
    {"tencent_tiles", "cred_svc_amap_tiles_desc"},
    {"tianditu", "cred_svc_tianditu_desc"},
    {"geovisearth", "cred_svc_geovis_desc"},
    {"kakao_maps_android", "korea_map_kakao_android_desc"},
    {"kakao_maps", "korea_map_kakao_desc"},
    {"google_streetview", "cred_svc_google_streetview_desc"},
    {"google_timezone", "cred_svc_google_timezone_desc"},
    {"timezonedb", "cred_svc_timezonedb_desc"},
    {"google_official_tiles", "cred_svc_google_official_desc"},
}};

// Covers only hints whose catalogue text is "API key" or a Mapbox public access token. Others,
// such as LocationIQ's, have no row and yield no key.
constexpr std::array<Entry, 6> kKeyHints{{{"mapbox", "cred_hint_public_access_token"},
                                          {"mapbox_geocoding", "cred_hint_public_access_token"},
                                          {"mapbox_terrain", "cred_hint_public_access_token"},
                                          {"maptiler", "cred_hint_api_key"},
                                          {"thunderforest", "cred_hint_api_key"},
                                          {"timezonedb", "cred_hint_api_key"}}};

}  // namespace

// For example, "elevation" gives "text_elevation".
std::optional<std::string_view> categoryTitleKey(std::string_view categoryId) { return lookup(kTitles, categoryId); }

std::optional<std::string_view> categoryDescriptionKey(std::string_view categoryId) {
  return lookup(kDescriptions, categoryId);
}

std::optional<std::string_view> categoryNoteKey(std::string_view categoryId) {
  // Elevation is the one category with a note in the catalogue; a note added to another category
  // needs its own branch here.
  if (categoryId == "elevation") return std::string_view("cred_cat_elevation_note");
  return std::nullopt;
}

// Expects the label: "IGN (France)" gives "cred_choice_ign_france", while the id "ign" gives
// nothing.
std::optional<std::string_view> elevationChoiceLabelKey(std::string_view label) { return lookup(kChoiceLabels, label); }

// Expects a provider id, so "ign" does match here and gives "cred_svc_ign_desc".
std::optional<std::string_view> providerDescriptionKey(std::string_view providerId) {
  return lookup(kProviderDescriptions, providerId);
}

// An empty result does not mean that the provider has no hint, only that its hint has no message
// key.
std::optional<std::string_view> providerKeyHintKey(std::string_view providerId) {
  return lookup(kKeyHints, providerId);
}

}  // namespace orvane::map
