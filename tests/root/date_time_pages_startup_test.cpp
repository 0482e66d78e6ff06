#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "home/date_time/time_slider_state.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/preferences.h"
#include "root/app_start_fixture.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"

namespace orvane::root {
namespace {

class DateTimePagesStartupTest : public testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 760}; }

  void TearDown() override {
    home::TimeSliderState::instance().setSliderModeValue(home::SliderMode::hour);
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    AppStartTest::TearDown();
  }
};

TEST_F(DateTimePagesStartupTest, TheCalendarModesShowTheCalendarPagesInThePanel) {
  settle();
  auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
  ASSERT_NE(split, nullptr);
  auto* gate = dynamic_cast<PrivacyGate*>(split->map());
  ASSERT_NE(gate, nullptr);
  if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  settle();
  home::TimeSliderState& slider = home::TimeSliderState::instance();
  slider.setTimeScaleStep(0);
  slider.setSliderModeValue(home::SliderMode::hour);
  settle();
  EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("datetime.calendar.pages")), nullptr);
  slider.setSliderModeValue(home::SliderMode::day);
  settle();
  const QWidget* pages = view->findChild<QWidget*>(QStringLiteral("datetime.calendar.pages"));
  ASSERT_NE(pages, nullptr) << "the day mode puts the calendar pages in the panel";
  EXPECT_NE(pages->findChild<QWidget*>(QStringLiteral("datetime.rise_set")), nullptr);
  snapshot("home_date_time_calendar_pages");
}

}  // namespace
}  // namespace orvane::root
