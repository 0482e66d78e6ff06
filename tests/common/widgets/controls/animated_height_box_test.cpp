/*
 * Puts a height-animating box through content changes under a clock that is advanced by hand, so
 * its height can be read at the start, midway and at the end of a move without real waiting. Each
 * step replaces the content, advances the clock in two parts, and then lets the old content be
 * deleted.
 */
#include "common/widgets/controls/animated_height_box.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/ui/manual_animation_clock.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;

// A content view that asks for `height` pixels.
QWidget* contentOf(int height) {
  // Equal minimum and maximum fix the height but leave the width free to follow the box.
  auto* content = new QWidget;
  content->setMinimumHeight(height);
  content->setMaximumHeight(height);
  return content;
}

TEST(AnimatedHeightBox, MovesBetweenTheContentsHeightsAnchoredAtTheTop) {
  platform::ui::ManualAnimationClock clock;
  QWidget host;
  auto* column = new QVBoxLayout(&host);
  auto* box = new AnimatedHeightBox(&host);
  column->addWidget(box);
  host.resize(300, 400);
  host.show();

  box->setContent(contentOf(120));
  EXPECT_EQ(box->height(), 120) << "the first content shows at once";

  struct Step {
    int to;
    int halfwayAbove;
    int halfwayBelow;
  };
  int from = 120;
  // The bounds are the two ends of each move: 120 to 40 must be strictly between 40 and 120
  // midway, and 40 to 200 strictly between 40 and 200.
  for (const Step& step : {Step{40, 40, 120}, Step{200, 40, 200}}) {
    // A QPointer turns null when its widget is destroyed, so the deletion can be checked without
    // touching freed memory.
    QPointer<QWidget> old = box->content();
    QWidget* next = contentOf(step.to);
    box->setContent(next);
    EXPECT_EQ(box->height(), from) << "the move starts where the box stood";
    EXPECT_EQ(box->targetHeight(), step.to);
    EXPECT_EQ(next->geometry(), QRect(0, 0, box->width(), step.to)) << "the content keeps its height, top-anchored";
    clock.advance(90ms);
    EXPECT_GT(box->height(), step.halfwayAbove);
    EXPECT_LT(box->height(), step.halfwayBelow);
    clock.advance(100ms);
    EXPECT_EQ(box->height(), step.to);
    EXPECT_FALSE(box->isAnimating());
    // No event loop runs here, so deferred deletions have to be delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull()) << "the replaced content is deleted";
    from = step.to;
  }

  // A content that grows by itself is followed too.
  box->content()->setMinimumHeight(260);
  box->content()->setMaximumHeight(260);
  QCoreApplication::sendPostedEvents(box, QEvent::LayoutRequest);
  clock.advance(200ms);
  EXPECT_EQ(box->height(), 260);
}

}  // namespace
}  // namespace orvane::common
