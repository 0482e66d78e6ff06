#include "common/widgets/controls/transient_label_icon_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "common/widgets/view_test_support.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::common::inline widgets {
namespace {

using std::chrono::milliseconds;

TEST(TransientLabelIconButtonTest, RepeatedTapsKeepTheLabelUpUntilTwoSecondsAfterTheLast) {
  platform::ui::ManualAnimationClock clock;
  QWidget window;
  window.resize(300, 200);
  int taps = 0;
  auto* button = new TransientLabelIconButton("layers", QStringLiteral("Layers"), [&] { ++taps; }, {}, &window);
  button->move(220, 80);
  window.show();
  QApplication::processEvents();
  EXPECT_FALSE(button->labelVisible());
  EXPECT_FALSE(button->labelBubble()->isVisible());
  for (int i = 0; i < 3; ++i) {
    QTest::mouseClick(button, Qt::LeftButton);
    clock.advance(milliseconds(1000));
    EXPECT_TRUE(button->labelVisible()) << "after tap " << i + 1;
  }
  EXPECT_EQ(taps, 3);
  EXPECT_DOUBLE_EQ(button->labelOpacity(), 1);
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/transient_label_icon_button.png"));
  // 1 s after the third tap the label still shows; at 2 s it starts to go.
  clock.advance(milliseconds(990));
  EXPECT_TRUE(button->labelVisible());
  clock.advance(milliseconds(20));
  EXPECT_FALSE(button->labelVisible());
  clock.advance(milliseconds(200));
  EXPECT_DOUBLE_EQ(button->labelOpacity(), 0);
  EXPECT_FALSE(button->labelBubble()->isVisible());
}

TEST(TransientLabelIconButtonTest, TheLabelStandsLeftOfTheControlAndTakesNoPointer) {
  platform::ui::ManualAnimationClock clock;
  QWidget window;
  window.resize(300, 200);
  auto* button = new TransientLabelIconButton("layers", QStringLiteral("Layers"), nullptr, {.size = 21}, &window);
  button->move(220, 80);
  window.show();
  QTest::mouseClick(button, Qt::LeftButton);
  clock.advance(milliseconds(200));
  EXPECT_EQ(button->size(), QSize(42, 42));
  const QWidget* bubble = button->labelBubble();
  EXPECT_EQ(bubble->geometry().right() + 1, 220 - TransientLabelIconButton::kLabelGap);
  EXPECT_NEAR(bubble->geometry().center().y(), button->geometry().center().y(), 1);
  EXPECT_GE(bubble->height(), 28);
  EXPECT_TRUE(bubble->testAttribute(Qt::WA_TransparentForMouseEvents));

  TransientLabelIconButton pill("layers", QStringLiteral("Layers"), nullptr, {.size = 20, .pill = true}, &window);
  EXPECT_EQ(pill.size(), QSize(40, 20));
  // Turned a quarter, the bubble stands upright for a device held sideways.
  TransientLabelIconButton turned("layers", QStringLiteral("Layers"), nullptr, {.quarterTurns = 1}, &window);
  EXPECT_GT(turned.labelBubble()->height(), turned.labelBubble()->width());
}

TEST(TransientLabelIconButtonTest, AControlRemovedWhileItsLabelShowsLeavesNoTimerBehind) {
  platform::ui::ManualAnimationClock clock;
  QWidget window;
  auto* button = new TransientLabelIconButton("layers", QStringLiteral("Layers"), nullptr, {}, &window);
  window.show();
  QTest::mouseClick(button, Qt::LeftButton);
  delete button;
  clock.advance(milliseconds(2500));  // the hide would run here
  SUCCEED();
}

}  // namespace
}  // namespace orvane::common::widgets
