// The icon pill button: taps run its action, a pill without one ignores taps,
// and hover highlights it over 140 ms only while it has an action.
#include "common/widgets/controls/icon_pill_button.h"

#include <QEnterEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/manual_animation_clock.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;

void hover(QWidget& button) {
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&button, &enter);
}

TEST(IconPillButton, TapRunsTheActionAndHoverHighlightsOver140Ms) {
  platform::ui::ManualAnimationClock clock;
  int taps = 0;
  IconPillButton button({.icon = "radar", .label = "Check", .action = [&taps] { ++taps; }});
  button.resize(button.sizeHint());
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  hover(button);
  clock.advance(70ms);
  EXPECT_GT(button.hoverValue(), 0.0);
  EXPECT_LT(button.hoverValue(), 1.0);
  clock.advance(70ms);
  EXPECT_DOUBLE_EQ(button.hoverValue(), 1.0);
  EXPECT_GT(button.sizeHint().width(), 17 + 24);  // icon, padding and label
}

TEST(IconPillButton, WithoutAnActionItIgnoresTapsAndHover) {
  platform::ui::ManualAnimationClock clock;
  IconPillButton button({.icon = "edit", .label = "Edit"});
  button.resize(button.sizeHint());
  button.show();
  EXPECT_FALSE(button.hasAction());
  EXPECT_FALSE(button.isEnabled());
  hover(button);
  clock.advance(200ms);
  EXPECT_EQ(button.hoverValue(), 0.0);
  int taps = 0;
  button.setAction([&taps] { ++taps; });
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace orvane::common
