#include "map/engines/providers/provider_display_name.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "l10n/generated/viviz_locales.h"
#include "map/engines/providers/core/provider_catalogue.h"

namespace orvane::map {
namespace {

std::string nameIn(const char* locale, const ProviderServiceDefinition& provider) {
  const std::shared_ptr<const common::AppLocalizations> messages = l10n::viviz::makeLocaleMessages(locale);
  return providerDisplayName(l10n::viviz::Messages(*messages), provider);
}

// Each provider of the catalogue is named in the interface's language where it
// has a message, else by the catalogue's English name; a provider outside
// the catalogue is named by its id's message too.
TEST(ProviderDisplayName, ByTheProvidersMessageElseTheCatalogueName) {
  struct Case {
    const char* id;
    const char* locale;
    const char* name;
  };
  const Case cases[] = {
      {"amap_tiles", "en", "AMap Map Tiles"},
      {"amap_tiles", "de", "AMap-Kartenkacheln"},
      {"tencent_geocoding", "zh", "腾讯地点搜索"},
      {"ign", "fr", "Altitude IGN (France)"},
      {"google_maps_js", "ja", "Google マップ"},
      {"kakao_maps_android", "en", "KakaoMap Android"},
      {"google_china_tiles", "en", "Google"},
      {"cesium_ion", "en", "Cesium ion"},
      {"google_timezone", "de", "Google-Zeitzone"},
      {"timezonedb", "de", "TimeZoneDB"},
      {"thunderforest", "ja", "Thunderforest"},
  };
  for (const Case& c : cases) {
    const ProviderServiceDefinition* provider = findProviderDefinition(c.id);
    ASSERT_NE(provider, nullptr) << c.id;
    EXPECT_EQ(nameIn(c.locale, *provider), c.name) << c.id << " in " << c.locale;
  }
  const ProviderServiceDefinition official{.id = "google_official_tiles", .displayName = "google_official_tiles"};
  EXPECT_EQ(nameIn("en", official), "Google Official");
  EXPECT_EQ(nameIn("it", official), "Google ufficiale");
}

}  // namespace
}  // namespace orvane::map
