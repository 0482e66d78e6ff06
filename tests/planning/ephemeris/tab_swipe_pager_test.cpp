/*
 * Sends mouse events to a button inside a five-page pager and checks which page it settles on,
 * what currentChanged reports and whether the button counts a click. A gesture goes from drag
 * through send to the button, never to the pager itself, so the pager has to notice the swipe
 * through its child. Time moves by hand: drag advances the animation clock between moves and then
 * settles it. The lambdas connected in SetUp fill clicked_ and reports_, which a test that repeats
 * gestures has to clear in between.
 */
#include "planning/ephemeris/ui/tab_swipe_pager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "platform/ui/manual_animation_clock.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;

// Five pages of 400 × 200, each a button filling it; the pager starts on page 2.
class TabSwipePagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pager_ = std::make_unique<TabSwipePager>();
    for (int i = 0; i < 5; ++i) {
      auto* page = new QWidget();
      auto* column = new QVBoxLayout(page);
      auto* button = new QPushButton(QString::number(i), page);
      // Lets the button reach y = 60, where the gestures begin. At its natural height it would sit
      // around the middle of the 200 high page, and a release outside it would be no click.
      button->setMinimumHeight(150);
      column->addWidget(button);
      QObject::connect(button, &QPushButton::clicked, [this, i] { clicked_.push_back(i); });
      buttons_.push_back(button);
      pager_->addWidget(page);
    }
    pager_->setCurrentIndex(2);
    pager_->resize(400, 200);
    pager_->show();
    // Connected after the jump to page 2, so reports_ starts empty.
    QObject::connect(pager_.get(), &QStackedWidget::currentChanged, [this](int index) { reports_.push_back(index); });
  }

  // `at` in the pager's coordinates, delivered to page 2's button.
  void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QPushButton* target = buttons_[2];
    // The button slides with its page; the pointer's place is fixed to the pager.
    const QPointF global = pager_->mapToGlobal(at);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }

  // A drag over page 2's button: `steps` moves of (dx, dy) each, `gap` apart.
  void drag(double dx, double dy, int steps, std::chrono::milliseconds gap) {
    QPointF at(200, 60);
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    for (int i = 0; i < steps; ++i) {
      // Time passes before the move, so dx over `gap` is the pointer's speed: 12 per 100 ms in the
      // first slow case, 10 per 16 ms in the flick.
      clock_.advance(gap);
      at += QPointF(dx, dy);
      send(QEvent::MouseMove, at, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    clock_.settle();
  }

  platform::ui::ManualAnimationClock clock_;
  std::unique_ptr<TabSwipePager> pager_;
  std::vector<QPushButton*> buttons_;
  std::vector<int> clicked_;
  std::vector<int> reports_;
};

TEST_F(TabSwipePagerTest, ASwipeSettlesOnTheNeighbourOrBackAndReportsOnce) {
  struct Case {
    const char* what;
    double dx, dy;
    int steps;
    std::chrono::milliseconds gap;
    int page;
  };
  // Travel against the page width of 400: 10 × 12 = 120 stays under the half of 200, 10 × 25 = 250
  // passes it, and the flick turns after just 4 × 10 = 40.
  const Case cases[] = {
      {"a slow drag under half a page snaps back", -12, 0, 10, 100ms, 2},
      {"a slow drag over half a page turns to the next", -25, 0, 10, 100ms, 3},
      {"a slow drag to the right turns back", 25, 0, 10, 100ms, 1},
      {"a quick flick turns after a short travel", -10, 0, 4, 16ms, 3},
      {"a vertical drag does not page", 1, 12, 10, 16ms, 2},
  };
  for (const Case& c : cases) {
    pager_->setCurrentIndex(2);
    // Cleared after the jump back to page 2, which is itself reported when the case before ended
    // elsewhere.
    reports_.clear();
    clicked_.clear();
    drag(c.dx, c.dy, c.steps, c.gap);
    EXPECT_EQ(pager_->currentIndex(), c.page) << c.what;
    EXPECT_FALSE(pager_->isMoving()) << c.what;
    EXPECT_EQ(reports_, c.page == 2 ? std::vector<int>{} : std::vector<int>{c.page}) << c.what;
    EXPECT_TRUE(clicked_.empty()) << c.what << ": a drag is no click";
    EXPECT_FALSE(buttons_[2]->isDown()) << c.what << ": the button under the swipe is let go";
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(pager_->widget(i)->isVisible(), i == c.page) << c.what << ": page " << i;
      EXPECT_EQ(pager_->widget(i)->geometry(), pager_->rect()) << c.what << ": page " << i;
    }
  }
}

TEST_F(TabSwipePagerTest, ATapStaysWithTheWidgetUnderIt) {
  send(QEvent::MouseButtonPress, {200, 60}, Qt::LeftButton);
  send(QEvent::MouseMove, {202, 61}, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {202, 61}, Qt::NoButton);
  EXPECT_EQ(clicked_, std::vector<int>{2});
  EXPECT_EQ(pager_->currentIndex(), 2);
}

TEST_F(TabSwipePagerTest, ASlideShowsBothPagesOnTheWayAndSettlesOnTheTarget) {
  pager_->animateTo(3);
  EXPECT_TRUE(pager_->isMoving());
  // Stops partway; the second advance, by the whole slide duration, then passes the end.
  clock_.advance(48ms);
  EXPECT_EQ(pager_->currentIndex(), 2) << "reported only once settled";
  EXPECT_GT(pager_->position(), 2.0);
  EXPECT_LT(pager_->position(), 3.0);
  EXPECT_TRUE(pager_->widget(3)->isVisible()) << "the coming page slides in";
  EXPECT_LT(pager_->widget(2)->x(), 0);
  clock_.advance(TabSwipePager::kSlideDuration);
  EXPECT_FALSE(pager_->isMoving());
  EXPECT_EQ(pager_->currentIndex(), 3);
  EXPECT_EQ(reports_, std::vector<int>{3});
  EXPECT_FALSE(pager_->widget(2)->isVisible());

  pager_->animateTo(3);
  EXPECT_FALSE(pager_->isMoving()) << "the shown page needs no slide";
  pager_->animateTo(7);
  EXPECT_FALSE(pager_->isMoving()) << "no such page";

  pager_->hide();
  pager_->animateTo(0);
  EXPECT_EQ(pager_->currentIndex(), 0) << "a hidden pager jumps";
  // The two refused calls add nothing here; the jump of the hidden pager is reported like a slide.
  EXPECT_EQ(reports_, (std::vector<int>{3, 0}));
}

}  // namespace
}  // namespace orvane::planning
