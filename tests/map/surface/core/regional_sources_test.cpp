/*
 * Checks the rules that decide which regional map sources suit a user, from locale names, time
 * zones and coordinates. Language codes are normalised first, and the Korean, French and mainland
 * Chinese checks each answer a plain yes or no. Many cases are near misses that must not match.
 */
#include "map/surface/core/regional_sources.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

TEST(RegionalSources, LocaleLanguages) {
  // The language is the part before "_" or "-", in lower case, with the old codes iw and in turned
  // into he and id. Comparing only the first two letters would take kok for ko.
  const std::pair<const char*, const char*> cases[] = {
      {"ko", "ko"}, {"ko_KR", "ko"}, {"KO-kr", "ko"}, {"kok", "kok"}, {"kok_IN", "kok"},
      {"iw-IL", "he"}, {"in", "id"}, {"zh_Hant", "zh"}, {"", ""},
  };
  for (const auto& [name, language] : cases) EXPECT_EQ(localeLanguage(name), language) << name;
}

TEST(RegionalSources, KoreaContext) {
  using Zone = std::optional<std::string>;
  struct Case {
    const char* appLocale;
    Zone mapZone;
    std::vector<std::string> preferred;
    Zone deviceZone;
    bool korea;
  };
  // Each true case carries a single Korean signal: the app locale, the map zone, one of the
  // preferred languages or the device zone. One is enough, so a map zone of Asia/Seoul counts even
  // with the device in Berlin.
  const Case cases[] = {
      {"en", std::nullopt, {}, std::nullopt, false},
      {"en", std::nullopt, {}, "Asia/Seoul", true},
      {"en", std::nullopt, {}, "ROK", true},
      {"en", std::nullopt, {}, "Korea Standard Time", true},  // a Windows zone name
      {"en", std::nullopt, {}, "Asia/Pyongyang", false},
      {"en", "Asia/Seoul", {}, "Europe/Berlin", true},
      {"en", "Asia/Tokyo", {}, std::nullopt, false},
      {"ko_KR", std::nullopt, {}, std::nullopt, true},
      {"KO-kr", std::nullopt, {}, std::nullopt, true},
      {"kok", std::nullopt, {}, std::nullopt, false},
      {"en", std::nullopt, {"en-US", "ko-KR"}, std::nullopt, true},
      {"en", std::nullopt, {"kok-IN", "de"}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isKoreaContext(c.appLocale, c.mapZone, c.preferred, c.deviceZone), c.korea)
        << c.appLocale << " " << c.mapZone.value_or("-") << " " << c.deviceZone.value_or("-");
  }
}

TEST(RegionalSources, IgnRegion) {
  struct Case {
    double latitude, longitude;
    std::optional<std::string_view> zone;
    bool offered;
  };
  // Paris is accepted by its zone. The cases without a zone test the box alone: its corners at
  // 41.3, 8.5 and 43.05, 9.6 belong to it, while 0.01 degrees further north or south falls
  // outside.
  const Case cases[] = {
      {48.85, 2.35, "Europe/Paris", true},
      {42, 9, "Europe/Rome", true},  // Corsica by its box, whatever the zone says
      {41.3, 8.5, std::nullopt, true},
      {43.05, 9.6, std::nullopt, true},
      {43.06, 9, std::nullopt, false},
      {41.29, 9, std::nullopt, false},
      {50.85, 4.35, "Europe/Brussels", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isIgnRegion(c.latitude, c.longitude, c.zone), c.offered) << c.latitude;
}

TEST(RegionalSources, MainlandChinaZones) {
  for (const char* zone : {"Asia/Shanghai", "Asia/Urumqi", "PRC", "China Standard Time"}) {
    EXPECT_TRUE(isMainlandChinaZone(zone)) << zone;
  }
  // Hong Kong, Taipei and Macau have zones of their own and must not count as mainland, nor may an
  // empty name.
  for (const char* zone : {"Asia/Hong_Kong", "Asia/Taipei", "Asia/Macau", ""}) EXPECT_FALSE(isMainlandChinaZone(zone)) << zone;
}

}  // namespace
}  // namespace orvane::map
