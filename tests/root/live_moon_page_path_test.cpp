// The live Moon page as the user reaches it: the feature "cards.sun_moon.moon"
// (found in the feature index) opens the Sun and Moon tools at the Moon card,
// whose page shows the disc with its landmarks, the time-lapse and the
// landmark filter.
#include <gtest/gtest.h>

#include <QTest>

#include "common/context/animation_span.h"
#include "home/date_time/time_slider_state.h"
#include "home/locator/feature_target.h"
#include "home/shell/home_page_slot.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"
#include "planning/live_moon/ui/live_moon_animation_bar.h"
#include "planning/live_moon/ui/live_moon_atlas_view.h"
#include "planning/live_moon/ui/live_moon_page.h"
#include "planning/live_moon/ui/live_moon_upcoming.h"
#include "planning/live_moon/ui/lunar_landmark_filter.h"
#include "common/widgets/cards/card_controls.h"
#include "platform/core/preferences.h"
#include "home/shell/ui/home_side_split.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"

namespace orvane::root {
namespace {

class LiveMoonPagePathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {520, 1500}; }
  // The ephemeris tool is closed first, while the view can still be searched. Slider step, consent
  // and animation span are process-wide and are set to fixed values for the next test before the
  // base class ends the application.
  void TearDown() override {
    if (auto* ephemeris = view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris"))) {
      ephemeris->model().closeTool();
    }
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    common::animationSpan().setValue(base::Duration::hours(24));
    orvane::testing::AppStartTest::TearDown();
  }
  // A failed ASSERT leaves only this helper and not the test, so the test checks for the home page
  // itself afterwards.
  void acceptPrivacyTerms() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    ASSERT_NE(split, nullptr);
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    ASSERT_NE(gate, nullptr);
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
  }
  // Unlike findChild(), this skips hidden widgets, so a page that is built but not yet shown does
  // not count. Gives null when none is visible.
  template <typename T>
  T* findShown() const {
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(widget); found && found->isVisible()) return found;
    }
    return nullptr;
  }
  // Moves the test clock by 16 ms and drains the microtasks before each check, so timed work
  // advances in small steps: ten checks make 160 ms. Gives false if the condition is not met
  // before runLoopUntil() gives up.
  bool settleUntil(const std::function<bool()>& done) {
    return orvane::testing::runLoopUntil([&] {
      clock.advance(std::chrono::milliseconds(16));
      platform::drainMicrotasks();
      return done();
    });
  }
};

TEST_F(LiveMoonPagePathTest, TheLiveMoonCardOpensThePageWithItsDiscTimelapseAndFilter) {
  acceptPrivacyTerms();
  ASSERT_NE(home::currentHomePage(), nullptr);
  // The id is resolved from the home page, and a false result means the target could not be
  // opened, so waiting for the page would be pointless.
  ASSERT_TRUE(home::openFeatureTarget(home::currentHomePage(), "cards.sun_moon.moon"));
  ASSERT_TRUE(settleUntil([&] { return findShown<planning::LiveMoonPage>() != nullptr; }));
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.live_moon")), nullptr)
      << "the Sun and Moon tools show the Moon card";
  planning::LiveMoonPage* page = findShown<planning::LiveMoonPage>();
  settle();
  // The disc and the status bar are checked only once there is a live snapshot to draw from.
  ASSERT_NE(page->state().liveSnapshot(), std::nullopt);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("liveMoonAtlasDisk")), nullptr);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("liveMoonStatusBar")), nullptr);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("liveMoonAttribution")), nullptr);
  snapshot("live_moon_page");

  QTest::mouseClick(page->animationBar()->playPauseButton(), Qt::LeftButton);
  // Playing alone is not enough: the stop button is clicked later and must be visible by then.
  ASSERT_TRUE(settleUntil([&] { return page->state().playing() && page->atlas()->stopButton()->isVisible(); }));
  // The second click on the same button pauses. Pausing keeps the loaded frames, so all 72 are
  // still there, whereas the stop button below empties them.
  QTest::mouseClick(page->animationBar()->playPauseButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(page->state().frames().size(), 72u);
  snapshot("live_moon_page_timelapse");
  QTest::mouseClick(page->atlas()->stopButton(), Qt::LeftButton);
  settle();
  EXPECT_TRUE(page->state().frames().empty());

  for (const char* kind : {"crater", "mare", "mountain"}) {
    // The chip's object name is the prefix plus the kind, for example
    // "liveMoonLandmarkKind-crater".
    auto* chip = page->findChild<planning::LandmarkKindChip*>(QStringLiteral("liveMoonLandmarkKind-") + kind);
    ASSERT_NE(chip, nullptr) << kind;
    QTest::mouseClick(chip, Qt::LeftButton);
    settle();
  }
  // With the three kinds clicked off the atlas has no landmark layer at all, which shows as null
  // and not as an empty layer.
  EXPECT_EQ(page->atlas()->landmarkLayer(), nullptr);
  snapshot("live_moon_page_no_landmarks");

  // The next eclipse leads to the ephemeris page's eclipses.
  auto* eclipse = page->findChild<planning::UpcomingEventTile*>(QStringLiteral("liveMoonNextEclipse"));
  ASSERT_NE(eclipse, nullptr);
  // A tile that cannot be tapped would swallow the click, and the failure would only show as a
  // timeout further down.
  ASSERT_TRUE(eclipse->tappable());
  // Moved away from zero on purpose, so that the reset to 0 after the click can be seen.
  home::TimeSliderState::instance().setTimeScaleStep(3);
  QTest::mouseClick(eclipse, Qt::LeftButton);
  // Read with no settle in between: the reset happens within the click itself, before the
  // ephemeris page opens.
  EXPECT_EQ(home::TimeSliderState::instance().scaleStep(), 0.0) << "the date-time panel's slider is reset first";
  // The page being visible does not yet mean its eclipse section is open, so both are awaited.
  ASSERT_TRUE(settleUntil([&] {
    auto* ephemeris = view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris"));
    return ephemeris && ephemeris->isVisible() &&
           planning::EclipseOverlayInputs::instance().ephemerisEclipseSectionOpen.value();
  })) << "the ephemeris page opens its eclipse tool";
  EXPECT_EQ(root->navigator().currentRoute()->name(), "root.home") << "the routes above the home page are closed";
  snapshot("live_moon_eclipse_in_ephemeris");
}

}  // namespace
}  // namespace orvane::root
