#include <gtest/gtest.h>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "home/date_time/date_time_registration.h"
#include "home/date_time/readouts/ui/position_section_view.h"
#include "home/date_time/strip/ui/time_strip_view.h"
#include "home/date_time/time_slider_state.h"
#include "home/date_time/ui/date_time_panel.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::home {
namespace {

// The panel the home page shows holds the time strip as its slider row and
// the readouts as its position section once start-up has filled the slots.
TEST(PanelSlots, TheOpenPanelShowsTheStripAndTheReadouts) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  registerDateTimePanelSections();
  common::PlanningContext& context = common::PlanningContext::instance();
  context.moveTo(48.14, 11.58, false);
  context.applyPlanningTime(base::DateTime::local(2024, 1, 10, 15, 30));
  TimeSliderState slider;
  slider.setSliderModeValue(SliderMode::hour);
  // Start-up fills the time row too, which reads the window's messages.
  QWidget window;
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  DateTimePanel panel({}, &window, &slider);
  panel.resize(440, 600);
  panel.setHostValues({.level = 0, .position = 0, .arrowState = 2});
  window.show();
  panel.resize(440, panel.heightForWidth(440));
  testing::runLoopFor(std::chrono::milliseconds(300));
  EXPECT_NE(dynamic_cast<TimeStripView*>(panel.sliderRow()), nullptr);
  EXPECT_NE(dynamic_cast<PositionSectionView*>(panel.positionSection()), nullptr);
  panel.grab().save(QStringLiteral("date_time_panel_strip.png"));
  context.clearPlanningTime();
}

}  // namespace
}  // namespace orvane::home
