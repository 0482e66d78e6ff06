/*
 * Builds one DateTimePanel from the section factories that the start-up registers and looks at it
 * from outside, through its accessors and the anchor registry. The factories sit in a process-wide
 * table, so the order is to register, build the panel, and restore the table at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "home/date_time/date_time_panel_sections.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/time_row/ui/time_row_view.h"
#include "home/date_time/time_slider_state.h"
#include "home/date_time/ui/date_time_panel.h"
#include "home/tour/feature_anchor_registry.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/theme.h"
#include "home/date_time/date_time_registration.h"

namespace orvane::home {
namespace {

// The start-up puts the time row into every date-time panel, and its zone
// label is the tour's "home.datetime.time_zone".
TEST(TimeRowInPanel, StartUpFillsTheSectionOfThePanel) {
  const DateTimePanelSections before = dateTimePanelSections();
  registerDateTimePanelSections();
  ASSERT_TRUE(static_cast<bool>(dateTimePanelSections().timeRow));
  {
    QWidget window;
    window.resize(720, 200);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    TimeSliderState slider;
    auto* panel = new DateTimePanel({}, &window, &slider);
    panel->setHostValues({.level = 3, .position = 1, .arrowState = 1});
    // The host values come first: the level among them decides which sections show, and so the
    // height for 720 px.
    panel->setGeometry(0, 0, 720, panel->heightForWidth(720));
    window.show();
    QApplication::processEvents();
    auto* row = dynamic_cast<TimeRowView*>(panel->timeRow());
    ASSERT_NE(row, nullptr);
    EXPECT_NE(FeatureAnchorRegistry::instance().find("home.datetime.time_zone"), nullptr);
    window.grab().save(QCoreApplication::applicationDirPath() + "/time_row_in_panel.png");
  }
  // The inner block has already destroyed the window with its panel, so the table changes back
  // with no panel of this test alive.
  dateTimePanelSections() = before;
}

}  // namespace
}  // namespace orvane::home
