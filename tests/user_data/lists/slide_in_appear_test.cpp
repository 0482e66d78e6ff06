#include "user_data/lists/ui/slide_in_appear.h"

#include <QGraphicsOpacityEffect>
#include <gtest/gtest.h>

#include "platform/ui/manual_animation_clock.h"

namespace orvane::user_data {
namespace {

// The child's opacity as its effect applies it: fully drawn once the effect is off.
double opacityOf(const QWidget* child) {
  const auto* fade = qobject_cast<const QGraphicsOpacityEffect*>(child->graphicsEffect());
  return fade == nullptr || !fade->isEnabled() ? 1.0 : fade->opacity();
}

TEST(SlideInAppearTest, TheChildFadesAndSlidesInOnceAndStaysInPlace) {
  platform::ui::ManualAnimationClock clock;
  auto* child = new QWidget;
  SlideInAppear appear(child);
  appear.show();
  appear.resize(400, 300);
  EXPECT_EQ(child->geometry(), QRect(48, 0, 400, 300)) << "12 % of the width to the right at the start";
  EXPECT_DOUBLE_EQ(opacityOf(child), 0.0);

  clock.advance(std::chrono::milliseconds(110));
  // Half the time is well past half the way with the ease-out.
  EXPECT_GT(appear.progress(), 0.6);
  EXPECT_LT(appear.progress(), 1.0);
  EXPECT_GT(child->x(), 0);
  EXPECT_LT(child->x(), 48 / 2);

  clock.advance(std::chrono::milliseconds(120));
  EXPECT_DOUBLE_EQ(appear.progress(), 1.0);
  EXPECT_EQ(child->geometry(), QRect(0, 0, 400, 300));
  EXPECT_DOUBLE_EQ(opacityOf(child), 1.0);
  EXPECT_FALSE(clock.hasTickers()) << "the run ends; nothing keeps ticking";

  // A later resize keeps the child filling the view, in place.
  appear.resize(500, 200);
  EXPECT_EQ(child->geometry(), QRect(0, 0, 500, 200));
}

}  // namespace
}  // namespace orvane::user_data
