#include "common/l10n/sky_names_locale.h"

#include <gtest/gtest.h>

namespace orvane::common {
namespace {

TEST(SkyNamesLocale, CanonicalLanguageWithTheTablesOwnKeys) {
  const struct {
    const char* locale;
    const char* key;
  } cases[] = {
      // Today's codes, and the deprecated ones that old platforms still report.
      {"he_IL", "he"},      {"he", "he"},      {"iw", "he"},           {"iw_IL", "he"},
      {"id_ID", "id"},      {"in", "id"},      {"in_ID", "id"},        {"yi", "yi"},
      {"ji", "yi"},         {"mo_MD", "ro"},
      // Norwegian Bokmål and Chinese in the traditional script share a key.
      {"nb_NO", "no"},      {"nb-NO", "no"},   {"no", "no"},           {"zh_TW", "zh_Hant"},
      {"zh-Hant", "zh_Hant"}, {"zh_Hant_HK", "zh_Hant"}, {"zh_MO", "zh_Hant"}, {"zh_HK", "zh_Hant"},
      {"zh_Hans_CN", "zh"}, {"zh_CN", "zh"},   {"zh_SG", "zh"},
      // Every other language is its code.
      {"EN_us", "en"},      {"de-CH", "de"},   {"pt_BR", "pt"},        {"sw_KE", "sw"},
  };
  for (const auto& c : cases) EXPECT_EQ(skyNamesLocale(c.locale), c.key) << c.locale;
}

}  // namespace
}  // namespace orvane::common
