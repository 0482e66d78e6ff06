/*
 * Opens the ephemeris settings page of the started application in two ways: by a mouse click on
 * its row in the settings index, and by calling the opener port directly. Both tests settle a
 * bounded number of times and then recognise the page by its object name, so a page that fails to
 * open ends in a failed check, not an endless wait.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "common/settings/ports.h"
#include "map/overlays/settings_and_about/ui/routes.h"
#include "map/overlays/settings_and_about/ui/settings_index_page.h"
#include "platform/ui/navigator.h"
#include "root/app_root.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

// The ephemeris entry of the settings index opens the ephemeris settings page
// in the started application.
class EphemerisSettingsRouteTest : public orvane::testing::AppStartTest {};

TEST_F(EphemerisSettingsRouteTest, TheSettingsIndexEntryOpensTheEphemerisSettings) {
  auto opened = root->navigator().pushNamed(map::kSettingsIndexRoute);
  settle();
  QWidget* page = currentPage();
  ASSERT_NE(page, nullptr);
  QWidget* ephemeris = nullptr;
  // The rows share one object name, so the anchor id picks the right one. The static_cast relies
  // on that name being used for SettingsEntryRow widgets alone.
  for (QWidget* row : page->findChildren<QWidget*>(QStringLiteral("settingsEntry"))) {
    if (static_cast<map::SettingsEntryRow*>(row)->entry().anchorId == "settings.ephemeris") ephemeris = row;
  }
  ASSERT_NE(ephemeris, nullptr);
  QTest::mouseClick(ephemeris, Qt::LeftButton, {}, ephemeris->rect().center());
  for (int i = 0; i < 20 && (currentPage() == nullptr || !currentPage()->isVisible()); ++i) settle();
  settle();
  ASSERT_NE(currentPage(), nullptr);
  EXPECT_EQ(currentPage()->objectName(), QStringLiteral("ephemerisSettingsPage"));
  snapshot("app_ephemeris_settings");
}

TEST_F(EphemerisSettingsRouteTest, TheNightSkyViewsOpenerIsFilledAndOpensThePage) {
  ASSERT_TRUE(common::ephemerisSettingsOpenerPort.filled());
  QWidget* from = currentPage();
  ASSERT_NE(from, nullptr);
  common::ephemerisSettingsOpenerPort.get().openEphemerisSettings(from);
  // Ends early once a visible page other than the starting one is current.
  for (int i = 0; i < 20 && (currentPage() == from || !currentPage()->isVisible()); ++i) settle();
  settle();
  ASSERT_NE(currentPage(), nullptr);
  EXPECT_EQ(currentPage()->objectName(), QStringLiteral("ephemerisSettingsPage"));
}

}  // namespace
}  // namespace orvane::root
