// Tapped notifications in the started application: an aircraft transit alert
// leaves only the home page, returns the time to the present and then asks
// the ephemeris page for its aircraft transit element; any other notice opens
// the reminder list sheet.

#include <gtest/gtest.h>

#include <QLabel>

#include "home/date_time/time_slider_state.h"
#include "home/page/home_page.h"
#include "home/page/home_page_lifecycle.h"
#include "home/shell/home_page_slot.h"
#include "planning/ephemeris/home_panel_request.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/preferences.h"
#include "platform/ui/page_route.h"
#include "root/privacy/privacy_consent.h"
#include "support/app_start_fixture.h"
#include "user_data/reminders/ui/reminder_list_panel.h"

namespace orvane::root {
namespace {

// The reminder list panel under `parent` (the panel declares no meta-object
// of its own, so it is told by its object name and C++ type).
template <typename P>
auto* reminderPanelIn(P* parent) {
  return dynamic_cast<orvane::user_data::ReminderListPanel*>(parent->template findChild<QWidget*>(QStringLiteral("reminderListPanel")));
}

class NotificationRoutesPathTest : public orvane::testing::AppStartTest {
 protected:
  // The terms are accepted, so that the home page stands behind the gate.
  void SetUp() override {
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    AppStartTest::SetUp();
  }
  void TearDown() override {
    AppStartTest::TearDown();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
  }
  home::HomePage* homePage() {
    for (int i = 0; i < 20 && home::currentHomePage() == nullptr; ++i) settle();
    // The start screen fades out over the home page.
    for (int i = 0; i < 10; ++i) settle();
    return dynamic_cast<home::HomePage*>(home::currentHomePage());
  }
  void pushPlainPage(const char* name) {
    platform::runDetached(root->navigator().push(
        std::make_unique<platform::ui::PageRoute>(new QLabel(name), platform::ui::RouteSettings{.name = name})));
    settle();
  }
};

TEST_F(NotificationRoutesPathTest, AnAircraftTransitAlertClosesEverythingAndOpensTheTransit) {
  settle();
  ASSERT_NE(homePage(), nullptr);
  pushPlainPage("first");
  pushPlainPage("second");
  home::TimeSliderState::instance().setTimeSliderPosition(0.6);
  home::TimeSliderState::instance().setTimeScaleStep(3);

  home::HomePage* page = homePage();
  platform::runDetached(page->lifecycle().openPlanNotice("airplane_transit"));
  EXPECT_EQ(home::TimeSliderState::instance().sliderPosition(), 0);
  EXPECT_EQ(home::TimeSliderState::instance().scaleStep(), 0);
  settle();
  EXPECT_EQ(root->navigator().routes().size(), 1u) << "only the home page stays";

  platform::FrameScheduler::instance().pumpFrame();
  settle();
  // The ephemeris page took the request: its aerospace tab with the aircraft
  // transit tool open under its header.
  planning::EphemerisPage* ephemeris = nullptr;
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<planning::EphemerisPage*>(child)) ephemeris = found;
  }
  ASSERT_NE(ephemeris, nullptr);
  EXPECT_FALSE(planning::HomePanelRequests::instance().pending());
  EXPECT_EQ(ephemeris->model().currentTab().value(), 3);
  EXPECT_TRUE(planning::EphemerisSlots::instance().headerShown.value());
  snapshot("app_aircraft_transit_from_notification");
}

TEST_F(NotificationRoutesPathTest, AnyOtherNoticeOpensTheReminderListSheet) {
  settle();
  ASSERT_NE(homePage(), nullptr);
  platform::runDetached(homePage()->lifecycle().openPlanNotice("daily_digest"));
  for (int i = 0; i < 20 && reminderPanelIn(root) == nullptr; ++i) settle();
  auto* panel = reminderPanelIn(root);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(platform::ui::Navigator::of(panel)->currentRoute()->name(), "ReminderList");
  // 480 x 800 window: the sheet is the window less 64 each way, at most 760 x 720.
  EXPECT_EQ(root->navigator().currentRoute()->page()->sizeHint(), QSize(416, 720));
  for (int i = 0; i < 10; ++i) settle();
  snapshot("app_reminder_list_sheet");
}

}  // namespace
}  // namespace orvane::root
