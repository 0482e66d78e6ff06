/*
 * Starts the whole application and checks the date-time panel on its home page: where it sits,
 * which sections it builds for a given scale step and slider mode, and whether the sky positions
 * reach a pinned place. Both tests first get past the privacy gate, then change the process-wide
 * TimeSliderState and let the application settle before they look at widgets. Pin, scale step and
 * stored consent outlive a test, so the fixture's TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "common/context/planning_context.h"
#include "home/date_time/date_time_panel_sections.h"
#include "home/date_time/time_slider_state.h"
#include "home/date_time/ui/date_time_panel.h"
#include "home/shell/ui/home_side_split.h"
#include "home/tour/feature_anchor_registry.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"

namespace orvane::root {
namespace {

class DateTimePanelStartupTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 760}; }

  void TearDown() override {
    map::placeHomeMapPin(map::HomeMapPinKind::camera, std::nullopt);
    home::TimeSliderState::instance().setTimeScaleStep(4);
    // Without a stored consent the next started application begins from the same point as this
    // one, whatever order the tests run in.
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::AppStartTest::TearDown();
  }

  // Past the privacy terms to the home page.
  void acceptPrivacyTerms() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    ASSERT_NE(split, nullptr);
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    ASSERT_NE(gate, nullptr);
    // The gate has no consent screen when there is nothing to accept, and then the helper only
    // settles.
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
  }

  // Null both when no widget has this object name and when the one that has it is of another type,
  // so callers assert on it before use.
  home::DateTimePanel* panel() const {
    return dynamic_cast<home::DateTimePanel*>(view->findChild<QWidget*>(QStringLiteral("home.datetime")));
  }
};

TEST_F(DateTimePanelStartupTest, TheHomePageShowsThePanelAtItsFoot) {
  acceptPrivacyTerms();
  home::DateTimePanel* shown = panel();
  ASSERT_NE(shown, nullptr) << "the started application gives the home page its date-time panel";
  EXPECT_EQ(shown->parentWidget()->objectName(), QStringLiteral("homeDatePanelHost"));
  EXPECT_TRUE(shown->isVisibleTo(view.get()));
  const QWidget* host = shown->parentWidget();
  // QRect::bottom() is top + height - 1, so a host that ends flush with a pane 700 pixels high
  // reports 699, not 700.
  EXPECT_EQ(host->geometry().bottom(), host->parentWidget()->height() - 1) << "along the bottom of its pane";
  EXPECT_NE(home::featureAnchorContext("home.datetime.time_row"), nullptr);
  const home::DateTimePanelSections& sections = home::dateTimePanelSections();
  for (const double step : {4.0, 3.0, 2.0, 0.0}) {
    home::TimeSliderState::instance().setTimeScaleStep(step);
    settle();
    // The expected presence comes from the section registry itself: a time row must exist exactly
    // when start-up registered a builder for it, at each of the four steps.
    EXPECT_EQ(shown->timeRow() != nullptr, static_cast<bool>(sections.timeRow)) << step;
    snapshot(QStringLiteral("home_date_time_panel_%1").arg(step).toUtf8().constData());
  }
  EXPECT_GT(shown->height(), 0);
  // The calendar units show the calendar pages in the position section.
  home::TimeSliderState::instance().setSliderModeValue(home::SliderMode::day);
  settle();
  EXPECT_EQ(shown->positionSection() != nullptr, static_cast<bool>(sections.calendarPages));
  snapshot("home_date_time_panel_day_mode");
  // TearDown resets the scale step but not the mode, so the test puts the mode back itself.
  home::TimeSliderState::instance().setSliderModeValue(home::SliderMode::hour);
}

TEST_F(DateTimePanelStartupTest, TheOpenPanelShowsTheSkyOfThePlanningPlace) {
  acceptPrivacyTerms();
  // The planning place follows the active pin, else the map centre once the
  // map settles; a pin holds it where the test wants it.
  map::placeHomeMapPin(map::HomeMapPinKind::camera, common::GeoPoint{.latitude = 46.55, .longitude = 7.98},
                       {.resolveGroundElevation = false});
  home::TimeSliderState::instance().setTimeScaleStep(0);
  // Bound by reference, as the wait below has to see the values change in place.
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  // valid() alone could be met by positions for an earlier place. The latitude must equal the
  // pin's 46.55 exactly, which shows that the result belongs to the pin.
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] {
        settle();
        return positions.valid() && positions.latitude() == 46.55;
      },
      // The positions come from a worker, which a loaded machine can keep waiting.
      std::chrono::seconds(60)));
  settle();
  EXPECT_NE(positions.numbers().sunAzimuth, 0.0);
  snapshot("home_date_time_panel_place");
  home::TimeSliderState::instance().setSliderModeValue(home::SliderMode::day);
  orvane::testing::runLoopFor(std::chrono::milliseconds(500));
  settle();
  snapshot("home_date_time_panel_place_day_mode");
  home::TimeSliderState::instance().setSliderModeValue(home::SliderMode::hour);
}

}  // namespace
}  // namespace orvane::root
