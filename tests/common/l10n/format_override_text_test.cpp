#include "common/l10n/format_override_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::common {
namespace {

struct FormatCase {
  const char* what;
  std::string text;
  std::string locale;
  MessageArguments arguments;
  std::string expected;
};

TEST(FormatOverrideText, FillsArgumentsOrFallsBackToPlainPlaceholders) {
  const std::vector<FormatCase> cases = {
      {"simple argument", "{count} files", "en", {{"count", std::int64_t{3}}}, "3 files"},
      {"text argument", "Hello {name}", "de", {{"name", std::string("Ada")}}, "Hello Ada"},
      {"select form", "{mode, select, day{Day} other{Night}}", "en", {{"mode", std::string("day")}}, "Day"},
      {"apostrophe stays literal", "l'heure {count}", "fr", {{"count", std::int64_t{3}}}, "l'heure 3"},
      {"missing value is empty", "Hi {name}!", "en", {{"name", std::monostate{}}}, "Hi !"},
      {"unbalanced brace", "{count} files {oops", "en", {{"count", std::int64_t{3}}}, "3 files {oops"},
      {"unknown placeholder stays", "{count} of {total}", "en", {{"count", std::int64_t{3}}}, "3 of {total}"},
      {"unknown placeholder in a valid pattern", "{total}", "en", {}, "{total}"},
      {"text where a plural needs a number",
       "{count, plural, one{# item} other{# items}}",
       "en",
       {{"count", std::string("many")}},
       "{count, plural, one{# item} other{# items}}"},
      {"fallback writes doubles with a decimal", "{v} {w", "en", {{"v", 3.0}}, "3.0 {w"},
      {"fallback of a missing value", "{name} {", "en", {{"name", std::monostate{}}}, " {"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(formatOverrideText(c.text, c.locale, c.arguments), c.expected) << c.what;
  }
}

TEST(FormatOverrideText, PluralFormsFollowTheLocalesRules) {
  const std::string pattern = "{count, plural, zero{zero} one{one} two{two} few{few} many{many} other{other}}";
  struct PluralCase {
    const char* locale;
    double count;
    const char* form;
  };
  const std::vector<PluralCase> cases = {
      // An exact 0, 1 or 2 takes the form of that name whatever the locale's category.
      {"en", 1, "one"},   {"en", 0, "zero"},   {"en", 2, "two"},    {"en", 3, "other"}, {"ja", 0, "zero"},
      {"fr", 0, "zero"},  {"fr", 1.5, "one"},
      {"ru", 1, "one"},   {"ru", 21, "one"},   {"ru", 3, "few"},    {"ru", 5, "many"},  {"ru", 11, "many"},
      {"ru", 1.5, "other"},
      {"ar", 0, "zero"},  {"ar", 1, "one"},    {"ar", 2, "two"},    {"ar", 3, "few"},   {"ar", 11, "many"},
      {"ar", 100, "other"},
      {"ja", 1, "one"},   {"ja", 3, "other"},
      {"pl", 1, "one"},   {"pl", 22, "few"},   {"pl", 12, "many"},  {"pl", 25, "many"}, {"pl", 1.5, "other"},
  };
  for (const PluralCase& c : cases) {
    EXPECT_EQ(formatOverrideText(pattern, c.locale, {{"count", c.count}}), c.form) << c.locale << " " << c.count;
  }
  EXPECT_EQ(formatOverrideText("{count, plural, one{# Datei} other{# Dateien}}", "de", {{"count", std::int64_t{4}}}),
            "4 Dateien");
  // An explicit exact form wins; forms inside forms follow the same rule.
  EXPECT_EQ(formatOverrideText("{n, plural, =0{none} zero{zero} other{#}}", "en", {{"n", std::int64_t{0}}}), "none");
  EXPECT_EQ(formatOverrideText("{a, plural, zero{{b, plural, zero{both zero} other{b}}} other{a}}", "en",
                               {{"a", std::int64_t{0}}, {"b", std::int64_t{0}}}),
            "both zero");
  EXPECT_EQ(formatOverrideText("{n, plural, offset:1 zero{z} other{#}}", "en", {{"n", std::int64_t{0}}}), "z");
}

TEST(MessageArgumentText, GivesThePlainTextForm) {
  EXPECT_EQ(messageArgumentText(std::int64_t{-12}), "-12");
  EXPECT_EQ(messageArgumentText(2.5), "2.5");
  EXPECT_EQ(messageArgumentText(3.0), "3.0");
  EXPECT_EQ(messageArgumentText(std::string("x")), "x");
  EXPECT_EQ(messageArgumentText(std::monostate{}), "");
  EXPECT_EQ(messageArgumentText(base::DateTime::utc(2024, 5, 1, 12)), "2024-05-01 12:00:00.000Z");
}

}  // namespace
}  // namespace orvane::common
