/*
 * Checks how a time zone gets its display name. A locale is first reduced to a language key, a
 * rule chain then picks a label from the zone id, the abbreviation and the longitude flag, and the
 * English name is translated through a table. Zones without a long name are called after the city
 * in their id. One test walks the names produced by the listed zones and abbreviations to find
 * gaps in the translations.
 */
#include "home/date_time/time_row/core/zone_label_names.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

TEST(ZoneNameLanguageKey, PicksTheTraditionalChineseColumnByScriptOrRegion) {
  struct Case {
    const char* locale;
    const char* key;
  };
  // Letter case, the kind of separator and an encoding suffix do not matter: "zh-hk" and
  // "zh_TW.UTF-8" both give "zh_Hant". An explicit script is enough without a matching region, as
  // "zh_Hant_SG" shows.
  const Case cases[] = {
      {"en_US", "en"},         {"de", "de"},           {"DE-de", "de"},      {"zh", "zh"},
      {"zh_CN", "zh"},         {"zh_Hans_CN", "zh"},   {"zh_TW", "zh_Hant"}, {"zh-hk", "zh_Hant"},
      {"zh_MO", "zh_Hant"},    {"zh_Hant", "zh_Hant"}, {"zh_Hant_SG", "zh_Hant"}, {"nb_NO", "nb"},
      {"zh_TW.UTF-8", "zh_Hant"},
  };
  for (const Case& c : cases) EXPECT_EQ(zoneNameLanguageKey(c.locale), c.key) << c.locale;
}

TEST(ZoneLabelText, FollowsTheRulesInOrder) {
  struct Case {
    const char* what;
    ZoneLabelInputs inputs;
    const char* locale;
    const char* label;
  };
  // The inputs are the zone id, the longitude flag, the zone's abbreviation and the device's
  // abbreviation. The first rule that applies wins: longitude flag, missing zone, seasonal name,
  // generic name, city. For Buenos Aires with "-03" neither long name is found, so the last part
  // of the id is used, with its underscore turned into a space. The device abbreviation counts
  // only when there is no zone.
  const Case cases[] = {
      {"longitude estimate wins over the zone", {"Europe/Paris", true, "+02:00", "EET"}, "en", "Longitude Estimated Time"},
      {"longitude estimate translated", {std::nullopt, true, "UTC+02:00", "EET"}, "fr_FR",
       "Heure estimée d'après la longitude"},
      {"no zone: the device abbreviation, untranslated", {std::nullopt, false, "", "CET"}, "de_DE", "CET"},
      {"empty zone id counts as none", {"", false, "", "CET"}, "ja", "CET"},
      {"summer name", {"America/New_York", false, "EDT", "CET"}, "en_US", "Eastern Daylight Time"},
      {"winter name", {"America/New_York", false, "EST", "CET"}, "en_US", "Eastern Standard Time"},
      {"winter name in German", {"America/New_York", false, "EST", "CET"}, "de",
       "Nordamerikanische Ostküsten-Normalzeit"},
      {"season name before the generic one", {"Europe/London", false, "GMT", "CET"}, "en", "Greenwich Mean Time"},
      {"an unknown abbreviation falls to the generic name", {"Europe/London", false, "LMT", "CET"}, "en",
       "United Kingdom Time"},
      {"generic name, Traditional Chinese", {"Asia/Tokyo", false, "JST", "CET"}, "zh_TW", "日本標準時間"},
      {"generic name, Simplified Chinese", {"Asia/Tokyo", false, "JST", "CET"}, "zh_CN", "日本标准时间"},
      {"given China row", {"Asia/Shanghai", false, "CST", "CET"}, "el", "Κινεζική χειμερινή ώρα"},
      {"city in English", {"America/Argentina/Buenos_Aires", false, "-03", "CET"}, "en", "Buenos Aires Time"},
      {"city in French", {"America/Argentina/Buenos_Aires", false, "-03", "CET"}, "fr", "Heure de Buenos Aires"},
      {"city in Russian", {"America/Argentina/Buenos_Aires", false, "-03", "CET"}, "ru", "Время: Buenos Aires"},
      {"city in a language outside the tables", {"Asia/Kathmandu", false, "+0545", "CET"}, "fi", "Kathmandu Time"},
      {"an id without a slash is its own city", {"Etc_Zone", false, "X", "CET"}, "de", "Etc Zone-Zeit"},
      {"untranslated language keeps the English name", {"Asia/Seoul", false, "KST", "CET"}, "fi",
       "Korea Standard Time"},
  };
  for (const Case& c : cases) EXPECT_EQ(zoneLabelText(c.inputs, c.locale), c.label) << c.what;
}

// Every English name the rules can produce must have a full row: a missing
// entry would show English in a translated interface.
TEST(ZoneLongNameTranslation, EveryNameOfTheRulesHasEveryLanguage) {
  // English is left out on purpose of the lookup: it has no translation, as the check for "en" at
  // the end of this test shows.
  const char* languages[] = {"zh", "zh_Hant", "ja", "ko", "de", "es", "fr", "it", "pt", "ru", "tr",
                             "he", "el",      "ar", "pl", "cs", "sv", "hu", "sk", "th", "nb"};
  // This name comes from the longitude flag and not from a zone, so the loops below cannot find it
  // and it is added by hand.
  std::vector<std::string> names{"Longitude Estimated Time"};
  // Kept by hand: a zone or abbreviation that gets a name in the rules must be added to these
  // lists too, or its translations go unchecked.
  const char* zones[] = {"America/Los_Angeles", "America/Denver",   "America/Chicago",  "America/New_York",
                         "America/Anchorage",   "Pacific/Honolulu", "Europe/London",    "Europe/Paris",
                         "Australia/Sydney",    "Pacific/Auckland", "Asia/Shanghai",    "Asia/Tokyo",
                         "Asia/Seoul",          "Asia/Singapore",   "Asia/Bangkok",     "Asia/Kolkata",
                         "Europe/Moscow",       "Australia/Perth"};
  const char* abbreviations[] = {"PST", "PDT", "MST", "MDT", "CST", "CDT", "EST", "EDT", "AKST",
                                 "AKDT", "HST", "GMT", "BST", "CET", "CEST", "AEST", "AEDT", "NZST", "NZDT"};
  for (const char* zone : zones) {
    if (auto name = zoneGenericLongName(zone)) names.push_back(*name);
    // Every zone is tried with every abbreviation, 18 times 19 or 342 pairs. Pairs without a name
    // are skipped, and a name found twice is merely checked twice.
    for (const char* abbreviation : abbreviations) {
      if (auto name = zoneLongNameForAbbreviation(zone, abbreviation)) names.push_back(*name);
    }
  }
  for (const std::string& name : names) {
    for (const char* language : languages) {
      const auto translated = zoneLongNameTranslation(name, language);
      // Stops the test on a gap, because the next lines dereference the result.
      ASSERT_TRUE(translated.has_value()) << name << " / " << language;
      EXPECT_FALSE(translated->empty()) << name << " / " << language;
      // Also catches a row that was filled with the English text instead of a translation.
      EXPECT_NE(*translated, name) << name << " / " << language;
    }
  }
  EXPECT_FALSE(zoneLongNameTranslation("China Standard Time", "en").has_value());
  EXPECT_FALSE(zoneLongNameTranslation("Mars Time", "de").has_value());
}

TEST(CityZoneName, ReplacesEveryPlaceholder) {
  // The region is ignored when the template is chosen, and the city name is inserted unchanged,
  // even into the Japanese one.
  EXPECT_EQ(cityZoneName("Lima", "es_PE"), "Hora de Lima");
  EXPECT_EQ(cityZoneName("Lima", "ja_JP"), "Lima 時間");
  EXPECT_EQ(cityZoneName("Lima", "en_GB"), "Lima Time");
}

}  // namespace
}  // namespace orvane::home
