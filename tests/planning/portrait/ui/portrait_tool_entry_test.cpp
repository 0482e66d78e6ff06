#include <gtest/gtest.h>

#include <QLabel>
#include <chrono>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/geo/geo_point.h"
#include "planning/exposure/ui/exposure_tool_page_fixture.h"
#include "planning/portrait/sun_position_slot.h"
#include "planning/portrait/ui/portrait_light_guide.h"
#include "planning/portrait/ui/portrait_scene_pager.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;

class PortraitToolEntryTest : public testing::ExposureToolPageTest {
 protected:
  void TearDown() override {
    sunPositionSlot() = {};
    ExposureToolPageTest::TearDown();
  }
};

// The guide's diagrams loop for as long as it is shown, so the clock is moved
// by hand rather than settled.
TEST_F(PortraitToolEntryTest, TheToolEntryOpensTheGuideOnThePlanningSun) {
  ASSERT_TRUE(sunPositionSlot().read) << "start-up fills the Sun's reader";
  const auto& numbers = common::PlanningContext::instance().skyBodyPositions().numbers();
  const SunSkyPosition sun = sunPositionSlot().read();
  EXPECT_EQ(sun.azimuth, numbers.sunAzimuth);
  EXPECT_EQ(sun.altitude, numbers.sunAltitude);

  platform::runDetached(navigator->pushNamed(home::kToolCardRoute, {{"id", "portrait_light"}}));
  PortraitLightGuide* guide = nullptr;
  for (int i = 0; i < 50 && guide == nullptr; ++i) {
    clock.advance(100ms);
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    const platform::ui::Route* shown = navigator->currentRoute();
    auto* page = shown != nullptr ? dynamic_cast<home::ToolCardPage*>(shown->page()) : nullptr;
    if (page != nullptr) guide = dynamic_cast<PortraitLightGuide*>(page->body());
  }
  ASSERT_NE(guide, nullptr);
  for (int i = 0; i < 10 && guide->pager() == nullptr; ++i) {
    clock.advance(100ms);
    QCoreApplication::processEvents();
  }
  ASSERT_NE(guide->pager(), nullptr);
  EXPECT_EQ(guide->pager()->count(), 21);
  const auto phaseText = [&] {
    const auto* label = guide->findChild<QLabel*>(QStringLiteral("phaseLabel"));
    return label != nullptr && label->isVisibleTo(guide) ? label->text() : QString();
  };

  // Greenwich, by published times and positions: the Sun culminates at
  // 90 - 51.48 + 23.44 = 61.96 degrees at the June solstice and 15.08 at the
  // December one; on 21 December 2024 it sets at 15:53 UTC and civil dusk ends
  // at 16:35 UTC.
  struct Case {
    std::int64_t utcMs;
    const char* phase;
  };
  const Case cases[] = {
      {1718971200000, "强烈顶光"},    // 2024-06-21 12:00
      {1734782400000, "低角度阳光"},  // 2024-12-21 12:00
      {1734794700000, "黄金时刻"},    // 15:25, about 3.5 degrees up
      {1734797400000, "蓝调时分"},    // 16:10, between sunset and civil dusk
      {1734802200000, "太阳已落山"},  // 17:30, past nautical dusk
  };
  common::context::setPlanningLocation(common::GeoPoint{.latitude = 51.4779, .longitude = 0.0});
  for (const Case& c : cases) {
    common::context::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(c.utcMs, true), false);
    bool shown = false;
    for (int i = 0; i < 400 && !shown; ++i) {
      clock.advance(20ms);
      platform::drainMicrotasks();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      shown = phaseText() == QString::fromUtf8(c.phase);
    }
    EXPECT_TRUE(shown) << c.utcMs << " shows " << phaseText().toStdString() << " at altitude "
                       << common::PlanningContext::instance().skyBodyPositions().numbers().sunAltitude;
  }
}

}  // namespace
}  // namespace orvane::planning
