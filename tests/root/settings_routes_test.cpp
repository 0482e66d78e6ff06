/*
 * Opens the units and language pages by route name in the started application, makes a choice on
 * each and checks that it would survive a restart. A restart is imitated in two steps: the value
 * in memory is cleared, then the start-up function that reads the stored choice is called.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "common/settings/display_settings.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/settings/settings_option.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "root/settings/ui/language_settings_page.h"
#include "root/settings/ui/routes.h"
#include "root/settings/ui/units_formats_page.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

// The settings pages opened by their route names, as a menu entry will open
// them, in a window wide enough for the split layout.
class SettingsRoutesTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 720}; }
};

TEST_F(SettingsRoutesTest, TheUnitsPageOpensByNameAndAChoiceLastsBeyondARestart) {
  auto opened = root->navigator().pushNamed(kUnitsFormatsRoute);
  settle();
  auto* page = dynamic_cast<UnitsFormatsPage*>(root->navigator().currentRoute()->page());
  ASSERT_NE(page, nullptr);
  snapshot("app_units_formats");

  auto* utm = dynamic_cast<common::SettingsOptionRow*>(page->findChild<QWidget*>("settings_coordinate_format/utm"));
  ASSERT_NE(utm, nullptr);
  // The row belongs to the page's last section and may lie below the visible part, so it is
  // scrolled into view before the click.
  page->scrollArea()->ensureWidgetVisible(utm);
  QTest::mouseClick(utm, Qt::LeftButton, {}, utm->rect().center());
  settle();
  EXPECT_EQ(common::DisplaySettings::instance().coordinateFormat(), common::CoordinateFormat::utm);
  // Without this reset the check below would pass on the value still in memory and prove nothing
  // about storage.
  common::DisplaySettings::instance().resetForTesting();
  common::loadDisplaySettings();
  EXPECT_EQ(common::DisplaySettings::instance().coordinateFormat(), common::CoordinateFormat::utm)
      << "read back at the next start";
}

TEST_F(SettingsRoutesTest, TheLanguagePageOpensByNameAndSwitchesTheWholeInterface) {
  auto opened = root->navigator().pushNamed(kLanguageSettingsRoute);
  settle();
  auto* page = dynamic_cast<LanguageSettingsPage*>(root->navigator().currentRoute()->page());
  ASSERT_NE(page, nullptr);
  auto* french = dynamic_cast<common::SettingsOptionRow*>(page->findChild<QWidget*>("language/fr"));
  ASSERT_NE(french, nullptr);
  QTest::mouseClick(french, Qt::LeftButton, {}, french->rect().center());
  settle();
  // Read through the pointer from before the tap, so the open page itself has to change its
  // language.
  EXPECT_EQ(page->scaffold()->params().title, QStringLiteral("Langue"));
  EXPECT_EQ(platform::Preferences::instance().getString("app_locale"), "fr");
  snapshot("app_language_fr");

  // The next start reads the choice.
  common::chosenLocaleNotifier().setValue(std::nullopt);
  // The notifier was just cleared, so French can only come back from the stored "fr".
  applySavedAppLocale();
  EXPECT_EQ(common::chosenLocaleNotifier().value(), common::parseLocaleName("fr"));
}

}  // namespace
}  // namespace orvane::root
