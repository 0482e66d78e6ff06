// Every message has a real text in every application locale, with the
// placeholders of its English text and the plural forms its language needs.
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>

#include <memory>
#include <regex>
#include <set>
#include <string>

#include "l10n/catalogue_data.h"

namespace orvane::l10n {
namespace {

using testing::PatternArgument;
using testing::PatternArguments;

std::unique_ptr<icu::PluralRules> pluralRules(std::string_view locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(icu::Locale(std::string(locale).c_str()), status));
  if (U_FAILURE(status)) throw std::runtime_error("no plural rules for " + std::string(locale));
  return rules;
}

std::set<std::string> keywords(const icu::PluralRules& rules) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::StringEnumeration> all(rules.getKeywords(status));
  std::set<std::string> result;
  while (const char* keyword = all->next(nullptr, status)) result.insert(keyword);
  return result;
}

// What is wrong with the forms of one plural in a locale, or "".
std::string pluralFault(const PatternArgument& plural, std::string_view locale) {
  const auto rules = pluralRules(locale);
  const std::set<std::string> categories = keywords(*rules);
  if (!plural.selectors.contains("other")) return "no \"other\" form";
  for (const std::string& selector : plural.selectors) {
    // zero, one and two always answer their exact count, whatever the rules.
    const bool exact = selector.starts_with("=") || selector == "zero" || selector == "one" || selector == "two";
    if (!exact && !categories.contains(selector)) return "form \"" + selector + "\" is not a category of the language";
  }
  for (int n = 0; n <= 1000; ++n) {
    const std::string category = common::toUtf8(rules->select(n));
    // Arabic may leave 0 to its "other" form ("0 ملف"), as its texts do where
    // no zero wording is needed.
    if (category == "other" || category == "zero" || plural.selectors.contains(category) ||
        plural.selectors.contains("=" + std::to_string(n))) {
      continue;
    }
    if ((n == 0 && plural.selectors.contains("zero")) || (n == 1 && plural.selectors.contains("one")) ||
        (n == 2 && plural.selectors.contains("two"))) {
      continue;
    }
    // Decimal-only and million categories (fr, es, it, pt "many") are not reached by counts below 1000.
    return "no \"" + category + "\" form, which the count " + std::to_string(n) + " takes";
  }
  return "";
}

const std::regex& placeholderLike() {
  static const std::regex pattern(R"(\{\s*[A-Za-z_]\w*\s*[,}])");
  return pattern;
}

TEST(CatalogueCoverage, EveryKeyHasATextInEveryLocaleWithItsPlaceholders) {
  for (std::string_view ns : testing::kNamespaces) {
    const auto english = testing::readCatalogue(ns, "en");
    ASSERT_FALSE(english.empty()) << ns << ": no English texts";
    for (std::string_view locale : testing::kLocales) {
      const auto texts = testing::readCatalogue(ns, locale);
      for (const auto& [key, text] : texts) {
        EXPECT_TRUE(english.contains(key)) << ns << "/" << locale << ": " << key << " is not an English key";
      }
      for (const auto& [key, englishText] : english) {
        const std::string where = std::string(ns) + "/" + std::string(locale) + ": " + key;
        const auto found = texts.find(key);
        if (found == texts.end()) {
          ADD_FAILURE() << where << " has no text";
          continue;
        }
        const std::string& text = found->second;
        EXPECT_FALSE(text.empty()) << where << " is empty";
        if (englishText.find('{') == std::string::npos) {
          EXPECT_FALSE(std::regex_search(text, placeholderLike())) << where << " has a placeholder: " << text;
          continue;
        }
        const PatternArguments englishArguments(englishText);
        std::unique_ptr<PatternArguments> arguments;
        try {
          arguments = std::make_unique<PatternArguments>(text);
        } catch (const std::invalid_argument& error) {
          ADD_FAILURE() << where << ": " << error.what() << ": " << text;
          continue;
        }
        std::set<std::string> expected, given;
        for (const auto& [name, argument] : englishArguments.arguments()) expected.insert(name);
        for (const auto& [name, argument] : arguments->arguments()) given.insert(name);
        EXPECT_EQ(given, expected) << where << ": " << text;
        for (const auto& [name, argument] : arguments->arguments()) {
          if (argument.type != UMSGPAT_ARG_TYPE_PLURAL) continue;
          const std::string fault = pluralFault(argument, locale);
          EXPECT_EQ(fault, "") << where << ", plural of " << name << ": " << text;
        }
      }
    }
  }
}

TEST(CatalogueCoverage, ThePluralCheckFindsMissingAndForeignForms) {
  struct Case {
    const char* locale;
    const char* pattern;
    bool valid;
  };
  for (const Case& c : {
           Case{"en", "{n, plural, one{# plan} other{# plans}}", true},
           Case{"en", "{n, plural, zero{none} one{# plan} other{# plans}}", true},
           Case{"en", "{n, plural, one{# plan} few{# plans} other{# plans}}", false},
           Case{"ru", "{n, plural, one{# план} other{# планов}}", false},
           Case{"ru", "{n, plural, one{# план} few{# плана} many{# планов} other{# плана}}", true},
           Case{"ar", "{n, plural, one{1} two{2} few{# f} many{# m} other{# o}}", true},
           Case{"ar", "{n, plural, zero{0} one{1} few{# f} many{# m} other{# o}}", false},
           Case{"ja", "{n, plural, other{#件}}", true},
           Case{"he", "{n, plural, one{1} two{2} other{#}}", true},
           Case{"fr", "{n, plural, one{# plan} other{# plans}}", true},
       }) {
    const auto arguments = PatternArguments(c.pattern).arguments();
    EXPECT_EQ(pluralFault(arguments.at("n"), c.locale).empty(), c.valid) << c.locale << " " << c.pattern;
  }
}

}  // namespace
}  // namespace orvane::l10n
