/*
 * Checks the way from a locale name to the words on screen. Names are parsed into language, script
 * and region, and legacy codes are made canonical; message classes, native names and the supported
 * locale are then picked from those parts. The later tests go through the saved "app_locale"
 * preference and the chosen-locale notifier, which the root's catalogues and the layout direction
 * follow. Preferences, notifier and override store are shared by the tests, so each test sets the
 * choice it starts from or clears it when done.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QObject>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/l10n/app_locales.h"
#include "common/l10n/legacy_language_codes.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/message_override_store.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/preferences.h"
#include "root/locales/message_classes.h"
#include "root/locales/root_localization.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

using common::LocaleParts;
using common::parseLocaleName;

TEST(LocaleResolution, MessageClassesAreChosenByCanonicalLanguageAndTheTraditionalScript) {
  struct Case {
    const char* locale;
    const char* localeName;  // of the chosen class
  };
  // Both catalogues have to choose alike. "iw_IL" loses its region and its legacy code and gives
  // "he", while "zh_Hant_TW" loses the region but keeps the script, because Hant has a class of
  // its own.
  for (const Case& c : {
           Case{"en", "en"},
           Case{"iw", "he"},  // a legacy code
           Case{"iw_IL", "he"},
           Case{"zh", "zh"},
           Case{"zh_Hans", "zh"},
           Case{"zh_TW", "zh"},  // a region alone keeps the simplified class
           Case{"zh_Hant", "zh_Hant"},
           Case{"zh_Hant_TW", "zh_Hant"},
           Case{"pt_BR", "pt"},
           Case{"nb_NO", "nb"},
       }) {
    const LocaleParts locale = parseLocaleName(c.locale);
    EXPECT_EQ(lookupAppLocalizations(locale)->localeName(), c.localeName) << c.locale;
    EXPECT_EQ(lookupCardMessages(locale)->localeName(), c.localeName) << c.locale;
    EXPECT_EQ(lookupCardMessages(locale)->messageNamespace(), "cards");
    EXPECT_EQ(lookupAppLocalizations(locale)->messageNamespace(), "viviz");
  }
  // The name alone would not show which class was built, so the traditional one is also checked by
  // its C++ type.
  const auto traditional = lookupCardMessages(parseLocaleName("zh_Hant_TW"));
  EXPECT_NE(dynamic_cast<const l10n::cards::AppLocalizationsZhHant*>(traditional.get()), nullptr);
}

// "in" and "ji" have the preferred values "id" and "yi", yet they fail here as "fi" does, and so
// does the empty name. The lookup throws instead of falling back to another language.
TEST(LocaleResolution, ALanguageOutsideTheApplicationLocalesFails) {
  for (const char* locale : {"in", "fi", "fi_FI", "ji", "sr_Latn", ""}) {
    try {
      lookupCardMessages(parseLocaleName(locale));
      // Reached when the lookup returns without throwing. The failure is not fatal, so the
      // remaining locales are still tried.
      ADD_FAILURE() << locale << " resolved";
    } catch (const UnsupportedLocaleError& error) {
      EXPECT_EQ(error.kind(), UnsupportedLocaleError::Kind::unsupportedLocale);
      // The message quotes the locale as it was given, so "in" is expected in it and not the
      // canonical "id".
      const std::string expected =
          std::string("AppLocalizations.delegate failed to load unsupported locale \"") + locale + "\".";
      // The comparison covers the expected length, which lets the error text go on with further
      // advice after this sentence.
      EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected);
    }
  }
}

TEST(LocaleResolution, LegacyLanguageCodesTakeTheirPreferredValues) {
  struct Case {
    const char* given;
    const char* canonical;
  };
  // Codes of two and three letters are both replaced. The last three cases come back unchanged:
  // "he" and "de" are already canonical, and "zz" has no replacement.
  for (const Case& c : {Case{"in", "id"}, Case{"iw", "he"}, Case{"ji", "yi"}, Case{"jw", "jv"}, Case{"mo", "ro"},
                        Case{"aam", "aas"}, Case{"drw", "prs"}, Case{"yuu", "yug"}, Case{"he", "he"},
                        Case{"de", "de"}, Case{"zz", "zz"}}) {
    EXPECT_EQ(common::canonicalLanguageCode(c.given), c.canonical) << c.given;
  }
}

TEST(LocaleResolution, NativeNamesByLocaleThenLanguage) {
  struct Case {
    const char* locale;
    const char* name;
  };
  // "pt_BR" has no name of its own and takes that of "pt", and "zh_TW" takes the simplified name
  // because it states no script. A language outside the list gives back its own text, region
  // included, as with "fi_FI".
  for (const Case& c : {Case{"pt_BR", "Português"}, Case{"zh_Hant", "繁體中文"},
                        Case{"zh", "简体中文"}, Case{"zh_TW", "简体中文"}, Case{"iw", "עברית"}, Case{"nb", "Norsk bokmål"},
                        Case{"fi", "fi"}, Case{"fi_FI", "fi_FI"}}) {
    EXPECT_EQ(common::nativeLanguageName(parseLocaleName(c.locale)), c.name) << c.locale;
  }
  // The size and both ends of the list are pinned, so adding or reordering locales means changing
  // this test. The first entry matters beyond display: it is the fallback when no preference
  // matches.
  ASSERT_EQ(common::appLocales().size(), 22u);
  EXPECT_EQ(common::appLocales().front().localeName, "ar");
  EXPECT_EQ(common::appLocales().back().localeName, "zh_Hant");
}

TEST(LocaleResolution, ThePreferredLocalesResolveAgainstTheSupportedList) {
  struct Case {
    std::vector<const char*> preferred;
    const char* resolved;
  };
  // Preferences are tried in order. For "fi_FI" then "sv_FI" the first finds nothing and the
  // second matches by language, giving "sv"; "en_US" before "de" gives "en", since a match by
  // language on an earlier preference beats an exact one further down.
  for (const Case& c : {
           Case{{"zh_Hant_TW"}, "zh_Hant"},
           Case{{"zh_TW"}, "zh"},
           Case{{"zh_Hans_CN"}, "zh"},
           Case{{"de_AT"}, "de"},
           Case{{"iw_IL"}, "he"},
           Case{{"fi_FI", "sv_FI"}, "sv"},  // the first preference that matches at all
           Case{{"fi"}, "ar"},              // nothing matches: the first supported locale
           Case{{}, "ar"},
           Case{{"en_US", "de"}, "en"},
       }) {
    std::vector<LocaleParts> preferred;
    for (const char* locale : c.preferred) preferred.push_back(parseLocaleName(locale));
    // The failure text names the first preference, which the empty case does not have.
    EXPECT_EQ(common::underscoreText(common::resolveSupportedLocale(preferred)), c.resolved) << (c.preferred.empty() ? "" : c.preferred[0]);
  }
}

// A saved text has to equal an application locale exactly. "zh_TW" and "de_DE" are refused here
// although resolving system preferences would turn them into "zh" and "de", and "EN" shows that
// case counts.
TEST(LocaleResolution, TheSavedLocaleIsChosenOnlyWhenItIsAnApplicationLocale) {
  EXPECT_EQ(common::chosenLocaleFromSaved("zh_Hant"), (LocaleParts{"zh", "Hant", std::nullopt}));
  EXPECT_EQ(common::chosenLocaleFromSaved("de"), (LocaleParts{"de", std::nullopt, std::nullopt}));
  for (const char* saved : {"", "fi", "zh_TW", "de_DE", "EN"}) EXPECT_EQ(common::chosenLocaleFromSaved(saved), std::nullopt) << saved;
  EXPECT_EQ(common::underscoreText(common::interfaceLocale(LocaleParts{"ko", std::nullopt, std::nullopt})), "ko");

  auto& preferences = platform::Preferences::instance();
  preferences.setString("app_locale", "zh_Hant");
  applySavedAppLocale();
  EXPECT_EQ(common::chosenLocaleNotifier().value(), (LocaleParts{"zh", "Hant", std::nullopt}));
  preferences.setString("app_locale", "xx");
  applySavedAppLocale();
  EXPECT_EQ(common::chosenLocaleNotifier().value(), (LocaleParts{"zh", "Hant", std::nullopt}))
      << "a text that names no application locale keeps the choice";
}

// Three outcomes are told apart. A known tag replaces the choice, an unknown text such as "en_US"
// leaves it as it was, and an empty or absent preference clears it so that the system's language
// applies.
TEST(LocaleResolution, StartUpAppliesTheSavedTagOrFollowsTheSystem) {
  struct Case {
    std::optional<std::string> saved;  // none: no preference
    std::optional<LocaleParts> before;
    std::optional<LocaleParts> after;
  };
  const LocaleParts german{"de", std::nullopt, std::nullopt};
  const std::vector<Case> cases = {
      {"zh_Hant", std::nullopt, LocaleParts{"zh", "Hant", std::nullopt}},
      {"zh", std::nullopt, LocaleParts{"zh", std::nullopt, std::nullopt}},
      {"pt", german, LocaleParts{"pt", std::nullopt, std::nullopt}},
      {"en_US", german, german},
      {"en_US", std::nullopt, std::nullopt},
      {"", german, std::nullopt},
      {std::nullopt, german, std::nullopt},
  };
  auto& preferences = platform::Preferences::instance();
  for (const Case& c : cases) {
    if (c.saved) {
      preferences.setString("app_locale", *c.saved);
    } else {
      preferences.remove("app_locale");
    }
    // The notifier outlives each case, so the starting choice is set anew; otherwise "german,
    // german" could pass or fail on what the case before left behind.
    common::chosenLocaleNotifier().setValue(c.before);
    applySavedAppLocale();
    EXPECT_EQ(common::chosenLocaleNotifier().value(), c.after) << c.saved.value_or("none");
  }
}

// The root view's messages follow the chosen locale and the user's edits.
TEST(LocaleResolution, TheRootProvidesBothCataloguesAndRenewsThem) {
  common::chosenLocaleNotifier().setValue(LocaleParts{"de", std::nullopt, std::nullopt});
  QObject root;
  // The messages are provided on the root and asked for from its child, so the lookup has to climb
  // the parents.
  QObject view(&root);
  provideRootLocalization(&root);
  EXPECT_EQ(common::appLocalizationsOf(&view)->localeName(), "de");
  EXPECT_EQ(common::appMessagesOf(&view)->message("text_new_folder"), "Neuer Ordner");
  EXPECT_FALSE(common::appMessagesOf(&view)->isOverrideFacade());

  // Changing the notifier is enough; the root is not provided again, yet the child now reads the
  // other catalogue.
  common::chosenLocaleNotifier().setValue(LocaleParts{"zh", "Hant", std::nullopt});
  EXPECT_EQ(common::appMessagesOf(&view)->localeName(), "zh_Hant");
  EXPECT_EQ(common::appMessagesOf(&view)->message("text_new_folder"), "新增資料夾");

  auto& store = common::MessageOverrideStore::instance();
  // An edit belongs to one catalogue, message and locale. It turns the "viviz" messages into a
  // facade that answers with the edited text, in which {count} is still filled in, so 4 gives "共 4
  // 個方案".
  store.setOverrideText("viviz", "save_shot_shots", "zh_Hant", "", "共 {count} 個方案");
  const auto edited = common::appMessagesOf(&view);
  EXPECT_TRUE(edited->isOverrideFacade());
  EXPECT_EQ(l10n::viviz::Messages(*edited).saveShotShots(4), "共 4 個方案");
  EXPECT_FALSE(common::appLocalizationsOf(&view)->isOverrideFacade()) << "the cards have no edits";
  // Removal takes the locale before the message key, the reverse of the order used when setting
  // the text.
  store.removeOverride("viviz", "zh_Hant", "save_shot_shots");
  EXPECT_FALSE(common::appMessagesOf(&view)->isOverrideFacade()) << "the last edit gone, the facade goes";
  // The store's saving is waited for before the test ends, and the choice is cleared for the tests
  // that follow.
  orvane::testing::runTask(store.whenSaved());
  common::chosenLocaleNotifier().setValue(std::nullopt);
}

// Arabic and Hebrew mirror the whole interface; the other locales do not.
TEST(LocaleResolution, TheLayoutDirectionFollowsTheLocalesScript) {
  QObject root;
  common::chosenLocaleNotifier().setValue(LocaleParts{"en", std::nullopt, std::nullopt});
  provideRootLocalization(&root);
  // The languages alternate between the two directions, starting from English, so each step has to
  // flip the layout and a direction left over from the step before cannot pass.
  for (const auto& [language, direction] : {std::pair{"ar", Qt::RightToLeft}, std::pair{"de", Qt::LeftToRight},
                                            std::pair{"he", Qt::RightToLeft}, std::pair{"ja", Qt::LeftToRight}}) {
    common::chosenLocaleNotifier().setValue(LocaleParts{language, std::nullopt, std::nullopt});
    EXPECT_EQ(QGuiApplication::layoutDirection(), direction) << language;
  }
  common::chosenLocaleNotifier().setValue(std::nullopt);
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight) << "the test machine's language is English";
}

}  // namespace
}  // namespace orvane::root
