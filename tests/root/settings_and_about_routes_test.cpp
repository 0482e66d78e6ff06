/*
 * Drives the started application through its settings: from the index to the appearance page, on
 * to the theme picker and the theme editor, and back again; the about page is opened by its route
 * name. The long test is one chain, in which each step acts on the page and the theme that the
 * step before it left behind, so its parts cannot be reordered. Pages that arrive late are awaited
 * with a limited number of settle() rounds, and the import step gets its file from ArrayFilePanels
 * instead of a dialog.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "common/widgets/controls/custom_theme_option_row.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/dialogs/file_panels.h"
#include "map/overlays/settings_and_about/ui/glass_appearance_card.h"
#include "map/overlays/settings_and_about/ui/theme_editor_page.h"
#include "map/overlays/settings_and_about/ui/routes.h"
#include "map/overlays/settings_and_about/ui/settings_index_page.h"
#include "map/overlays/settings_and_about/ui/theme_picker.h"
#include "common/settings/theme_state.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/app_root.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

// An open panel whose every file holds a JSON array.
class ArrayFilePanels : public common::FilePanels {
 public:
  QCoro::Task<std::optional<std::string>> saveFile(const QWidget*, std::string, std::optional<std::string>,
                                                   std::vector<unsigned char>) override {
    // Answers as if no file had been saved.
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<common::PickedFile>> openFile(const QWidget*, std::string) override {
    // Valid JSON of the wrong shape: parsing succeeds, so the editor has to notice that an array
    // is no theme. The bytes are handed over directly and nothing is read from the path.
    const std::string text = "[1, 2]";
    co_return common::PickedFile{"/tmp/not-a-theme.json", std::vector<unsigned char>(text.begin(), text.end())};
  }
};

// The settings page, the appearance page behind its entry and the about page,
// opened in the started application by the names the home menu uses.
class SettingsAndAboutRoutesTest : public orvane::testing::AppStartTest {};

TEST_F(SettingsAndAboutRoutesTest, TheSettingsPageOpensAndItsAppearanceEntryShowsTheGlassCardAndTheThemes) {
  auto opened = root->navigator().pushNamed(map::kSettingsIndexRoute);
  settle();
  QWidget* page = currentPage();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->objectName(), QStringLiteral("settingsIndexPage"));
  snapshot("app_settings_index");
  QWidget* appearance = nullptr;
  for (QWidget* row : page->findChildren<QWidget*>(QStringLiteral("settingsEntry"))) {
    // The entries share one object name, so the right one is found by its anchor. The cast is
    // unchecked and relies on that name being used for entry rows only.
    if (static_cast<map::SettingsEntryRow*>(row)->entry().anchorId == "settings.appearance") appearance = row;
  }
  ASSERT_NE(appearance, nullptr);
  QTest::mouseClick(appearance, Qt::LeftButton, {}, appearance->rect().center());
  // The entry pushes the page on a later turn; it builds its card once shown.
  for (int i = 0; i < 20 && (currentPage() == nullptr || !currentPage()->isVisible()); ++i) settle();
  settle();
  ASSERT_NE(currentPage(), nullptr);
  EXPECT_EQ(currentPage()->objectName(), QStringLiteral("appearancePage"));
  EXPECT_TRUE(currentPage()->isVisible());
  EXPECT_NE(currentPage()->findChild<QWidget*>(QStringLiteral("glassAppearanceCard")), nullptr);
  auto* scaffold = currentPage()->findChild<common::ToolPageScaffold*>();
  ASSERT_NE(scaffold, nullptr);
  EXPECT_EQ(scaffold->params().title, QStringLiteral("Color Themes"));
  snapshot("app_appearance_glass_card");

  // Below the glass card the themes: choosing Night Vision recolours the app and keeps the choice.
  auto* picker = currentPage()->findChild<map::ThemePicker*>(QStringLiteral("themePicker"));
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->rows().size(), 10u);
  // Taken by position; if the rows were reordered, the preset check after the click would fail.
  map::ThemeOptionRow* nightVision = picker->rows()[3];
  // The themes lie below the glass card, so the row is scrolled into view before it is clicked.
  picker->ensureWidgetVisible(nightVision);
  QTest::mouseClick(nightVision, Qt::LeftButton, {}, nightVision->rect().center());
  settle();
  EXPECT_EQ(common::currentThemePreset().value(), common::ThemePreset::nightVision);
  EXPECT_EQ(platform::Preferences::instance().getString("live_theme"), "nightVision");
  snapshot("app_appearance_theme_night_vision");

  // The custom entry opens the editor on the colours in use; Save makes them the custom theme.
  QAbstractButton* custom = picker->customRow();
  picker->ensureWidgetVisible(custom);
  QTest::mouseClick(custom, Qt::LeftButton, {}, custom->rect().center());
  // Twenty rounds at most, so a page that never comes ends in a failed check and not in an endless
  // loop.
  for (int i = 0; i < 20 && (currentPage() == nullptr || currentPage()->objectName() != "themeEditorPage"); ++i) settle();
  settle();
  ASSERT_NE(currentPage(), nullptr);
  ASSERT_EQ(currentPage()->objectName(), QStringLiteral("themeEditorPage"));
  auto* editor = static_cast<map::ThemeEditorPage*>(currentPage());
  // Night Vision was chosen a step earlier, so its background shows that the editor started from
  // the theme in use.
  EXPECT_EQ(editor->workingPalette().background, common::builtInPalette(common::ThemePreset::nightVision).background);
  snapshot("app_theme_editor");
  // A file that is no theme: the editor says so and keeps its colours.
  common::setFilePanels(std::make_unique<ArrayFilePanels>());
  auto* import = editor->findChild<QAbstractButton*>(QStringLiteral("themeImport"));
  ASSERT_NE(import, nullptr);
  // A copy, so that it keeps the old colours even if the import were to change the editor's
  // palette.
  const common::ThemePalette before = editor->workingPalette();
  QTest::mouseClick(import, Qt::LeftButton, {}, import->rect().center());
  settle();
  // One settle() is a single round; the second one lets work finish that the first has queued.
  settle();
  common::setFilePanels(nullptr);
  EXPECT_EQ(editor->workingPalette(), before);
  snapshot("app_theme_editor_import_error");
  auto* save = editor->findChild<QAbstractButton*>(QStringLiteral("themeEditorSave"));
  ASSERT_NE(save, nullptr);
  QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
  for (int i = 0; i < 20 && currentPage() != nullptr && currentPage()->objectName() != "appearancePage"; ++i) settle();
  EXPECT_EQ(currentPage()->objectName(), QStringLiteral("appearancePage"));
  // No colour was edited, yet saving stores "custom": it is the act of saving that leaves the
  // built-in theme, not a difference in colour.
  EXPECT_EQ(platform::Preferences::instance().getString("live_theme"), "custom");
  // The picker is looked up again from the page now shown instead of using the pointer from before
  // the editor was opened.
  EXPECT_TRUE(static_cast<common::CustomThemeOptionRow*>(
                  currentPage()->findChild<map::ThemePicker*>(QStringLiteral("themePicker"))->customRow())
                  ->selected());
  // The preset belongs to the whole process, so the custom theme would otherwise still be in force
  // for later tests.
  common::selectThemePreset(common::ThemePreset::auroraTeal);
}

TEST_F(SettingsAndAboutRoutesTest, TheAboutPageOpensByName) {
  // Pushed straight onto the started application, with no settings page opened first.
  auto opened = root->navigator().pushNamed(map::kAboutRoute);
  settle();
  ASSERT_NE(currentPage(), nullptr);
  EXPECT_EQ(currentPage()->objectName(), QStringLiteral("aboutPage"));
  snapshot("app_about_page");
}

}  // namespace
}  // namespace orvane::root
