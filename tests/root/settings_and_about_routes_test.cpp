#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "map/overlays/settings_and_about/ui/glass_appearance_card.h"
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
  snapshot("app_appearance_glass_card");

  // Below the glass card the themes: choosing Night Vision recolours the app and keeps the choice.
  auto* picker = currentPage()->findChild<map::ThemePicker*>(QStringLiteral("themePicker"));
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->rows().size(), 10u);
  map::ThemeOptionRow* nightVision = picker->rows()[3];
  picker->ensureWidgetVisible(nightVision);
  QTest::mouseClick(nightVision, Qt::LeftButton, {}, nightVision->rect().center());
  settle();
  EXPECT_EQ(common::currentThemePreset().value(), common::ThemePreset::nightVision);
  EXPECT_EQ(platform::Preferences::instance().getString("live_theme"), "nightVision");
  snapshot("app_appearance_theme_night_vision");
  common::selectThemePreset(common::ThemePreset::auroraTeal);
}

TEST_F(SettingsAndAboutRoutesTest, TheAboutPageOpensByName) {
  auto opened = root->navigator().pushNamed(map::kAboutRoute);
  settle();
  ASSERT_NE(currentPage(), nullptr);
  EXPECT_EQ(currentPage()->objectName(), QStringLiteral("aboutPage"));
  snapshot("app_about_page");
}

}  // namespace
}  // namespace orvane::root
