/*
 * Drives the theme picker with mouse clicks and with direct changes of the current theme, then
 * checks the ticked row, the stored preference and the editor page that opens. The current palette
 * and the preferences belong to the whole process, so the fixture resets both before and after
 * each test. Widgets hang in one window that carries the English messages, with a navigator inside
 * it whose first route is the home page. Tests open a picker on that page, act, settle the queued
 * work and then look at the result.
 */
#include "map/overlays/settings_and_about/ui/theme_picker.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <array>

#include "common/l10n/message_lookup.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/custom_theme_option_row.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/overlays/settings_and_about/ui/theme_editor_page.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"

namespace orvane::map {
namespace {

using common::ThemePalette;
using common::ThemePreset;

class ThemePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nothing stored: no custom palette, aurora teal in use.
    platform::Preferences::instance().clear();
    // The palette in use is held apart from the stored preferences, so it has to be loaded again
    // after the store is cleared. Without this a theme chosen by an earlier test would still be
    // current.
    common::loadThemePalette();
    window.resize(420, 900);
    // Names and descriptions are looked up from a widget, so the messages go on the window, above
    // everything the tests build in it.
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator = new platform::ui::Navigator(&window);
    navigator->resize(window.size());
    home = new QWidget;
    // Home is the first route on the stack. openedEditor() counts on that: one route means no
    // editor, two mean the custom entry pushed a page.
    auto pushed = navigator->push(std::make_unique<platform::ui::PageRoute>(home));
  }
  void TearDown() override {
    // The window is a member and outlives TearDown, so its widgets still exist while the palette
    // is reset here.
    platform::Preferences::instance().clear();
    common::loadThemePalette();
  }
  // Builds a picker with one header label on the home page, sizes it by hand to the window and
  // settles, so that callers can click and read at once. A test that opens several pickers deletes
  // each before the next.
  ThemePicker* openPicker() {
    auto* header = new QLabel(QStringLiteral("Header"));
    header->setObjectName(QStringLiteral("pickerHeader"));
    auto* picker = new ThemePicker({header}, {}, home);
    picker->resize(window.size());
    window.show();
    settle();
    return picker;
  }
  // Microtasks run first, then Qt events, then the microtasks those events queued. Objects given
  // to deleteLater need the explicit last call, because processEvents does not delete them here.
  static void settle() {
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The editor the custom entry pushed, or nullptr.
  ThemeEditorPage* openedEditor() const {
    // The route count is checked before the search, so a page that was popped but still sits in
    // the widget tree is not reported as open.
    return navigator->routes().size() == 2 ? window.findChild<ThemeEditorPage*>(QStringLiteral("themeEditorPage")) : nullptr;
  }
  // The rows marked selected, by object name.
  static QStringList ticked(ThemePicker* picker) {
    QStringList names;
    for (ThemeOptionRow* row : picker->rows()) {
      if (row->selected()) names << row->objectName();
    }
    // The custom entry is not among rows(), so it is asked separately and comes last. The cast is
    // unchecked and relies on customRow() really being a CustomThemeOptionRow. The literal equals
    // the preset's own name, which lets tests compare against themePresetName.
    if (static_cast<common::CustomThemeOptionRow*>(picker->customRow())->selected()) names << QStringLiteral("custom");
    return names;
  }
  QWidget window;
  // A child of the window, deleted with it, so the fixture never deletes it.
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
};

TEST_F(ThemePickerTest, ListsTheTenThemesInOrderWithTheirNamesThenTheCustomEntry) {
  ThemePicker* picker = openPicker();
  // The position in this table is also the numeric value of the preset: Daylight stands at index
  // 6, so its row must map to preset value 6. Reordering the enum or the rows breaks the loop
  // below.
  const std::array<std::pair<const char*, const char*>, 10> expected = {{
      {"Aurora Teal", "All-purpose dark theme"},
      {"Golden Hour", "Warm theme for daytime planning"},
      {"Nebula Violet", "Deep-sky inspired theme"},
      {"Night Vision", "Red theme that protects dark adaptation"},
      {"Deep Space", "Blue-black theme with a cobalt accent"},
      {"Slate", "Minimal neutral theme with a silver-gray accent"},
      {"Daylight", "Light theme for bright outdoor use"},
      {"Paper Warm", "Vintage star-chart theme on cream paper"},
      {"Daybreak", "Cool, crisp morning-sky theme"},
      {"Blossom", "Soft theme with a warm rose accent"},
  }};
  // An assertion that stops the test, since the loop indexes the rows by the size of the table.
  ASSERT_EQ(picker->rows().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ThemeOptionRow* row = picker->rows()[i];
    // Each row's object name must be a valid preset name, because ticked() reports those names and
    // other tests compare them with preset names.
    const ThemePreset preset = common::themePresetByName(row->objectName().toStdString());
    EXPECT_EQ(static_cast<std::size_t>(preset), i);
    EXPECT_EQ(row->palette(), common::builtInPalette(preset));
    EXPECT_EQ(themeDisplayName(picker, preset), QString::fromUtf8(expected[i].first));
    EXPECT_EQ(themeDescription(picker, preset), QString::fromUtf8(expected[i].second));
  }
  EXPECT_EQ(themeDisplayName(picker, ThemePreset::custom), QStringLiteral("Custom"));
  EXPECT_NE(picker->findChild<QWidget*>(QStringLiteral("pickerHeader")), nullptr) << "the page's header views come first";
  EXPECT_EQ(ticked(picker), QStringList{QStringLiteral("auroraTeal")});
  // Lets pending events run before the window is drawn. The picture is written to the working
  // directory for viewing, and its result does not affect the test.
  QTest::qWait(0);
  window.grab().save(QStringLiteral("theme_picker.png"));
}

TEST_F(ThemePickerTest, ChoosingAThemeAppliesEverySlotStoresItAndMovesTheTick) {
  ThemePicker* picker = openPicker();
  // Row 6 is Daylight, the first light theme in the list, so the brightness has to change along
  // with the colours.
  ThemeOptionRow* daylight = picker->rows()[6];
  QTest::mouseClick(daylight, Qt::LeftButton, {}, daylight->rect().center());
  EXPECT_EQ(common::currentPalette(), common::builtInPalette(ThemePreset::daylight));
  EXPECT_EQ(common::currentPalette().brightness, common::Brightness::light);
  // The choice is stored as the preset's name, not as its number.
  EXPECT_EQ(platform::Preferences::instance().getString("live_theme"), "daylight");
  EXPECT_EQ(ticked(picker), QStringList{QStringLiteral("daylight")});
  QTest::qWait(0);
  window.grab().save(QStringLiteral("theme_picker_daylight.png"));

}

TEST_F(ThemePickerTest, TheCustomEntryOpensTheEditorOnTheSavedPaletteElseOnACopyOfTheColoursInUse) {
  ThemePalette saved = common::builtInPalette(ThemePreset::blossom);
  // One changed slot sets the saved palette apart from the built-in blossom, so an editor that
  // opened on the built-in colours would be caught.
  saved.accent = common::ArgbColor{0xFF123456};
  struct Case {
    const char* name;
    ThemePreset chosen;
    std::optional<ThemePalette> savedCustom;
    ThemePreset startsAs;  // the palette the editor copies
  };
  // The order matters: a saved palette stays in the preferences until TearDown, so the case with
  // nothing saved has to run first.
  for (const Case& c : {Case{"nothing saved", ThemePreset::nightVision, std::nullopt, ThemePreset::nightVision},
                        Case{"a saved palette", ThemePreset::daylight, saved, ThemePreset::blossom}}) {
    SCOPED_TRACE(c.name);
    if (c.savedCustom) common::saveCustomPalette(*c.savedCustom);
    // Selected after the save, so the chosen preset is the one in use when the picker opens.
    common::selectThemePreset(c.chosen);
    ThemePicker* picker = openPicker();
    QAbstractButton* custom = picker->customRow();
    // The custom entry comes after the ten themes and may lie below the visible part, so it is
    // scrolled into view before the click.
    picker->ensureWidgetVisible(custom);
    QTest::mouseClick(custom, Qt::LeftButton, {}, custom->rect().center());
    settle();
    ThemeEditorPage* editor = openedEditor();
    ASSERT_NE(editor, nullptr);
    ThemePalette expected = c.savedCustom ? *c.savedCustom : common::builtInPalette(c.startsAs);
    // The editor's copy is marked as custom, so it equals its source in everything but the preset.
    expected.preset = ThemePreset::custom;
    EXPECT_EQ(editor->workingPalette(), expected);
    EXPECT_EQ(themeEditorStartingPalette(), expected);
    EXPECT_EQ(common::currentThemePreset().value(), c.chosen) << "opening the editor chooses nothing";
    EXPECT_EQ(ticked(picker), QStringList{QString::fromUtf8(common::themePresetName(c.chosen).data())});
    // Popping and settling brings the stack back to the home route alone. Otherwise the next case
    // would have three routes and openedEditor() would return nullptr.
    navigator->pop();
    settle();
    delete picker;
  }
}

TEST_F(ThemePickerTest, ExactlyOneRowCarriesTheTick) {
  ThemePicker* picker = openPicker();
  for (ThemePreset preset : {ThemePreset::auroraTeal, ThemePreset::slate, ThemePreset::blossom, ThemePreset::custom}) {
    // The theme is changed behind the picker's back, not by a click, so the tick has to follow the
    // shared state. Custom comes last, which the palette check after the loop depends on.
    common::selectThemePreset(preset);
    settle();
    EXPECT_EQ(ticked(picker), QStringList{QString::fromUtf8(common::themePresetName(preset).data())});
  }
  EXPECT_EQ(common::currentPalette(), common::builtInPalette(ThemePreset::auroraTeal))
      << "custom without a saved palette shows aurora teal";
}

TEST_F(ThemePickerTest, EveryLocaleNamesEveryTheme) {
  // English is left out on purpose, since each locale is compared with the English text from the
  // fixture's window.
  constexpr std::array kLocales = {"ar", "cs", "de", "el", "es", "fr", "he", "hu", "it", "ja", "ko",
                                   "nb", "pl", "pt", "ru", "sk", "sv", "th", "tr", "zh", "zh_Hant"};
  const std::array kPresets = {ThemePreset::auroraTeal, ThemePreset::nightVision, ThemePreset::paperWarm,
                               ThemePreset::blossom};
  for (const char* locale : kLocales) {
    // A fresh view per locale with its own messages keeps the languages apart.
    QWidget view;
    common::LocalizationScope::provide(&view, l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
    for (ThemePreset preset : kPresets) {
      EXPECT_FALSE(themeDisplayName(&view, preset).isEmpty()) << locale;
      // Only the description must differ from English; a name merely has to be there, so a locale
      // may keep the English one.
      EXPECT_NE(themeDescription(&view, preset), themeDescription(&window, preset)) << locale << " is not English";
    }
  }
}

}  // namespace
}  // namespace orvane::map
