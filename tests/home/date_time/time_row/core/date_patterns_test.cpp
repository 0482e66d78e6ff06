/*
 * Checks how locale date and time patterns are taken apart: into three editable date fields with
 * their separators, into the side on which the day period stands, and into the tokens of the long
 * date. The functions are called with plain pattern strings, so the results do not depend on the
 * locale data of the machine.
 */
#include "home/date_time/time_row/core/date_patterns.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

using K = DateFieldKind;

TEST(DateFieldsFromPattern, TakesOrderAndSeparatorsFromThePattern) {
  struct Case {
    const char* pattern;
    DateFields fields;
  };
  // The field texts are passed in ready-made, so the number of pattern letters has no effect:
  // "d.M.y" and "dd.MM.y" give the same fields. Text after the last field stays as its separator,
  // as the final dot of "y. M. d." shows.
  const Case cases[] = {
      {"M/d/y", {DateField{K::month, "01", "/"}, DateField{K::day, "05", "/"}, DateField{K::year, "2024", ""}}},
      {"d.M.y", {DateField{K::day, "05", "."}, DateField{K::month, "01", "."}, DateField{K::year, "2024", ""}}},
      {"dd.MM.y", {DateField{K::day, "05", "."}, DateField{K::month, "01", "."}, DateField{K::year, "2024", ""}}},
      {"y. M. d.", {DateField{K::year, "2024", ". "}, DateField{K::month, "01", ". "}, DateField{K::day, "05", "."}}},
      {"y/M/d", {DateField{K::year, "2024", "/"}, DateField{K::month, "01", "/"}, DateField{K::day, "05", ""}}},
      {"y年M月d日",
       {DateField{K::year, "2024", "年"}, DateField{K::month, "01", "月"}, DateField{K::day, "05", "日"}}},
      // Quoted letters are separator text, not fields; text before the first
      // field is dropped.
      {"'le' d 'de' M 'de' y",
       {DateField{K::day, "05", " de "}, DateField{K::month, "01", " de "}, DateField{K::year, "2024", ""}}},
      {"", {DateField{K::year, "2024", "-"}, DateField{K::month, "01", "-"}, DateField{K::day, "05", ""}}},
      // Not one field of each kind: the ISO order.
      {"M/y", {DateField{K::year, "2024", "-"}, DateField{K::month, "01", "-"}, DateField{K::day, "05", ""}}},
      {"d/M/y/d", {DateField{K::year, "2024", "-"}, DateField{K::month, "01", "-"}, DateField{K::day, "05", ""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(dateFieldsFromPattern(c.pattern, "2024", "01", "05"), c.fields) << c.pattern;
}

TEST(DayPeriodLeadsInPattern, ByMarkerPositionOrLanguage) {
  struct Case {
    const char* pattern;
    const char* locale;
    bool leads;
  };
  // A marker in the pattern decides by its position, even against the language: "K:mm a" does not
  // lead in Japanese. Without a marker the language decides, so "H:mm" leads for Chinese and
  // Japanese but not for German.
  const Case cases[] = {
      {"h:mm a", "en_US", false}, {"a h:mm", "ko_KR", true},  {"ah:mm", "zh_CN", true},
      {"H:mm", "zh_TW", true},    {"H:mm", "ja", true},       {"HH:mm", "de_DE", false},
      {"", "en", false},          {"", "zh-Hant", true},      {"a", "en", true},
      {"K:mm a", "ja_JP", false},
  };
  for (const Case& c : cases) EXPECT_EQ(dayPeriodLeadsInPattern(c.pattern, c.locale), c.leads) << c.pattern;
}

TEST(CompactDateTokens, SplitsTheLongPatternIntoFieldsAndLiterals) {
  const std::vector<DateToken> english = compactDateTokens("EEE, MMM d, y");
  // Weekday and literal tokens also carry the day kind, so the kind alone does not identify a day
  // field; the role does. Only the weekday is barred from underlining here.
  const std::vector<DateToken> expected{
      {"EEE", DateTokenRole::onRealDate, K::day, false},
      {", ", DateTokenRole::literal, K::day, true},
      {"MMM", DateTokenRole::onReferenceDate, K::month, true},
      {" ", DateTokenRole::literal, K::day, true},
      {"d", DateTokenRole::paddedDay, K::day, true},
      {", ", DateTokenRole::literal, K::day, true},
      {"y", DateTokenRole::yearField, K::year, true},
  };
  EXPECT_EQ(english, expected);

  const std::vector<DateToken> quoted = compactDateTokens("EEEE d 'de' MMMM 'de' y");
  // Quoted text is a token of its own, apart from the spaces around it: three fields, the weekday,
  // two "de" and five spaces make 11. The assertion also guards the indexing below.
  ASSERT_EQ(quoted.size(), 11u);
  EXPECT_EQ(quoted[4].text, "de");
  EXPECT_EQ(quoted[4].role, DateTokenRole::literal);
  EXPECT_EQ(quoted[2].role, DateTokenRole::paddedDay);

  const std::vector<DateToken> numeric = compactDateTokens("y/MM/dd(ccc)");
  // Two letters make a padded numeric month, whereas "MMM" above is a name formatted on a
  // reference date.
  EXPECT_EQ(numeric[2].role, DateTokenRole::paddedMonth);
  EXPECT_EQ(numeric[4].role, DateTokenRole::paddedDay);
  EXPECT_EQ(numeric[6].role, DateTokenRole::onRealDate);
  EXPECT_FALSE(numeric[6].mayUnderline);
  EXPECT_EQ(numeric[7].text, ")");
}

}  // namespace
}  // namespace orvane::home
