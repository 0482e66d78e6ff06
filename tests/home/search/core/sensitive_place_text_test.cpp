/*
 * Fixes the two matching rules of isSensitivePlaceText with a table: Chinese terms are found
 * inside longer text, even with spaces between their characters, while English terms match in any
 * letter case but just as whole words.
 */
#include "home/search/core/sensitive_place_text.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

TEST(IsSensitivePlaceText, FindsChineseTermsAndEnglishWholeWords) {
  struct Case {
    const char* text;
    bool sensitive;
  };
  // A plain substring search would wrongly flag paramilitary, which contains military.
  const Case cases[] = {
      {"军事", true},
      {"某某军 事 基地", true},  // white space does not hide a term
      {"雷達站附近", true},
      {"military", true},
      {"Military Museum", true},
      {"MILITARY", true},
      {"old defence line", true},
      {"Defense Ministry", true},
      {"secret base", true},
      {"Air Force Base Ramstein", true},
      {"weapons facility", true},
      {"the militaryzone", false},  // not a whole word
      {"paramilitary", false},
      {"secretbase", false},
      {"Securityville", false},
      {"Tokyo Tower", false},
      {"黄山", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isSensitivePlaceText(c.text), c.sensitive) << c.text;
}

}  // namespace
}  // namespace orvane::home
