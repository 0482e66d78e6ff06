/*
 * Builds the viewfinder's panorama sheet in a bare window, without starting the whole app, and
 * checks what the start-up connection puts into it. The connection fills a port shared by the
 * process, the sheet is created after that, and its panel and summary are then inspected. The port
 * is emptied again at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/photo_calculators/panorama/ui/panorama_results_section.h"
#include "root/startup/planning_to_viewfinder.h"
#include "viewfinder/overlays/ports.h"
#include "viewfinder/overlays/ui/panorama_settings_sheet.h"

namespace orvane::root {
namespace {

// Once start-up has installed the planner's views, the viewfinder's panorama
// settings sheet shows the planner's settings panel and the current plan.
TEST(PanoramaViewsInstallTest, TheSheetShowsThePlannersPanelAndPlan) {
  connectPlanningToViewfinder();
  QWidget window;
  // The messages are provided on the window before the sheet is made as its child.
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  window.resize(420, 900);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* sheet = new viewfinder::PanoramaSettingsSheet(common::fallbackCameraBody, &window);
  layout->addWidget(sheet);
  window.show();
  QApplication::processEvents();
  ASSERT_NE(sheet->settingsPanel(), nullptr);
  EXPECT_EQ(sheet->settingsPanel()->objectName(), "panoramaSettingsPanel");
  auto* summary = dynamic_cast<planning::PanoramaResultsSection*>(sheet->planSummary());
  ASSERT_NE(summary, nullptr);
  EXPECT_FALSE(summary->shownLines().empty());
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/panorama_settings_sheet_installed.png"));
  // The sheet goes before the port is cleared; left to the window's destructor, it would outlive
  // the views' registration. Deleting a child also takes it off its parent, so the window does not
  // delete it twice.
  delete sheet;
  viewfinder::overlaysPanoramaViewsPort.clear();
}

}  // namespace
}  // namespace orvane::root
