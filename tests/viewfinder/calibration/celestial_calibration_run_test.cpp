/*
 * Drives the calibration flow through real widgets: a request opens a picker, a click on a target
 * turns the difference between device attitude and target into offsets, and a target too far away
 * brings up a message instead. Attitude, sky and AR mode live in process-wide singletons, so the
 * fixture sets them before its tests and puts attitude and mode back afterwards. Time moves by a
 * manual clock, which has to be advanced before sheets and dialogs finish their transitions. The
 * last tests check the target icon, the target row and the figure-eight hint without the fixture.
 * Snapshots are saved for viewing and compared with nothing; a test fails just when saving does.
 */
#include "viewfinder/calibration/ui/celestial_calibration_run.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>
#include <vector>

#include "common/context/device_attitude.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/animation_preference.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/task_runner.h"
#include "viewfinder/calibration/ui/calibration_target_picker.h"
#include "viewfinder/calibration/ui/calibration_target_views.h"
#include "viewfinder/calibration/ui/calibration_targets.h"
#include "viewfinder/calibration/ui/compass_figure_eight_hint.h"
#include "viewfinder/calibration/ui/compass_interference_dialog.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::viewfinder {
namespace {

// The views here carry no meta-object of their own: found by type.
template <typename T>
std::vector<T*> findAll(const QWidget& window) {
  // Searches all descendants, hidden ones included, but not the window itself. Tests use the count
  // to prove that no second picker was built, even one not yet visible.
  std::vector<T*> found;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (auto* typed = dynamic_cast<T*>(widget)) found.push_back(typed);
  }
  return found;
}

// Returns the first match that is visible together with its ancestors, or null. A widget that is
// closing but still visible counts as shown, so tests settle before they expect null.
template <typename T>
T* findShown(const QWidget& window) {
  for (T* widget : findAll<T>(window)) {
    if (widget->isVisible()) return widget;
  }
  return nullptr;
}

// A window with a navigator, its page the context the dialogs open from, and
// a sky whose Sun stands at azimuth 100°, altitude 30° with the Moon down.
class CelestialCalibrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::LocalizationScope::provide(&window_, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window_.resize(420, 760);
    navigator_ = new platform::ui::Navigator(&window_);
    navigator_->resize(window_.size());
    page_ = new QWidget;
    navigator_->push(std::make_unique<platform::ui::PageRoute>(page_, platform::ui::RouteSettings{.name = "page"}));
    window_.show();
    // Lets the page's own transition end, so that what a test sees moving later comes from the
    // sheets it opens.
    clock_.settle();
    astro::sky::SkyBodyComputation sky;
    sky.numbers.sunAzimuth = 100;
    sky.numbers.sunAltitude = 30;
    sky.numbers.moonAltitude = -20;
    common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(), sky, false);
    OverlayPreferences::instance().arMode = true;
    common::DeviceAttitude::instance().setOffsets(0, 0);
  }
  void TearDown() override {
    // The singletons outlive the fixture, so AR mode, attitude and offsets left here would leak
    // into the next test. The sky is not reset, as SetUp applies its own each time.
    OverlayPreferences::instance().arMode = false;
    common::DeviceAttitude::instance().setAttitude(0, 0, 0);
    common::DeviceAttitude::instance().setOffsets(0, 0);
    // Deleted by hand while window_ still exists, which also takes it out of the window's
    // children, so the window does not delete it again. The settle after it flushes deletions that
    // were only posted.
    delete navigator_;
    settle();
  }
  // Four rounds, since one step may queue work for the next: a microtask can post an event, and a
  // finished transition can schedule a deletion. Together they move the clock on by 1.6 s.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      // Deferred deletions are sent by name because processEvents() does not carry them out when
      // called outside a running event loop, as here.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
      // The figure-eight hint runs for as long as it shows: time moves on by
      // more than a sheet's transition instead of waiting for every animation.
      clock_.advance(std::chrono::milliseconds(400));
    }
  }
  // Opening the picker is asynchronous, so the condition itself moves the clock by 100 ms per
  // check and then looks for a visible picker. Returns null after 20 s without one, which is why
  // callers assert on the result.
  CalibrationTargetPicker* waitForPicker() {
    CalibrationTargetPicker* picker = nullptr;
    orvane::testing::runLoopUntil(
        [&] {
          clock_.advance(std::chrono::milliseconds(100));
          picker = findShown<CalibrationTargetPicker>(window_);
          return picker != nullptr;
        },
        std::chrono::seconds(20));
    return picker;
  }
  // Null when the picker offers no Sun, as when it stands too low.
  CalibrationTargetButton* sunButton(CalibrationTargetPicker* picker) {
    for (CalibrationTargetButton* button : picker->buttons()) {
      if (button->target().kind == CalibrationTargetKind::sun) return button;
    }
    return nullptr;
  }

  platform::ui::ManualAnimationClock clock_;
  QWidget window_;
  platform::ui::Navigator* navigator_ = nullptr;
  QWidget* page_ = nullptr;
};

TEST_F(CelestialCalibrationTest, ApplyingReplacesTheOffsetsWithWrappedHeadingAndNotifies) {
  common::DeviceAttitude& attitude = common::DeviceAttitude::instance();
  attitude.setOffsets(40, 7);
  int notices = 0;
  const platform::ListenerHandle listening = attitude.addListener([&] { ++notices; });
  const CalibrationTarget target{.name = "Sun", .altitude = 12, .azimuth = 1, .kind = CalibrationTargetKind::sun};
  // Offsets are measured minus target: 359 - 1 = 358 wraps to -2 for the heading, and 10 - 12 = -2
  // for the pitch. The target is passed straight in, so no picker or distance check takes part.
  applyCelestialCalibration(target, {.azimuth = 359, .altitude = 10});
  EXPECT_DOUBLE_EQ(attitude.headingOffsetDeg(), -2) << "not 358, and not added to the 40 before";
  EXPECT_DOUBLE_EQ(attitude.pitchOffsetDeg(), -2);
  // Listeners are told from the microtask queue, so it is drained before counting. One notice
  // covers both offsets.
  platform::drainMicrotasks();
  EXPECT_EQ(notices, 1);
}

TEST_F(CelestialCalibrationTest, TheSunUnderTheCrosshairCalibratesAndASecondRequestWaits) {
  // The device looks 20° left of the Sun and 5° above it.
  common::DeviceAttitude::instance().setAttitude(80, 35, 0);
  // Detached because the run finishes only when a target is chosen or the sheet is dismissed, and
  // the test has to do that itself further down.
  platform::runDetached(startCelestialCalibration(page_));
  CalibrationTargetPicker* picker = waitForPicker();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(celestialCalibrationBusy());
  settle();
  EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/calibration_target_picker.png"));
  // While the picker is open another request does nothing.
  platform::runDetached(startCelestialCalibration(page_));
  settle();
  EXPECT_EQ(findAll<CalibrationTargetPicker>(window_).size(), 1);

  CalibrationTargetButton* sun = sunButton(picker);
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->target().name, "Sun");
  QTest::mouseClick(sun, Qt::LeftButton);
  // The click only starts the end of the run; the offsets can be read once the busy flag falls.
  // They come to 80 - 100 = -20 and 35 - 30 = 5. The true separation is about 18°, within reach.
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return !celestialCalibrationBusy(); }, std::chrono::seconds(10)));
  EXPECT_DOUBLE_EQ(common::DeviceAttitude::instance().headingOffsetDeg(), -20);
  EXPECT_DOUBLE_EQ(common::DeviceAttitude::instance().pitchOffsetDeg(), 5);
}

TEST_F(CelestialCalibrationTest, ExactlyThirtyFiveDegreesAwayIsAppliedAndFartherIsRefused) {
  struct Case {
    double heading;
    bool applied;
  };
  for (const Case& c : {Case{135, true}, Case{135.01, false}}) {
    // At altitude 0 the separation is the azimuth difference; the Sun stands at 100°, 0°.
    astro::sky::SkyBodyComputation sky;
    sky.numbers.sunAzimuth = 100;
    sky.numbers.sunAltitude = 0;
    sky.numbers.moonAltitude = -20;
    common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(), sky, false);
    // Offsets that are already set must not count in the measurement. Were the 3 added, the first
    // case would stand at 138, which is 38° away, and be refused; instead it is applied as 135 -
    // 100 = 35.
    common::DeviceAttitude::instance().setOffsets(3, 4);
    common::DeviceAttitude::instance().setAttitude(c.heading, 0, 0);
    platform::runDetached(startCelestialCalibration(page_));
    CalibrationTargetPicker* picker = waitForPicker();
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(sunButton(picker), Qt::LeftButton);
    ASSERT_TRUE(orvane::testing::runLoopUntil([] { return !celestialCalibrationBusy(); }, std::chrono::seconds(10)));
    // Gives the message time to open in the refused case, and the used picker time to go in the
    // other, so that the next round's search does not meet it.
    settle();
    if (c.applied) {
      EXPECT_DOUBLE_EQ(common::DeviceAttitude::instance().headingOffsetDeg(), 35);
      EXPECT_EQ(findShown<CompassDialogCard>(window_), nullptr);
    } else {
      EXPECT_DOUBLE_EQ(common::DeviceAttitude::instance().headingOffsetDeg(), 3) << "the offsets stay as they were";
      EXPECT_DOUBLE_EQ(common::DeviceAttitude::instance().pitchOffsetDeg(), 4);
      CompassDialogCard* message = findShown<CompassDialogCard>(window_);
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(message->objectName(), "calibrationMessageDialog");
      EXPECT_TRUE(message->findChild<QLabel*>("calibrationMessage")->text().startsWith("This object is too far"));
      settle();
      EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/calibration_too_far.png"));
      // Closed before the test ends so that no dialog is left open over the page.
      QTest::mouseClick(message->closeButton(), Qt::LeftButton);
      settle();
    }
  }
}

TEST_F(CelestialCalibrationTest, OutsideArModeOrWhenDismissedNothingChanges) {
  // Outside AR mode the request must end without ever becoming busy, so the flag is checked after
  // settling and not waited for.
  OverlayPreferences::instance().arMode = false;
  platform::runDetached(startCelestialCalibration(page_));
  settle();
  EXPECT_FALSE(celestialCalibrationBusy());
  EXPECT_EQ(findShown<CalibrationTargetPicker>(window_), nullptr);

  OverlayPreferences::instance().arMode = true;
  common::DeviceAttitude::instance().setOffsets(1, 2);
  platform::runDetached(startCelestialCalibration(page_));
  ASSERT_NE(waitForPicker(), nullptr);
  // Popping the route stands for a user's dismissal: the run ends without a target, the busy flag
  // falls, and the heading offset of 1 set above survives.
  navigator_->pop();
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return !celestialCalibrationBusy(); }, std::chrono::seconds(10)));
  EXPECT_DOUBLE_EQ(common::DeviceAttitude::instance().headingOffsetDeg(), 1);
}

TEST_F(CelestialCalibrationTest, WithNoTargetUpThePickerSaysSo) {
  astro::sky::SkyBodyComputation sky;
  sky.numbers.sunAltitude = -30;
  sky.numbers.moonAltitude = -30;
  common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(), sky, false);
  // Built directly, without a run or a route, so the busy flag plays no part. With Sun and Moon at
  // -30° no button is left and the label takes their place.
  CalibrationTargetPicker picker(page_, {}, nullptr);
  EXPECT_TRUE(picker.buttons().empty());
  ASSERT_NE(picker.findChild<QLabel*>("calibrationNoTargets"), nullptr);
  EXPECT_EQ(picker.findChild<QLabel*>("calibrationNoTargets")->text(),
            "No bright calibration targets are currently above the horizon.");
  picker.resize(380, picker.heightForWidth(380));
  EXPECT_TRUE(picker.grab().save(common::testing::snapshotDir() + "/calibration_picker_empty.png"));
}

TEST_F(CelestialCalibrationTest, TheInterferenceDialogOffersCalibrationOnlyInArMode) {
  for (const bool arMode : {false, true}) {
    // The deviation is shown in whole degrees, rounded to the nearest: 12.6 gives ±13 here, and
    // 24.4 gives ±24 in the next test.
    CompassInterferenceCard card(page_, compassDeviationDeg(12.6), arMode, nullptr);
    EXPECT_EQ(card.deviationMessage()->text(),
              "The direction (azimuth) may be off by about ±13°, likely due to magnetic interference nearby (metal, "
              "magnets, phone cases, speakers, cars, etc.). The altitude angle is not affected.");
    ASSERT_NE(card.figureEightHint(), nullptr);
    // Outside AR mode both accessors return null, so callers must check them before use.
    EXPECT_EQ(card.celestialMessage() != nullptr, arMode);
    EXPECT_EQ(card.calibrateButton() != nullptr, arMode);
    // heightForWidth() returns -1 for a widget whose height does not depend on its width; the size
    // hint then supplies the height.
    card.resize(380, card.heightForWidth(380) > 0 ? card.heightForWidth(380) : card.sizeHint().height());
    EXPECT_TRUE(card.grab().save(common::testing::snapshotDir() + "/compass_interference_" +
                                 (arMode ? "ar" : "compass") + ".png"));
  }
}

TEST_F(CelestialCalibrationTest, CalibrateClosesTheDialogAndOpensThePicker) {
  // Set before the dialog opens, since its text is built from this accuracy.
  common::DeviceAttitude::instance().setHeadingAccuracy(24.4);
  platform::runDetached(showCompassInterferenceDialog(page_));
  CompassInterferenceCard* card = nullptr;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    clock_.advance(std::chrono::milliseconds(100));
    card = findShown<CompassInterferenceCard>(window_);
    return card != nullptr;
  }));
  EXPECT_TRUE(card->deviationMessage()->text().contains("±24°"));
  settle();
  EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/compass_interference_sheet.png"));
  ASSERT_NE(card->calibrateButton(), nullptr);
  QTest::mouseClick(card->calibrateButton(), Qt::LeftButton);
  ASSERT_NE(waitForPicker(), nullptr);
  settle();
  // The dialog must be gone and not merely covered by the picker. The card pointer is not used
  // after the click, since closing may have deleted the card.
  EXPECT_EQ(findShown<CompassInterferenceCard>(window_), nullptr);
  EXPECT_EQ(findAll<CalibrationTargetPicker>(window_).size(), 1);
  navigator_->pop();
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return !celestialCalibrationBusy(); }, std::chrono::seconds(10)));
  // TearDown does not cover the heading accuracy, so it goes back to the unmeasured value here.
  common::DeviceAttitude::instance().setHeadingAccuracy(common::DeviceAttitude::kUnmeasuredHeadingAccuracyDeg);
}

// Only the glyph shrinks, from 21 to 13 for planets; the widget stays 24 by 24, so icons take the
// same room in a row whatever the kind.
TEST(CalibrationTargetIconTest, PlanetsAreSmallDotsAndTheOthersFullGlyphs) {
  struct Case {
    CalibrationTargetKind kind;
    int size;
    const char* icon;
  };
  for (const Case& c : {Case{CalibrationTargetKind::sun, 21, "wb_sunny"}, Case{CalibrationTargetKind::moon, 21, "brightness_2"},
                        Case{CalibrationTargetKind::planet, 13, "brightness_1"}, Case{CalibrationTargetKind::star, 21, "star"}}) {
    const CalibrationTargetIcon icon(c.kind, 0xFFFFFFFF);
    EXPECT_EQ(icon.glyphSize(), c.size);
    EXPECT_STREQ(icon.iconName(), c.icon);
    EXPECT_EQ(icon.size(), QSize(24, 24));
  }
}

TEST(CalibrationTargetRowTest, ALongNameTakesTwoLinesCutWithAnEllipsis) {
  CalibrationTargetButton button({.name = "A remarkably long name of a bright star that never ends at all"}, nullptr);
  button.resize(170, CalibrationTargetButton::kHeight);
  button.show();
  QApplication::processEvents();
  // The row breaks the text itself and stores the result in the label, so one newline means two
  // lines, and the cut shows as a trailing U+2026.
  const QString shown = button.row()->nameLabel()->text();
  EXPECT_EQ(shown.count('\n'), 1) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_EQ(button.height(), 48);
}

TEST(CompassFigureEightHintTest, ThePathAndThePhoneFollowTheEight) {
  // The first argument runs from 0 to 100 around the path. In a 168 by 92 box the centre is (84,
  // 46); a quarter of the way, x is at 84 + 65.52 = 149.52 and y is back at the centre line.
  EXPECT_NEAR(figureEightGuidePoint(0, 168, 92).x(), 84, 1e-9);
  EXPECT_NEAR(figureEightGuidePoint(25, 168, 92).x(), 84 + 0.39 * 168, 1e-9);
  EXPECT_NEAR(figureEightGuidePoint(25, 168, 92).y(), 46, 1e-9);
  EXPECT_NEAR(figureEightGuidePoint(100, 168, 92).x(), 84, 1e-9) << "the path closes";
  // At rest (t = 0.125, a = 45°) the phone sits on the right-hand loop.
  const QPointF rest = figureEightPhoneOffset(CompassFigureEightHint::kRestingValue);
  // With a = 45° x is 62 · sin 45°, about 43.8, and y is 31.
  EXPECT_NEAR(rest.x(), 62 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(rest.y(), 31, 1e-9);
  // The tilt is 0.18 at the crossing and reaches zero a quarter period later, at the outer end of
  // the loop.
  EXPECT_NEAR(figureEightPhoneTurn(0), 0.18, 1e-12);
  EXPECT_NEAR(figureEightPhoneTurn(0.25), 0, 1e-12);
}

TEST(CompassFigureEightHintTest, RunsOncePerPeriodAndRestsWhenThePlatformWantsNoAnimations) {
  // Declared outside both blocks, so it outlives the windows whose hints run on it.
  platform::ui::ManualAnimationClock clock;
  {
    QWidget window;
    auto* hint = new CompassFigureEightHint(&window);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(hint->running());
    clock.advance(std::chrono::milliseconds(900));
    EXPECT_NEAR(hint->animationValue(), 0.25, 0.01);
    // 900 ms of 3600 is 0.25; one whole period more would be 1.25, which has to wrap to the same
    // 0.25.
    clock.advance(std::chrono::milliseconds(3600));
    EXPECT_NEAR(hint->animationValue(), 0.25, 0.01) << "one eight per 3.6 s";
    EXPECT_EQ(hint->height(), 164);
  }
  // Set before the second hint is created, so that it never starts and stays at the resting value.
  // The flag is global and is therefore cleared again at the end.
  platform::ui::setPlatformDisablesAnimations(true);
  {
    QWidget window;
    auto* hint = new CompassFigureEightHint(&window);
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(hint->running());
    EXPECT_DOUBLE_EQ(hint->animationValue(), 0.125);
  }
  platform::ui::setPlatformDisablesAnimations(false);
}

}  // namespace
}  // namespace orvane::viewfinder
