/*
 * Tests the two ways a set of rewrites is written out: as readable text with a title in the
 * interface language, and as a JSON file named after the locale. Both take the changes in the
 * order of the session and look up the English text by "namespace:key".
 */
#include "translation/translation_edit_session.h"

#include <gtest/gtest.h>

#include "l10n/generated/cards_locales.h"

namespace orvane::translation {
namespace {

TranslationEditSession twoChanges() {
  // In each change the new text comes before the original, so "Der Mond" replaces "Mond". The
  // English map has no entry for hmsel_center, and both formats then write an empty English text.
  return {"de",
          "Deutsch",
          {{"cards", "de", "body_moon", "Der Mond", "Mond", false, false},
           {"viviz", "de", "hmsel_center", "Mittig", "", true, false}},
          {{"cards:body_moon", "Moon"}}};
}

TEST(TranslationEditSession, ReadableTextLeavesOneEmptyLineAfterTheTitleAndTwoBetweenChanges) {
  const auto english = l10n::cards::makeLocaleMessages("en");
  EXPECT_EQ(translationSessionText(twoChanges(), *english),
            "Translation changes, Deutsch: 2\n"
            "\n"
            "cards:body_moon\n"
            "EN: Moon\n"
            "\u2212 Mond\n"
            "+ Der Mond\n"
            "\n"
            "\n"
            "viviz:hmsel_center\n"
            "EN: \n"
            "\u2212 \n"
            "+ Mittig\n");
  const auto german = l10n::cards::makeLocaleMessages("de");
  // Without changes the text is the title line alone, with no line break after it.
  EXPECT_EQ(translationSessionText({"de", "Deutsch", {}, {}}, *german), "Übersetzungsänderungen, Deutsch: 0");
}

TEST(TranslationEditSession, JsonKeepsItsMemberOrderWithTwoSpaceIndentation) {
  EXPECT_EQ(translationSessionFileName(twoChanges()), "translation_de.json");
  EXPECT_EQ(translationSessionJson(twoChanges()),
            "{\n"
            "  \"locale\": \"de\",\n"
            "  \"changes\": [\n"
            "    {\n"
            "      \"id\": \"cards:body_moon\",\n"
            "      \"english\": \"Moon\",\n"
            "      \"before\": \"Mond\",\n"
            "      \"after\": \"Der Mond\"\n"
            "    },\n"
            "    {\n"
            "      \"id\": \"viviz:hmsel_center\",\n"
            "      \"english\": \"\",\n"
            "      \"before\": \"\",\n"
            "      \"after\": \"Mittig\"\n"
            "    }\n"
            "  ]\n"
            "}");
  // The line break and the quotes must be escaped in the JSON, while the Chinese characters stay
  // as they are. The raw string below therefore holds a backslash and an n, not a line break.
  TranslationEditSession quoted{"zh_Hant", "繁體中文", {{"cards", "zh_Hant", "k", "「月」\n\"x\"", "月", false, false}}, {}};
  EXPECT_NE(translationSessionJson(quoted).find(R"("after": "「月」\n\"x\"")"), std::string::npos);
}

}  // namespace
}  // namespace orvane::translation
