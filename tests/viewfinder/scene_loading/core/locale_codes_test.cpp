/*
 * Feeds locale names to localeCodesOf and compares the language and region as one LocaleCodes
 * value. The first table covers the shapes a name can take, the second the replacement of outdated
 * codes.
 */
#include "viewfinder/scene_loading/core/locale_codes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvane::viewfinder {
namespace {

TEST(LocaleCodesTest, TakesTheLanguageAndRegionOfEveryNameForm) {
  struct Case {
    const char* name;
    std::string language;
    std::optional<std::string> region;
  };
  // Scripts, variants, encodings and @ modifiers are dropped, and case is normalised. A region may
  // be three digits; a name without one gives nullopt, not an empty string.
  const Case cases[] = {
      {"de-AT", "de", "AT"},      {"de_AT.UTF-8@euro", "de", "AT"}, {"EN-us", "en", "US"},
      {"zh-Hant-TW", "zh", "TW"}, {"sr-Latn", "sr", std::nullopt},  {"es-419", "es", "419"},
      {"pt", "pt", std::nullopt}, {"en-GB-oxendict", "en", "GB"},   {"ca-valencia", "ca", std::nullopt},
      {"C", "c", std::nullopt},   {"C.UTF-8", "c", std::nullopt},   {"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(localeCodesOf(c.name), (LocaleCodes{c.language, c.region})) << c.name;
  }
}

TEST(LocaleCodesTest, ReplacesLegacyCodesByTheirCurrentOnes) {
  struct Case {
    const char* name;
    std::string language;
    std::optional<std::string> region;
  };
  // Language and region are replaced separately: mo-MD changes just the language, my-BU just the
  // region.
  const Case cases[] = {
      {"iw-IL", "he", "IL"},
      {"in_ID", "id", "ID"},
      {"ji", "yi", std::nullopt},
      {"jw", "jv", std::nullopt},
      {"mo-MD", "ro", "MD"},
      {"my-BU", "my", "MM"},
      {"de-DD", "de", "DE"},
      {"fr_FX", "fr", "FR"},
      {"pt-TP", "pt", "TL"},
      {"ar-YD", "ar", "YE"},
      {"fr-ZR", "fr", "CD"},
      // Current codes stay as they are.
      {"he-IL", "he", "IL"},
      {"no-NO", "no", "NO"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(localeCodesOf(c.name), (LocaleCodes{c.language, c.region})) << c.name;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
