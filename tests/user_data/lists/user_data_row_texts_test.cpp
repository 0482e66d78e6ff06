/*
 * Checks the texts that list rows take from the app's messages: exact wording and category order
 * in English, and a real translation in some other languages.
 */
#include <gtest/gtest.h>

#include "root/locales/message_classes.h"
#include "user_data/lists/user_data_row_texts.h"

namespace orvane::user_data {
namespace {

// Parses the locale name once and uses the parts for both message sets, app texts and card texts,
// so that the two agree in language.
user_data::UserDataRowBuilder textsFor(const char* locale) {
  const auto parts = common::parseLocaleName(locale);
  return userDataRowBuilderFor(*root::lookupAppLocalizations(parts), *root::lookupCardMessages(parts));
}

TEST(UserDataRowTextsTest, EnglishTextsAndCategoryOrder) {
  const auto texts = textsFor("en");
  EXPECT_EQ(texts.untitledPlan, "Untitled folder");
  EXPECT_EQ(texts.untitledItem, "Untitled marker");
  EXPECT_EQ(texts.emptyTitle, "Untitled");
  EXPECT_EQ(texts.draftPlanTitle, "Draft plan");
  // The order matters as well as the words, since labels are found by position.
  EXPECT_EQ(texts.categoryLabels, (std::array<std::string, 7>{"General", "Camera", "Terrain", "Building", "Travel",
                                                               "Nature", "Other"}));
  // Marker icon 410 falls into the sixth category.
  EXPECT_EQ(user_data::markerCategoryLabel(texts, 410), "Nature");
}

TEST(UserDataRowTextsTest, OtherLocalesAreTranslated) {
  const auto english = textsFor("en");
  for (const char* locale : {"de", "ja", "zh_Hant", "ar"}) {
    const auto texts = textsFor(locale);
    // Differing from English is enough here: a missing translation that fell back to English would
    // fail.
    EXPECT_NE(texts.untitledPlan, english.untitledPlan) << locale;
    EXPECT_NE(texts.categoryLabels[2], english.categoryLabels[2]) << locale;
  }
}

}  // namespace
}  // namespace orvane::user_data
