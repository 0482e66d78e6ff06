/*
 * Follows one request sheet from an empty feed log to a log of two requests, checking that the
 * open sheet picks up the new entries. The log is a single shared instance, so the test resets it
 * before the sheet is opened and again at the end. Each click is followed by a wait, because the
 * next widget is looked up by name in the page that click brings up.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "aerospace/aircraft/aircraft_feed_request_log.h"
#include "aerospace/aircraft/ui/aircraft_request_sheet.h"
#include "aerospace/aircraft/ui/aircraft_source_page.h"
#include "map/overlays/settings_and_about/ui/routes.h"
#include "map/overlays/settings_and_about/ui/settings_index_page.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

// The aircraft feeds' request sheet in the started application: settings,
// "Airplane Data Sources", then the feed's status chip.
class AircraftRequestSheetPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {520, 900}; }
  void settleUntil(const std::function<bool()>& shown) {
    // Stops after 30 rounds without reporting a failure, so each caller asserts the outcome
    // itself.
    for (int i = 0; i < 30 && !shown(); ++i) settle();
    settle();
  }
};

TEST_F(AircraftRequestSheetPathTest, SourcesPageStatusChipOpensTheRequestSheet) {
  aerospace::AircraftFeedRequestLog& log = aerospace::AircraftFeedRequestLog::instance();
  log.reset();
  auto opened = root->navigator().pushNamed(map::kSettingsIndexRoute);
  settle();
  QWidget* entry = nullptr;
  for (QWidget* row : currentPage()->findChildren<QWidget*>(QStringLiteral("settingsEntry"))) {
    // The cast is unchecked and relies on each widget named settingsEntry being a
    // SettingsEntryRow.
    if (static_cast<map::SettingsEntryRow*>(row)->entry().anchorId == "settings.airplane_sources") entry = row;
  }
  ASSERT_NE(entry, nullptr);
  QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
  settleUntil([this] { return currentPage() != nullptr && currentPage()->findChild<QWidget*>("aircraftFeedStatusChip"); });
  QWidget* chip = currentPage()->findChild<QWidget*>("aircraftFeedStatusChip");
  ASSERT_NE(chip, nullptr);
  QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
  // Looked up afresh at each call, and from the root rather than the current page.
  auto sheet = [this] { return root->findChild<aerospace::AircraftRequestSheet*>("aircraftRequestSheet"); };
  settleUntil([&] { return sheet() != nullptr && sheet()->isVisible(); });
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->tileValues(), (QStringList{"0", "0", "0", "0"}));
  snapshot("app_aircraft_request_sheet_empty");

  log.logFeedRequest("adsb.lol", true, 140, "HTTP 200");
  log.logFeedRequest("adsb.lol", false, 10012, "Timed out after 10000 ms");
  settle();
  // One success and one failure of the same source share a single chip, counted as ×2.
  EXPECT_EQ(sheet()->sourceChips(), (QStringList{QString::fromUtf8("adsb.lol ×2")}));
  snapshot("app_aircraft_request_sheet_normal");
  log.reset();
}

}  // namespace
}  // namespace orvane::root
