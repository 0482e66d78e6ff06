/*
 * Pins the provider tables and the small decision functions built on them against literal values.
 * The tests walk the catalogue from category to provider and check order, unique ids, flags,
 * limits and text keys; then they decide from a locale, a region flag or a time zone which region
 * applies, and from a focus id which action to ask for. A second part does the same for map
 * styles, where a provider's stored layer list decides whether a style is offered. Nothing is
 * shared between the tests, so they can run in any order. A change to a table has to be made in
 * the literals here as well.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "map/engines/providers/core/credential_focus_action.h"
#include "map/engines/providers/core/provider_catalogue.h"
#include "map/engines/providers/core/provider_region.h"
#include "map/engines/providers/core/provider_texts.h"

namespace orvane::map {
namespace {

// Turns provider pointers into their ids, keeping the order, so that a comparison checks order as
// well as membership and a failure prints readable names.
std::vector<std::string> ids(const std::vector<const ProviderServiceDefinition*>& providers) {
  std::vector<std::string> out;
  for (const auto* provider : providers) out.push_back(provider->id);
  return out;
}

// The category order and the provider total are fixed here, so adding, moving or removing an entry
// fails until these literals follow.
TEST(ProviderCatalogue, CategoriesAndProvidersComeInPageOrder) {
  std::vector<std::string> categories;
  std::size_t providers = 0;
  std::set<std::string> seen;
  for (const ProviderServiceCategory& category : providerServiceCategories()) {
    categories.push_back(category.id);
    for (const ProviderServiceDefinition& provider : category.providers) {
      ++providers;
      // Ids must be unique across categories and not just inside one, because the same set
      // collects them through the whole walk; insert reports false on the second sighting.
      EXPECT_TRUE(seen.insert(provider.id).second) << "duplicate id " << provider.id;
      // A provider without a description key would have no text to show, so a new catalogue entry
      // needs its key in the same change.
      EXPECT_TRUE(providerDescriptionKey(provider.id).has_value()) << provider.id;
    }
  }
  EXPECT_EQ(categories, (std::vector<std::string>{"geocoder", "google_3d_tiles", "elevation", "map", "streetview",
                                                  "timezone"}));
  EXPECT_EQ(providers, 30u);
  EXPECT_EQ(findProviderCategory("elevation")->defaultChoice, "srtm90");
  EXPECT_EQ(findProviderCategory("map")->defaultChoice, "auto");
}

// A key group gathers the providers that take the same kind of key, whatever category they sit in.
// The result follows catalogue order: for mapbox the geocoder comes first, then the elevation
// entry, then the map entry.
TEST(ProviderCatalogue, KeyGroupsListTheirMembersAcrossCategories) {
  EXPECT_EQ(ids(providersInKeyGroup("google")),
            (std::vector<std::string>{"google_geocoding", "google_3d_tiles", "google_elevation", "google_maps_js",
                                      "google_streetview", "google_timezone"}));
  EXPECT_EQ(ids(providersInKeyGroup("mapbox")),
            (std::vector<std::string>{"mapbox_geocoding", "mapbox_terrain", "mapbox"}));
  // Being in the catalogue does not make a provider a group; an id that names no group gives an
  // empty list, not an error.
  EXPECT_TRUE(providersInKeyGroup("maptiler").empty());
  EXPECT_EQ(keyGroupName("google"), "Google");
  EXPECT_EQ(keyGroupName("mapbox"), "Mapbox");
  // A group without a name of its own falls back to its id, so callers get a text to show in
  // either case.
  EXPECT_EQ(keyGroupName("other"), "other");
}

// The three flags are independent, which the rows show: opentopodata needs no key and still has a
// console link, tianditu needs a key and is a China provider, and google_china_tiles is not marked
// as a China provider despite its id.
TEST(ProviderCatalogue, FlagsOfTheTable) {
  struct Case {
    const char* id;
    bool keyless;
    bool china;
    bool consoleLink;
  };
  const Case cases[] = {
      {"google_china_tiles", true, false, false}, {"amap_tiles", true, true, false},
      {"baidu_tiles", true, true, false},         {"tencent_tiles", true, true, false},
      {"tianditu", false, true, true},            {"opentopodata", true, false, true},
      {"huawei_site", false, true, true},         {"kakao_maps", false, false, true},
      {"mapbox", false, false, true},             {"esri_world_imagery", true, false, true},
  };
  for (const Case& c : cases) {
    const ProviderServiceDefinition* provider = findProviderDefinition(c.id);
    // Stops at an unknown id, since the checks below read through the pointer.
    ASSERT_NE(provider, nullptr) << c.id;
    EXPECT_EQ(provider->keyless, c.keyless) << c.id;
    EXPECT_EQ(provider->chinaRegion, c.china) << c.id;
    EXPECT_EQ(provider->keyConsoleLink.has_value(), c.consoleLink) << c.id;
  }
  EXPECT_TRUE(findProviderDefinition("google_maps_js")->webMapScript);
  // Daily and monthly free limits are separate fields; gpxz is limited by the day,
  // mapbox_geocoding by the month.
  EXPECT_EQ(findProviderDefinition("gpxz")->freeDailyRequests, 100);
  EXPECT_EQ(findProviderDefinition("mapbox_geocoding")->freeMonthlyRequests, 100000);
  // Tencent's tiles share AMap's description.
  EXPECT_EQ(providerDescriptionKey("tencent_tiles"), providerDescriptionKey("amap_tiles"));
  EXPECT_EQ(providerDescriptionKey("google_official_tiles"), "cred_svc_google_official_desc");
}

// Covers the choices of the elevation category and the lookups that turn a label, a category or a
// note into a text key. An empty result means there is no translated text for the input.
TEST(ProviderCatalogue, ElevationChoicesAndTheirLabels) {
  const auto& options = *findProviderCategory("elevation")->options;
  // The size is asserted first because the checks below index into the list up to position 3.
  ASSERT_EQ(options.size(), 6u);
  // The first option is also the default choice of the category, as checked in the page order
  // test.
  EXPECT_EQ(options[0].id, "srtm90");
  EXPECT_TRUE(options[3].usageLink.has_value());
  EXPECT_TRUE(options[2].needsKey);
  // The lookup goes by the label text itself, not by the option id, so changing such a label
  // breaks the match unless the lookup changes too.
  EXPECT_EQ(elevationChoiceLabelKey("Srtm90 (Built-in)"), "cred_choice_builtin_srtm");
  EXPECT_EQ(elevationChoiceLabelKey("Google Elevation"), "cred_svc_google_elev_name");
  EXPECT_EQ(elevationChoiceLabelKey("GPXZ"), std::nullopt) << "shown unchanged";
  EXPECT_EQ(elevationChoiceLabelKey("Something else"), std::nullopt);
  EXPECT_EQ(categoryTitleKey("geocoder"), "map_search_title");
  EXPECT_EQ(categoryTitleKey("unknown"), std::nullopt);
  EXPECT_EQ(categoryNoteKey("elevation"), "cred_cat_elevation_note");
  EXPECT_EQ(categoryNoteKey("map"), std::nullopt);
}

// Either condition is enough: a Chinese interface language shows these providers without the flag,
// and the flag shows them under en_US. The language subtag is compared without regard to case and
// with either separator, so zh-CN, zh_Hant_TW and ZH_hans all count. An empty locale counts as not
// Chinese.
TEST(ProviderRegion, ChinaProvidersFollowTheRegionFlagOrAChineseInterface) {
  struct Case {
    const char* locale;
    bool regionFlag;
    bool shows;
  };
  const Case cases[] = {
      {"zh", false, true},     {"zh_Hant_TW", false, true}, {"zh-CN", false, true}, {"ZH_hans", false, true},
      {"en_US", false, false}, {"en_US", true, true},       {"ja", false, false},   {"", false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(showsChinaRegionProviders(c.locale, c.regionFlag), c.shows) << c.locale;
}

// The region part is cut off first and the old code replaced afterwards: iw_IL becomes iw, then
// he. A current code such as de passes through with just its region removed.
TEST(ProviderRegion, DeprecatedLanguageSubtagsTakeTheirCurrentValues) {
  const std::pair<const char*, const char*> cases[] = {
      {"iw", "he"}, {"iw_IL", "he"}, {"in", "id"}, {"ji", "yi"}, {"mo-MD", "ro"}, {"jw", "jv"}, {"de_DE", "de"}};
  for (const auto& [tag, language] : cases) EXPECT_EQ(canonicalLanguageCode(tag), language) << tag;
}

// The region comes from the exact zone name. London and Zurich are in Europe but outside the EEA,
// Reunion is far from Europe but inside it, Hong Kong is in neither region, and an empty name
// gives neither.
TEST(ProviderRegion, TimeZoneNamesGiveTheRegion) {
  struct Case {
    const char* zone;
    bool china;
    bool eea;
  };
  const Case cases[] = {{"Asia/Shanghai", true, false},   {"Asia/Kashgar", true, false},
                        {"Asia/Hong_Kong", false, false}, {"Europe/Paris", false, true},
                        {"Atlantic/Reykjavik", false, true}, {"Indian/Reunion", false, true},
                        {"Europe/London", false, false},  {"Europe/Zurich", false, false},
                        {"", false, false}};
  for (const Case& c : cases) {
    const ProviderRegion region = detectProviderRegion(c.zone);
    EXPECT_EQ(region.isChina, c.china) << c.zone;
    EXPECT_EQ(region.isEea, c.eea) << c.zone;
  }
}

// Every zone of both regions, and only those: the China zones are not EEA
// zones and the other way round.
TEST(ProviderRegion, TheRegionZoneListsAreWhole) {
  const char* china[] = {"Asia/Shanghai", "Asia/Chongqing", "Asia/Harbin", "Asia/Urumqi", "Asia/Kashgar"};
  const char* eea[] = {
      "Europe/Amsterdam", "Europe/Athens", "Europe/Berlin", "Europe/Bratislava",
      "Europe/Brussels", "Europe/Bucharest", "Europe/Budapest", "Europe/Busingen",
      "Europe/Copenhagen", "Europe/Dublin", "Europe/Helsinki", "Europe/Lisbon",
      "Europe/Ljubljana", "Europe/Luxembourg", "Europe/Madrid", "Europe/Malta",
      "Europe/Mariehamn", "Europe/Nicosia", "Europe/Oslo", "Europe/Paris",
      "Europe/Prague", "Europe/Riga", "Europe/Rome", "Europe/Sofia",
      "Europe/Stockholm", "Europe/Tallinn", "Europe/Vaduz", "Europe/Vienna",
      "Europe/Vilnius", "Europe/Warsaw", "Europe/Zagreb", "Asia/Nicosia",
      "Atlantic/Reykjavik", "Atlantic/Canary", "Atlantic/Madeira", "Atlantic/Azores",
      "Africa/Ceuta", "Arctic/Longyearbyen", "America/Martinique", "America/Guadeloupe",
      "America/Cayenne", "Indian/Reunion", "Indian/Mayotte",
  };
  // Guards the list above rather than the code under test: a row dropped or added by accident
  // stops the build instead of quietly changing the coverage.
  static_assert(std::size(eea) == 43);
  for (const char* zone : china) {
    EXPECT_TRUE(detectProviderRegion(zone).isChina) << zone;
    EXPECT_FALSE(detectProviderRegion(zone).isEea) << zone;
  }
  // Both flags are checked for each zone, because a zone entered in both lists would pass a check
  // of one flag alone.
  for (const char* zone : eea) {
    EXPECT_TRUE(detectProviderRegion(zone).isEea) << zone;
    EXPECT_FALSE(detectProviderRegion(zone).isChina) << zone;
  }
  // Near misses that a match on the Europe/, Asia/ or Atlantic/ prefix would wrongly take in.
  for (const char* zone : {"Asia/Macau", "Asia/Taipei", "Europe/Bern", "Europe/Andorra", "Atlantic/Faroe", "Europe/Monaco"}) {
    EXPECT_EQ(detectProviderRegion(zone).isChina || detectProviderRegion(zone).isEea, false) << zone;
  }
}

// An action is due just for the provider whose id equals the focus and while it is not active.
// Having a key then decides between enable and addKey; without a focus the answer is none.
TEST(CredentialFocus, OnlyTheFocusProviderIsAskedAndOnlyUntilItsKeyIsActive) {
  struct Case {
    const char* id;
    std::optional<std::string_view> focus;
    bool active;
    bool hasKey;
    CredentialFocusAction expected;
  };
  using A = CredentialFocusAction;
  const Case cases[] = {
      {"cesium_ion", "cesium_ion", false, false, A::addKey}, {"cesium_ion", "cesium_ion", false, true, A::enable},
      {"cesium_ion", "cesium_ion", true, true, A::none},     {"mapbox", "cesium_ion", false, false, A::none},
      {"mapbox", std::nullopt, false, false, A::none},
  };
  // The key state differs between the first two rows only, so they alone separate addKey from
  // enable.
  for (const Case& c : cases) {
    EXPECT_EQ(credentialFocusActionFor(c.id, c.focus, c.active, c.hasKey), c.expected) << c.id;
  }
}

}  // namespace
}  // namespace orvane::map

#include "map/engines/providers/core/provider_style_choices.h"

namespace orvane::map {
namespace {

// Stands in for the translator. The angle brackets show in the expected labels which part came
// from a text key and which is literal: "Google <text_terrain>" is a fixed prefix plus a
// translated word.
std::string keyText(std::string_view key) { return "<" + std::string(key) + ">"; }

// Each label function knows its own family and returns the plain style id for a style outside it,
// so googleTerrain comes back untranslated from the China function. The hybrid style of amap_tiles
// carries the satellite text.
TEST(ProviderStyleChoices, ChinaAndGoogleStylesAndTheirLabels) {
  EXPECT_EQ(providerStyleChoices("amap_tiles"), (std::vector<HomeMapStyle>{HomeMapStyle::amapStandard,
                                                                           HomeMapStyle::amapHybrid}));
  EXPECT_EQ(providerStyleChoices("google_china_tiles").size(), 3u);
  EXPECT_TRUE(providerStyleChoices("esri_world_imagery").empty());
  struct Case {
    HomeMapStyle style;
    std::string china;
    std::string google;
  };
  const Case cases[] = {
      {HomeMapStyle::tencentStandard, "<hmprefs_style_standard>", "tencentStandard"},
      {HomeMapStyle::baiduSatellite, "<text_satellite>", "baiduSatellite"},
      {HomeMapStyle::amapHybrid, "<text_satellite>", "amapHybrid"},
      {HomeMapStyle::googleTerrain, "googleTerrain", "Google <text_terrain>"},
      {HomeMapStyle::osm, "osm", "osm"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chinaStyleLabel(keyText, c.style), c.china);
    EXPECT_EQ(googleStyleLabel(keyText, c.style), c.google);
  }
  // A list that was never stored differs from a stored one: without a list each style counts as
  // chosen, with a list only the styles named in it do.
  EXPECT_TRUE(isStyleChosen(std::nullopt, HomeMapStyle::amapStandard)) << "all count while none is stored";
  EXPECT_FALSE(isStyleChosen(std::vector<std::string>{"amapHybrid"}, HomeMapStyle::amapStandard));
  EXPECT_TRUE(isStyleChosen(std::vector<std::string>{"amapHybrid"}, HomeMapStyle::amapHybrid));
}

// The style leads to its provider, the provider to its stored layers, and these to the answer. No
// stored list offers the style, an empty list for baidu_tiles or maptiler withholds it, and a
// style without a family is offered whatever is stored.
TEST(ProviderStyleChoices, AStyleIsOfferedByItsProvidersStoredLayers) {
  using S = HomeMapStyle;
  using Layers = std::optional<std::vector<std::string>>;
  struct Case {
    const char* name;
    S style;
    // The provider id for which the row's layers are stored, which need not be the provider of the
    // style.
    const char* provider;
    Layers layers;
    bool offered;
  };
  const Case cases[] = {
      {"nothing stored", S::amapHybrid, "amap_tiles", std::nullopt, true},
      {"chosen", S::amapHybrid, "amap_tiles", std::vector<std::string>{"amapHybrid"}, true},
      {"left out", S::amapStandard, "amap_tiles", std::vector<std::string>{"amapHybrid"}, false},
      {"none chosen", S::baiduSatellite, "baidu_tiles", std::vector<std::string>{}, false},
      {"another provider's layers", S::tencentStandard, "amap_tiles", std::vector<std::string>{}, true},
      {"Google left out", S::googleTerrain, "google_china_tiles", std::vector<std::string>{"googleSatellite"}, false},
      {"Google names none of its styles", S::googleTerrain, "google_china_tiles", std::vector<std::string>{"amapHybrid"},
       true},
      {"Thunderforest left out", S::thunderforestAtlas, "thunderforest", std::vector<std::string>{"thunderforestCycle"},
       false},
      {"Thunderforest chosen", S::thunderforestCycle, "thunderforest", std::vector<std::string>{"thunderforestCycle"},
       true},
      {"MapTiler none chosen", S::maptilerHillshade, "maptiler", std::vector<std::string>{}, false},
      {"MapTiler nothing stored", S::maptilerOcean, "maptiler", std::nullopt, true},
      {"no family", S::osm, "amap_tiles", std::vector<std::string>{}, true},
  };
  for (const Case& c : cases) {
    // Answers for the row's provider alone and reports nothing stored for others. In the row with
    // another provider's layers, tencentStandard is therefore offered although amap_tiles has an
    // empty list.
    const bool offered = isStyleOffered(c.style, [&](std::string_view id) -> Layers {
      return id == c.provider ? c.layers : std::nullopt;
    });
    EXPECT_EQ(offered, c.offered) << c.name;
  }
}

// Fixes which styles belong to which provider and in what order, both of the families and of the
// styles within them.
TEST(ProviderStyleChoices, TheStyleFamiliesAreWholeAndInFamilyOrder) {
  // Families are flattened to plain strings in vectors: a map would lose their order, and strings
  // make a mismatch readable.
  std::vector<std::pair<std::string, std::vector<std::string>>> families;
  for (const TileStyleFamily& family : tileStyleFamilies()) {
    std::vector<std::string> names;
    for (HomeMapStyle style : family.styles) names.emplace_back(styleId(style));
    families.emplace_back(std::string(family.providerId), names);
  }
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected{
      {"amap_tiles", {"amapStandard", "amapHybrid"}},
      {"tencent_tiles", {"tencentStandard", "tencentSatellite"}},
      {"baidu_tiles", {"baiduStandard", "baiduSatellite"}},
      {"maptiler",
       {"maptilerStreets", "maptilerBright", "maptilerOpenStreetMap", "maptilerTopo", "maptilerOutdoor",
        "maptilerWinter", "maptilerLandscape", "maptilerBackdrop", "maptilerDataviz", "maptilerOcean", "maptilerBasic",
        "maptilerSatellite", "maptilerSatelliteLowres", "maptilerHillshade"}},
      {"thunderforest",
       {"thunderforestCycle", "thunderforestTransport", "thunderforestLandscape", "thunderforestOutdoors",
        "thunderforestTransportDark", "thunderforestSpinalMap", "thunderforestPioneer", "thunderforestMobileAtlas",
        "thunderforestNeighbourhood", "thunderforestAtlas"}},
      {"google_china_tiles", {"googleStandard", "googleSatellite", "googleTerrain"}},
  };
  EXPECT_EQ(families, expected);
}

}  // namespace
}  // namespace orvane::map
