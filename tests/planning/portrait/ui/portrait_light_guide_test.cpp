/*
 * Drives the portrait light guide widget with a Sun and a clock that the tests move by hand, and
 * checks its phase text, its scene pager and its looping diagrams. A test that needs a moving Sun
 * installs one with `followSun` and then calls `open`; without it the guide falls back on its own
 * default position. A Sun move takes two steps, writing `sun` and then changing `sunMoves`, after
 * which the event loop has to run before the labels are read. The diagrams and dots depend on the
 * fixture's clock, so their values are exact for a given amount of advanced time.
 */
#include "planning/portrait/ui/portrait_light_guide.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <chrono>
#include <cmath>

#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/portrait/sun_position_slot.h"
#include "planning/portrait/ui/page_dots.h"
#include "planning/portrait/ui/portrait_birds_eye_diagram.h"
#include "planning/portrait/ui/portrait_framing_diagram.h"
#include "planning/portrait/ui/portrait_loop.h"
#include "planning/portrait/ui/portrait_scene_page.h"
#include "planning/portrait/ui/portrait_scene_pager.h"
#include "platform/core/value_notifier.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;

class PortraitLightGuideTest : public common::testing::ViewTest {
 protected:
  // The guide is deleted first, while the notifier it may listen to still exists. The slot
  // outlives each test and its lambdas capture this fixture, so it must be emptied before the
  // fixture is gone. Deleting a null guide is harmless if `open` never ran.
  void TearDown() override {
    delete guide;
    sunPositionSlot() = {};
    ViewTest::TearDown();
  }
  // Installs a Sun that the test moves.
  void followSun(double azimuth, double altitude) {
    sun = {azimuth, altitude};
    // `read` returns whatever `sun` holds at the moment of the call, so writing `sun` alone
    // announces nothing; a listener hears of it through `sunMoves`.
    sunPositionSlot() = SunPositionReader{
        .read = [this] { return sun; },
        .listen = [this](std::function<void()> onChange) { return sunMoves.addListener(std::move(onChange)); }};
  }
  void open() {
    guide = new PortraitLightGuide(home);
    guide->resize(390, 600);
    guide->show();
    QCoreApplication::processEvents();
  }
  // Gives an empty string both for a missing label and for a hidden one, so callers can test "not
  // shown" with `isEmpty`.
  QString labelText(const char* name) const {
    const auto* label = guide->findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr && label->isVisibleTo(guide) ? label->text() : QString();
  }
  PortraitScenePage* page(int index) const { return dynamic_cast<PortraitScenePage*>(guide->pager()->widget(index)); }
  // Negative `dx` drags leftwards, to the next page. The drag is centred on the pager: -200
  // presses 100 px right of the centre and releases 100 px left of it.
  void swipe(int dx) {
    QWidget* pager = guide->pager();
    const QPoint from = pager->rect().center() - QPoint(dx / 2, 0);
    QTest::mousePress(pager, Qt::LeftButton, {}, from);
    QTest::mouseRelease(pager, Qt::LeftButton, {}, from + QPoint(dx, 0));
  }

  SunSkyPosition sun;
  // The number itself carries no meaning; each move adds one so that the value differs from the
  // last.
  platform::ValueNotifier<int> sunMoves{0};
  PortraitLightGuide* guide = nullptr;
};

TEST_F(PortraitLightGuideTest, WithoutTheSunSlotTheSunIsSouthAtFortyFiveDegrees) {
  open();
  EXPECT_EQ(labelText("phaseLabel"), "正午日照");
  EXPECT_EQ(labelText("sunPosition"), "太阳 南 · 仰角 45.0°");
  ASSERT_EQ(guide->pager()->count(), 21);
  EXPECT_EQ(guide->pager()->height(), 300);
  EXPECT_EQ(guide->dots()->count(), 21);
  EXPECT_EQ(guide->dots()->current(), 0);
  EXPECT_EQ(page(0)->findChild<QLabel*>("sceneTitle")->text(), "逆光轮廓");
  EXPECT_EQ(page(20)->findChild<QLabel*>("sceneTitle")->text(), "手持纪录");
  EXPECT_EQ(page(0)->birdsEye()->height(), 168);
  EXPECT_EQ(page(0)->framing()->height(), 168);
  // At 1.2 s both diagrams are still partway through their easing, so the snapshot shows them in
  // motion.
  clock.advance(1200ms);
  EXPECT_TRUE(guide->grab().save(common::testing::snapshotDir() + "/portrait_light_guide_midday.png"));
}

TEST_F(PortraitLightGuideTest, EachPhaseBoundaryShowsThePhaseAboveItAndNightHasNoPosition) {
  struct Case {
    double altitude;
    const char* label;
    bool positionShown;
  };
  // Pairs on either side of -6, 0, 8, 20 and 50 degrees show that each limit belongs to the phase
  // above it: 7.9999 is still the golden hour, 8.0 is already low sunlight.
  const Case cases[] = {
      {-6.0001, "太阳已落山", false}, {-6.0, "蓝调时分", true},   {-0.0001, "蓝调时分", true},
      {0.0, "黄金时刻", true},        {7.9999, "黄金时刻", true}, {8.0, "低角度阳光", true},
      {19.9999, "低角度阳光", true},  {20.0, "正午日照", true},   {49.9999, "正午日照", true},
      {50.0, "强烈顶光", true},
  };
  followSun(300, -20);
  open();
  for (const Case& c : cases) {
    sun = {300, c.altitude};
    sunMoves.setValue(sunMoves.value() + 1);
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return labelText("phaseLabel") == c.label; })) << c.altitude;
    EXPECT_EQ(!labelText("sunPosition").isEmpty(), c.positionShown) << c.altitude;
  }
  sun = {300, -12};
  sunMoves.setValue(sunMoves.value() + 1);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return labelText("phaseLabel") == "太阳已落山"; }));
  EXPECT_TRUE(guide->grab().save(common::testing::snapshotDir() + "/portrait_light_guide_night.png"));
}

TEST_F(PortraitLightGuideTest, SwipesTurnThePagesWithinTheirEndsAndTheSunKeepsThePage) {
  followSun(95, 5);
  open();
  swipe(-200);
  EXPECT_EQ(guide->pageIndex(), 1);
  EXPECT_EQ(guide->pager()->currentIndex(), 1);
  EXPECT_EQ(guide->dots()->current(), 1);
  swipe(-20);
  EXPECT_EQ(guide->pageIndex(), 1) << "a short drag is no swipe";
  swipe(200);
  swipe(200);
  EXPECT_EQ(guide->pageIndex(), 0) << "no page before the first";
  // Twenty swipes reach the last page from page 0; the other five must change nothing.
  for (int i = 0; i < 25; ++i) swipe(-200);
  EXPECT_EQ(guide->pageIndex(), 20) << "none after the last";

  // Going from 5 to 30 degrees crosses two phase limits, so the guide really has to update while
  // the page stays put.
  sun = {95, 30};
  sunMoves.setValue(sunMoves.value() + 1);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return labelText("phaseLabel") == "正午日照"; }));
  EXPECT_EQ(guide->pager()->currentIndex(), 20);
  EXPECT_EQ(guide->dots()->current(), 20);
  clock.advance(300ms);
  EXPECT_EQ(guide->dots()->dotWidth(20), 18);
  EXPECT_EQ(guide->dots()->dotWidth(0), 5);
  EXPECT_TRUE(guide->grab().save(common::testing::snapshotDir() + "/portrait_light_guide_last_page.png"));
}

TEST_F(PortraitLightGuideTest, TheDiagramsLoopEaseInTheirFirstSixtyFivePercentAndHold) {
  open();
  const PortraitBirdsEyeDiagram* birdsEye = page(0)->birdsEye();
  const PortraitFramingDiagram* framing = page(0)->framing();
  EXPECT_DOUBLE_EQ(birdsEye->progress(), 0);
  // References: the cubic (0.42, 0, 0.58, 1) solved by bisection outside the code.
  clock.advance(500ms);
  // 0.5 s of a 3.0 s loop is 0.1667; divided by the easing share of 0.65 that is 0.2564, which the
  // cubic maps to 0.136040.
  EXPECT_NEAR(birdsEye->progress(), 0.136040, 1e-4);
  clock.advance(500ms);
  EXPECT_NEAR(framing->progress(), 0.466875, 1e-4);  // 1.0 s of 3.2 s
  clock.advance(500ms);
  EXPECT_NEAR(birdsEye->progress(), 0.890406, 1e-4);  // 1.5 s of 3.0 s
  // The easing ends at 1.95 s in the 3.0 s loop and at 2.08 s in the 3.2 s one, so 2.1 s is just
  // past both and still short of either restart.
  clock.advance(600ms);                               // 2.1 s: past 65 % of both loops
  EXPECT_DOUBLE_EQ(birdsEye->progress(), 1);
  EXPECT_DOUBLE_EQ(framing->progress(), 1);
  clock.advance(1000ms);  // 3.1 s: the bird's-eye loop began again, the framing one holds
  EXPECT_LT(birdsEye->progress(), 0.01);
  EXPECT_DOUBLE_EQ(framing->progress(), 1);
  clock.advance(400ms);  // 3.5 s: 0.5 s and 0.3 s into the second loops
  EXPECT_NEAR(birdsEye->progress(), 0.136040, 1e-4);
  EXPECT_NEAR(framing->progress(), 0.041715, 1e-4);
}

}  // namespace
}  // namespace orvane::planning
