/*
 * Runs validateOverrideText over a table of English texts, replacement texts and locales, and
 * compares the returned error with the expected one. An empty optional means the replacement is
 * accepted. The messages object passed in supplies the wording of the error, so it is separate
 * from the locale of the text, and the last test reads the same error in German.
 */
#include "translation/override_text_validation.h"

#include <gtest/gtest.h>

#include "l10n/generated/cards_locales.h"

namespace orvane::translation {
namespace {

TEST(OverrideTextValidation, PlaceholdersMustStayAndTheTextMustFormat) {
  const auto english = l10n::cards::makeLocaleMessages("en");
  const std::string keep = "Keep {count} {name} exactly as written; the app fills them in.";
  const std::string braces = "This text can’t be used. Check the curly braces.";
  struct Case {
    const char* englishText;
    const char* text;
    const char* locale;
    std::optional<std::string> error;
  };
  // A text with broken braces expects the braces message even where a placeholder is incomplete
  // too, as in "{count} von {name". The placeholder message lists the English text's placeholders,
  // not those of the replacement: for "Moon" that list is empty, which leaves the two spaces in
  // "Keep  exactly". Order does not matter, so "{name}: {count}" passes.
  const Case cases[] = {
      {"Moon", "Der Mond", "de", std::nullopt},
      {"Moon", "", "de", std::nullopt},
      {"Moon", "It's {x}", "de", "Keep  exactly as written; the app fills them in."},
      {"{count} of {name}", "{name}: {count}", "de", std::nullopt},
      {"{count} of {name}", "{count}", "de", keep},
      {"{count} of {name}", "{count} von {nam}", "de", keep},
      {"{count} of {name}", "{count} von {name", "de", braces},
      {"{count} of {name}", "{count} {name} {", "de", braces},
      {"{count} of {name}", "{count} {name, wrong}", "de", braces},
      {"{count, plural, one{1 plan} other{{count} plans}}", "{count, plural, one{1 plan} few{{count} plany} other{{count} planu}}",
       "pl", std::nullopt},
      {"{count, plural, one{1 plan} other{{count} plans}}", "{count, plural, one{1 plan} other{{count} plans}", "en",
       braces},
      // A plural body that starts with a digit counts as a placeholder in both texts.
      {"{count, plural, one{1 plan} other{{count} plans}}", "{count, plural, other{# plans}}", "en",
       "Keep {count} {1} exactly as written; the app fills them in."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(validateOverrideText(*english, c.englishText, c.text, c.locale), c.error) << c.text;
  }
}

TEST(OverrideTextValidation, MessagesComeInTheEditorsLanguage) {
  const auto german = l10n::cards::makeLocaleMessages("de");
  EXPECT_EQ(validateOverrideText(*german, "{count} plans", "Pläne", "de"),
            "Lass {count} genau so stehen; die App setzt die Werte ein.");
}

}  // namespace
}  // namespace orvane::translation
