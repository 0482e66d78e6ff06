/*
 * Checks the names that languages are listed under and the page on which the user picks one. The
 * plain tests work on the name table alone. The fixture tests open the page, tap a row by its
 * object name and then compare the places that have to agree: the stored preference, the
 * chosen-locale notifier and the texts and check marks on the page. The last test builds a wider
 * window of its own, because it is about two panes side by side and not about one page.
 */
#include "root/settings/ui/language_settings_page.h"

#include <string>
#include <vector>

#include "common/l10n/app_locales.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/panes/open_page.h"
#include "common/widgets/panes/nested_page_host.h"
#include "common/widgets/panes/layout_nested_pages.h"
#include "platform/core/preferences.h"
#include "root/locales/app_locale_choice.h"
#include "root/settings/language_names.h"
#include "root/settings/settings_page_fixture.h"
#include "root/settings/ui/routes.h"
#include "root/settings/ui/units_formats_page.h"

namespace orvane::root {
namespace {

using common::parseLocaleName;

class LanguageSettingsPageTest : public testing::SettingsPageTest {};

TEST(LanguageNames, TheLanguagesInTheirOwnNamesSortByCodeUnits) {
  std::vector<std::string> names;
  for (const auto& locale : LanguageSettingsPage::sortedLocales()) names.push_back(common::nativeLanguageName(locale));
  // The order is by code value and not by any language's alphabet: "Türkçe" comes before "Čeština"
  // because Č (U+010C) lies beyond ASCII T, and the Hebrew name precedes the Arabic one because
  // its block has the lower numbers.
  EXPECT_EQ(names, (std::vector<std::string>{"Deutsch", "English", "Español", "Français", "Italiano", "Magyar",
                                             "Norsk bokmål", "Polski", "Português", "Slovenčina", "Svenska",
                                             "Türkçe", "Čeština", "Ελληνικά", "Русский", "עברית", "العربية", "ไทย",
                                             "日本語", "简体中文", "繁體中文", "한국어"}));
}

TEST(LanguageNames, EveryInterfaceLanguageNamesEveryLanguage) {
  for (const common::AppLocale& ui : common::appLocales()) {
    for (const common::AppLocale& language : common::appLocales()) {
      const auto name = languageNameIn(ui.localeName, language.localeName);
      // Has to stop the test here, since the name is dereferenced in the lines below.
      ASSERT_TRUE(name.has_value()) << ui.localeName << " / " << language.localeName;
      EXPECT_FALSE(name->empty());
      // A missing translation would show up as the English name. English itself is left out, as it
      // would be compared with itself, and so is a language's name for itself.
      if (ui.localeName != "en" && language.localeName != ui.localeName) {
        EXPECT_NE(*name, *languageNameIn("en", language.localeName))
            << ui.localeName << " writes " << language.localeName << " in its own words";
      }
    }
  }
  const struct {
    const char* ui;
    const char* language;
    const char* name;
  } cases[] = {
      {"en", "de", "German"},           {"de", "en", "Englisch"},
      {"de", "zh_Hant", "Chinesisch (Traditionell)"}, {"de", "nb", "Norwegisch (Bokmål)"},
      {"es", "en", "inglés"},           {"es", "zh_Hant", "chino (tradicional)"},
      {"es", "nb", "noruego bokmål"},   {"en", "nb", "Norwegian Bokmål"},
      {"fi", "de", "German"},  // no row: the English names
  };
  // An interface language without a row of its own falls back to English, so "fi" calls "de"
  // German.
  for (const auto& c : cases) EXPECT_EQ(languageNameIn(c.ui, c.language), c.name) << c.ui << " / " << c.language;
  // The fallback covers the interface language only: a language that the table cannot name gives
  // no value, even in English.
  EXPECT_EQ(languageNameIn("en", "fi"), std::nullopt);
}

TEST(LanguageNames, TableKeysOfLocales) {
  const std::pair<const char*, const char*> cases[] = {
      {"zh_Hant", "zh_Hant"}, {"zh", "zh"}, {"pt_BR", "pt"}, {"iw", "he"}, {"zh_Hant_TW", "zh_Hant"}, {"nb", "nb"},
      {"no", "no"},
  };
  // The region is dropped and the script kept: "pt_BR" becomes "pt", while "zh_Hant_TW" becomes
  // "zh_Hant" and not "zh". The old code "iw" is mapped to "he", but "no" and "nb" stay two keys.
  for (const auto& [locale, key] : cases) EXPECT_EQ(languageTableKey(parseLocaleName(locale)), key) << locale;
  // The interface locale comes first, the language to be named second. "iw_IL" has to pass through
  // the same key mapping to reach the Hebrew row.
  EXPECT_EQ(languageNameInUiLanguage(parseLocaleName("iw_IL"), parseLocaleName("en")), "אנגלית");
}

TEST_F(LanguageSettingsPageTest, WithTheSystemLanguageOnlyThatRowIsChecked) {
  auto* page = open<LanguageSettingsPage>();
  EXPECT_EQ(page->scaffold()->params().title, QStringLiteral("Language"));
  EXPECT_EQ(checkedRows(*page->column()), std::vector<std::string>{"language/system"});
  EXPECT_EQ(row("language/system")->label(), QStringLiteral("System default"));
  EXPECT_EQ(row("language/de")->label(), QStringLiteral("Deutsch"));
  // The second line is the language's name in the interface language, here English because the
  // fixture sets the platform locale to en_US and clears the chosen one.
  EXPECT_EQ(row("language/de")->secondLine(), QStringLiteral("German"));
  EXPECT_EQ(row("language/en")->secondLine(), QStringLiteral("English")) << "its own name twice";
  snapshot(*page, "language_settings");
}

TEST_F(LanguageSettingsPageTest, ATapSwitchesTheInterfaceAndIsStored) {
  auto* page = open<LanguageSettingsPage>();
  tap("language/de");
  auto& preferences = platform::Preferences::instance();
  EXPECT_EQ(preferences.getString("app_locale"), "de");
  EXPECT_TRUE(preferences.getInt("app_locale_updated_at").has_value());
  EXPECT_EQ(common::chosenLocaleNotifier().value(), parseLocaleName("de"));
  // The page pointer from before the tap is still in use, so the page has to take over the new
  // language in place and not be replaced by another one.
  EXPECT_EQ(page->scaffold()->params().title, QStringLiteral("Sprache"));
  EXPECT_EQ(row("language/en")->secondLine(), QStringLiteral("Englisch"));
  EXPECT_EQ(checkedRows(*page->column()), std::vector<std::string>{"language/de"});
  snapshot(*page, "language_settings_de");

  tap("language/system");
  EXPECT_EQ(preferences.getString("app_locale"), "");
  EXPECT_EQ(common::chosenLocaleNotifier().value(), std::nullopt);
  // Without a chosen locale the interface goes back to the platform locale, so the label is
  // English again.
  EXPECT_EQ(row("language/system")->label(), QStringLiteral("System default"));
}

TEST_F(LanguageSettingsPageTest, TraditionalChineseIsItsOwnChoice) {
  auto* page = open<LanguageSettingsPage>();
  tap("language/zh_Hant");
  EXPECT_EQ(platform::Preferences::instance().getString("app_locale"), "zh_Hant");
  EXPECT_EQ(checkedRows(*page->column()), std::vector<std::string>{"language/zh_Hant"});
  EXPECT_EQ(page->scaffold()->params().title, QStringLiteral("語言"));
  // Simplified Chinese is named in traditional characters here, which shows that the two scripts
  // have separate rows in the table as well as separate choices.
  EXPECT_EQ(row("language/zh")->secondLine(), QStringLiteral("簡體中文"));
  snapshot(*page, "language_settings_zh_hant");
  // The script has to survive being stored as text: read back as plain "zh", the choice would turn
  // into the other row.
  EXPECT_EQ(common::chosenLocaleFromSaved("zh_Hant"), common::chosenLocaleNotifier().value()) << "read back at the next start";
}

TEST_F(LanguageSettingsPageTest, SettingsPagesOpenInThePaneStackBesideTheirIndex) {
  // Fills the fixture's members by hand instead of calling open(), because the route has to hold a
  // pane host. TearDown() still removes the window.
  window = std::make_unique<QWidget>();
  window->resize(1100, 760);
  provideRootLocalization(window.get());
  navigator = new platform::ui::Navigator(window.get());
  navigator->resize(window->size());
  window->show();
  // A stand-in index page: the settings window's root pane.
  auto* host = new common::NestedPageHost(
      [] { return new common::ToolPageScaffold({.title = QStringLiteral("Settings")}); }, common::layoutNestedPages);
  pushed = navigator->push(std::make_unique<platform::ui::PageRoute>(host));
  settle();
  auto opened = common::openPage(host->page(0), [] { return new UnitsFormatsPage; });
  settle();
  ASSERT_EQ(host->pageCount(), 2);
  auto* units = dynamic_cast<UnitsFormatsPage*>(host->page(1));
  ASSERT_NE(units, nullptr);
  EXPECT_TRUE(units->isVisibleTo(window.get()));
  EXPECT_TRUE(host->page(0)->isVisibleTo(window.get())) << "wide: the index stays beside it";

  // Language from the index replaces the units page beside it.
  auto language = common::openPage(host->page(0), [] { return new LanguageSettingsPage; });
  settle();
  // A page opened from page 0 goes directly above the index, so the count stays at 2 and does not
  // grow to 3.
  ASSERT_EQ(host->pageCount(), 2);
  auto* page = dynamic_cast<LanguageSettingsPage*>(host->page(1));
  ASSERT_NE(page, nullptr);
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/root_view_snapshots");
  EXPECT_TRUE(window->grab().save(dir + "/settings_pane_stack.png"));

  // Its chevron closes it.
  QWidget* back = page->scaffold()->backButton();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->size(), QSize(42, 42));
  QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
  settle();
  EXPECT_EQ(host->pageCount(), 1);
}

}  // namespace
}  // namespace orvane::root
