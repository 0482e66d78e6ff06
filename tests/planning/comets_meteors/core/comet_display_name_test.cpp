/*
 * Checks how a comet name is split into designation and name, and how the name is shown in another
 * language. The display tests pass in one of two small lookup functions, which return the given
 * fallback for a key they do not know. The last test passes none and so uses the built-in table.
 */
#include "planning/comets_meteors/core/comet_display_name.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orvane::planning {
namespace {

// A Simplified Chinese name table with the comet texts the cases read, and
// an English one with the international spellings.
std::string chinese(std::string_view key, std::string_view fallback) {
  // The transparent comparison std::less<> lets find() take the string_view key without making a
  // string first.
  static const std::map<std::string, std::string, std::less<>> kTexts = {
      {"comet_suffix", "彗星"},
      {"comet_name_1p_harley", "哈雷"},
      {"comet_name_tsuchinshan", "紫金山"},
      {"comet_name_atlas", "阿特拉斯"},
  };
  const auto found = kTexts.find(key);
  return found == kTexts.end() ? std::string(fallback) : found->second;
}

std::string english(std::string_view key, std::string_view fallback) {
  static const std::map<std::string, std::string, std::less<>> kTexts = {
      {"comet_suffix", "Comet"},
      {"comet_name_1p_harley", "Halley"},
      {"comet_name_tsuchinshan", "Tsuchinshan"},
      {"comet_name_atlas", "ATLAS"},
      {"comet_name_12p_pons_brooks", "Pons-Brooks"},
  };
  const auto found = kTexts.find(key);
  return found == kTexts.end() ? std::string(fallback) : found->second;
}

TEST(CometNameParts, SplitsPrefixAndCore) {
  struct Case {
    std::string name;
    CometNameParts parts;
  };
  // The last field tells whether the name stood in brackets. Outer spaces are trimmed, and when
  // nothing is left after the slash or inside the brackets, the whole text becomes the name with
  // an empty prefix.
  const Case cases[] = {
      {"C/2023 A3 (Tsuchinshan-ATLAS)", {"C/2023 A3", "Tsuchinshan-ATLAS", true}},
      {"  1P/Halley ", {"1P", "Halley", false}},
      {"12P/Pons-Brooks", {"12P", "Pons-Brooks", false}},
      {"2I/Borisov", {"2I", "Borisov", false}},
      {"Lovejoy", {"", "Lovejoy", false}},
      {"P/2010 H2 (Vales)", {"P/2010 H2", "Vales", true}},
      {"12P/", {"", "12P/", false}},
      {"X ()", {"", "X ()", false}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitCometName(c.name), c.parts) << c.name;
}

TEST(CometDisplayName, TranslatesOnlyWhereTheTableDoes) {
  const SkyNameLocale zh{"zh", "", ""};
  const SkyNameLocale de{"de", "", ""};
  // The capitals show that the language code is compared without regard to case. Paired with the
  // Chinese table, a missed match would show up as a translated name.
  const SkyNameLocale en{"EN", "", "US"};
  struct Case {
    std::string label;
    std::optional<SkyNameLocale> locale;
    SkyNameLookup lookup;
    std::string name;
    std::string shown;
  };
  // Hyphenated names are looked up part by part, and the suffix is added once at the end if a part
  // changed. "Somebody-ATLAS" keeps its unknown half and still gets the suffix. For German the
  // table returns the same spelling, which counts as no translation, so "Comet" is not added.
  const Case cases[] = {
      {"no locale", std::nullopt, chinese, "1P/Halley", "1P/Halley"},
      {"English never translates", en, chinese, "1P/Halley", "1P/Halley"},
      {"Chinese numbered", zh, chinese, "1P/Halley", "1P/哈雷彗星"},
      {"Chinese parts one by one", zh, chinese, "C/2023 A3 (Tsuchinshan-ATLAS)", "C/2023 A3 (紫金山-阿特拉斯彗星)"},
      {"Chinese bare name", zh, chinese, "Halley", "哈雷彗星"},
      {"German keeps the English spelling", de, english, "C/2023 A3 (Tsuchinshan-ATLAS)",
       "C/2023 A3 (Tsuchinshan-ATLAS)"},
      {"German whole alias", de, english, "12P/Pons-Brooks", "12P/Pons-Brooks"},
      {"unknown name", zh, chinese, "C/2025 X9 (Somebody-Else)", "C/2025 X9 (Somebody-Else)"},
      {"one part known", zh, chinese, "C/2025 X9 (Somebody-ATLAS)", "C/2025 X9 (Somebody-阿特拉斯彗星)"},
  };
  for (const Case& c : cases) EXPECT_EQ(cometDisplayName(c.locale, c.name, c.lookup), c.shown) << c.label;
}

TEST(CometDisplayName, BuiltInTableLeavesUntranslatedNamesAlone) {
  // A name without a translation must come back unchanged, brackets included and with no suffix.
  EXPECT_EQ(cometDisplayName(SkyNameLocale{"de", "", ""}, "C/2025 X9 (Somebody)"), "C/2025 X9 (Somebody)");
  EXPECT_EQ(cometDisplayName(SkyNameLocale{"en", "", ""}, "1P/Halley"), "1P/Halley");
}

}  // namespace
}  // namespace orvane::planning
