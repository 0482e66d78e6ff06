/*
 * Exercises rows that slide left to uncover action buttons, and the group that keeps one of them
 * open. The fixture feeds mouse events straight to a row's content and moves time by hand, so a
 * drag, its release and the slide that follows can be inspected step by step. Position is checked
 * in two forms, as a fraction from 0 (closed) to 1 (open) and as the content's x offset. Tests
 * settle the clock before asserting an end state and skip that where they want to see a slide in
 * progress.
 */
#include "common/widgets/controls/swipe_action.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

#include "common/widgets/controls/swipe_action_group.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;

std::vector<SwipeAction> twoActions() {
  return {SwipeAction{"Rename", "edit", [] {}}, SwipeAction{"Delete", "delete", [] {}, true}};
}

class SwipeActionRowTest : public ::testing::Test {
 protected:
  // Each row is a child of the page and is laid over the earlier ones at the same place. That is
  // harmless here because events are sent to a given row's content instead of being found by
  // screen position.
  SwipeActionRow* makeRow(std::vector<SwipeAction> actions = twoActions()) {
    auto* row = new SwipeActionRow(new QLabel("row"), std::move(actions), &page_);
    row->resize(400, 60);
    page_.resize(400, 60);
    page_.show();
    row->show();
    return row;
  }

  // A slow leftward drag of `distance` px on the row's content, then release.
  void drag(SwipeActionRow* row, double distance) {
    startDrag(row, distance);
    // Another move at the same spot, after the pause at the end of startDrag, tells the row that
    // the pointer has come to rest. The release is then judged by distance rather than as a fling.
    send(row, QEvent::MouseMove, Qt::LeftButton);
    send(row, QEvent::MouseButtonRelease, Qt::NoButton);
  }

  // Presses and moves `distance` px to the left slowly; the pointer stays down.
  void startDrag(SwipeActionRow* row, double distance) {
    at_ = QPointF(300, 30);
    send(row, QEvent::MouseButtonPress, Qt::LeftButton);
    // The distance is covered in ten equal steps of 16 ms. A drag of 100 px moves 10 px a step,
    // from x = 300 to x = 200.
    for (int i = 0; i < 10; ++i) {
      clock_.advance(16ms);
      at_ += QPointF(-distance / 10, 0);
      send(row, QEvent::MouseMove, Qt::LeftButton);
    }
    clock_.advance(200ms);
  }

  // The pointer position is kept in row coordinates, but the event goes to the content, which
  // slides along with the drag. Mapping through global coordinates on each call gives the content
  // its correct local position; reusing a fixed local point would make the drag feed back on
  // itself.
  void send(SwipeActionRow* row, QEvent::Type type, Qt::MouseButtons buttons) {
    QWidget* target = row->content();
    const QPointF global = row->mapToGlobal(at_);
    // Follows Qt's convention: a move carries no causing button, while `buttons` holds the ones
    // still down, so a release passes NoButton there.
    QMouseEvent event(type, target->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }

  // Declared before the page so that it is destroyed after the page and the rows in it, whose
  // animations use it.
  platform::ui::ManualAnimationClock clock_;
  QWidget page_;
  // Pointer position in row coordinates, carried over from startDrag to the later move or release.
  QPointF at_;
};

TEST_F(SwipeActionRowTest, AReleasedDragSlidesOpenOverTheSlideTime) {
  SwipeActionRow* row = makeRow();
  drag(row, 100);  // past half of the two buttons
  // Releasing starts the slide without jumping to the end; time has not advanced since, so the
  // position is still short of 1.
  EXPECT_TRUE(row->isSliding());
  EXPECT_LT(row->slidePosition(), 1.0);
  clock_.advance(180ms);
  clock_.settle();
  EXPECT_FALSE(row->isSliding());
  EXPECT_DOUBLE_EQ(row->slidePosition(), 1.0);
  EXPECT_EQ(row->content()->x(), -row->actionsWidth());
}

TEST_F(SwipeActionRowTest, SelectionModeOrNoActionsClosesAtOnceWithoutSliding) {
  struct Case {
    const char* name;
    bool emptyActions;
    bool selectionMode;
    bool staysOpen;
  };
  const Case cases[] = {
      {"selection mode", false, true, false},
      {"actions gone", true, false, false},
      {"both", true, true, false},
      {"still actions, no selection mode", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each configuration is tried from both starting states, since closing has to cancel a running
    // slide as well as reset a row at rest.
    for (const bool sliding : {false, true}) {
      SCOPED_TRACE(sliding ? "while sliding open" : "fully open");
      SwipeActionRow* row = makeRow();
      int told = 0;
      // The returned handle is kept in a variable for the whole pass. It is still in scope when
      // the row is deleted below, so it has to cope with outliving the row.
      auto listening = row->addSlideListener([&] { ++told; });
      if (sliding) {
        drag(row, 100);
        ASSERT_TRUE(row->isSliding());
      } else {
        row->setOpen(true);
      }
      // Opening or dragging has already notified the listener, so the count restarts to cover the
      // update alone.
      told = 0;
      const double before = row->slidePosition();
      row->updateConfiguration(c.emptyActions ? std::vector<SwipeAction>{} : twoActions(), c.selectionMode);
      if (c.staysOpen) {
        // A harmless update must leave even a half-finished slide where it was, and tell nobody.
        EXPECT_DOUBLE_EQ(row->slidePosition(), before);
        EXPECT_EQ(told, 0);
      } else {
        EXPECT_DOUBLE_EQ(row->slidePosition(), 0.0);
        EXPECT_FALSE(row->isSliding()) << "no animation runs";
        EXPECT_FALSE(row->isOpen());
        EXPECT_EQ(row->content()->x(), 0);
        EXPECT_GT(told, 0) << "listeners of the position are told";
      }
      delete row;
    }
  }
}

TEST_F(SwipeActionRowTest, AClosedRowStaysClosedAndSlidesAgainAfterSelectionMode) {
  SwipeActionRow* row = makeRow();
  row->updateConfiguration(twoActions(), false);
  EXPECT_FALSE(row->isOpen()) << "a closed row keeps its position";

  row->setOpen(true);
  row->updateConfiguration(twoActions(), true);
  EXPECT_FALSE(row->isOpen());
  // The same 120 px drag is used twice: it has no effect in selection mode and opens the row once
  // that mode has ended.
  drag(row, 120);
  clock_.settle();
  EXPECT_FALSE(row->isOpen()) << "no swipe in selection mode";

  row->updateConfiguration(twoActions(), false);
  EXPECT_FALSE(row->isOpen()) << "closed after selection mode ends";
  drag(row, 120);
  clock_.settle();
  EXPECT_TRUE(row->isOpen());
  EXPECT_EQ(row->actionButtons().size(), 2u);
}

TEST_F(SwipeActionRowTest, AGroupKeepsOneRowOpenAndForgetsRemovedRows) {
  SwipeActionGroup group;
  SwipeActionRow* first = makeRow();
  SwipeActionRow* second = makeRow();
  first->setGroup(&group);
  second->setGroup(&group);

  first->setOpen(true);
  EXPECT_EQ(group.openRow(), first);
  // The group has to react to a drag as well as to setOpen, so the second row is opened by hand.
  drag(second, 120);
  clock_.settle();
  EXPECT_TRUE(second->isOpen());
  EXPECT_FALSE(first->isOpen()) << "opening one row closes the other";
  EXPECT_EQ(group.openRow(), second);

  // Removing a row that is not the open one leaves the open row alone.
  delete first;
  EXPECT_EQ(group.openRow(), second);
  EXPECT_TRUE(second->isOpen());

  // Removing the open row leaves the group without one.
  delete second;
  EXPECT_EQ(group.openRow(), nullptr);

  // A row without a group goes without touching any group.
  SwipeActionRow* alone = makeRow();
  alone->setOpen(true);
  // The group is empty at this point. Giving it a new open row makes a stray change visible when
  // the row outside the group is deleted.
  SwipeActionRow* grouped = makeRow();
  grouped->setGroup(&group);
  grouped->setOpen(true);
  delete alone;
  EXPECT_EQ(group.openRow(), grouped);
}

TEST_F(SwipeActionRowTest, ButtonsShareTheWidestLabelsWidthWithinFourFifthsOfTheRow) {
  SwipeActionRow* shortLabels = makeRow({SwipeAction{"A", "edit", [] {}}, SwipeAction{"B", "delete", [] {}}});
  // Short labels fall back to the least width of 72 px a button, so two buttons take 144 px.
  EXPECT_EQ(shortLabels->actionWidth(), 72);
  EXPECT_EQ(shortLabels->actionsWidth(), 144);

  const QString wide = "A label much wider than the least";
  SwipeActionRow* wideLabel = makeRow({SwipeAction{"A", "edit", [] {}}, SwipeAction{wide, "delete", [] {}}});
  auto* wideButton = dynamic_cast<QToolButton*>(wideLabel->actionButtons()[1]);
  ASSERT_NE(wideButton, nullptr);
  const double measured = QFontMetricsF(wideButton->font()).horizontalAdvance(wide);
  // Label room is the button width less 24 px, so the least width leaves 72 - 24 = 48. A label
  // measuring no more than that would not test the growth.
  ASSERT_GT(measured, 48) << "the label is wider than the least width leaves room for";
  EXPECT_EQ(wideLabel->actionWidth(), static_cast<int>(std::ceil(measured + 24)));
  EXPECT_EQ(wideLabel->actionButtons()[0]->width(), wideLabel->actionButtons()[1]->width()) << "one width for all";

  std::vector<SwipeAction> five;
  for (int i = 0; i < 5; ++i) five.push_back(SwipeAction{wide, "edit", [] {}});
  SwipeActionRow* crowded = makeRow(five);
  // Confirms that the buttons at full width would not fit. Otherwise the limit of 0.8 × 400 = 320
  // px would not come into play.
  ASSERT_GT(5 * crowded->actionWidth(), 320);
  EXPECT_EQ(crowded->actionsWidth(), 320) << "0.8 of the 400 px row";
  crowded->setOpen(true);
  EXPECT_EQ(crowded->content()->x(), -320);
}

TEST_F(SwipeActionRowTest, OnlyTheUncoveredPartOfTheStripShows) {
  SwipeActionRow* row = makeRow();
  QWidget* strip = row->findChild<QWidget*>("swipeActions");
  ASSERT_NE(strip, nullptr);
  EXPECT_FALSE(strip->isVisible()) << "closed: no strip to press or read";
  const int width = row->actionsWidth();
  // A quarter of the strip's width leaves the row partly open, with the pointer still down, so
  // covered and uncovered parts exist together.
  startDrag(row, width / 4.0);
  ASSERT_TRUE(strip->isVisible());
  EXPECT_EQ(strip->geometry(), QRect(400 - width, 0, width, 60));
  // The strip stays at the right edge at full width and a mask reveals its right-hand part. With a
  // 144 px strip and an offset of 36, the mask runs from x = 108 for 36 px.
  EXPECT_EQ(strip->mask().boundingRect(), QRect(width - row->offset(), 0, row->offset(), 60));
  EXPECT_EQ(row->offset(), -row->content()->x());
  send(row, QEvent::MouseButtonRelease, Qt::NoButton);
}

TEST_F(SwipeActionRowTest, ACancelledDragClosesAndAnActionRunsAtOnceWhileTheRowCloses) {
  SwipeActionRow* row = makeRow();
  startDrag(row, 120);
  // Past half, an ordinary release would open the row, so ending up closed can be put down to the
  // cancelled drag.
  ASSERT_GT(row->slidePosition(), 0.5);
  row->hide();  // the drag is broken off
  clock_.settle();
  EXPECT_DOUBLE_EQ(row->slidePosition(), 0.0) << "closed though dragged past half";
  row->show();

  int ran = 0;
  row->updateConfiguration({SwipeAction{"Rename", "edit", [&] { ++ran; }}}, false);
  row->setOpen(true);
  // The callback runs inside click(), before any time passes, while the slide back still needs the
  // clock.
  dynamic_cast<QToolButton*>(row->actionButtons()[0])->click();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(row->isSliding()) << "closing, not yet closed";
  clock_.settle();
  EXPECT_FALSE(row->isOpen());
}

TEST_F(SwipeActionRowTest, DraggingAnotherRowOrScrollingTheListVerticallyClosesTheOpenRow) {
  SwipeActionGroup group;
  SwipeActionRow* first = makeRow();
  SwipeActionRow* second = makeRow();
  first->setGroup(&group);
  second->setGroup(&group);
  first->setOpen(true);
  // The pointer stays down here, so the first row's closing is caused by the start of the drag and
  // not by its release.
  startDrag(second, 20);  // not far enough to open
  clock_.settle();
  EXPECT_FALSE(first->isOpen()) << "closed as soon as the other row's drag starts";
  EXPECT_EQ(group.openRow(), second);
  send(second, QEvent::MouseButtonRelease, Qt::NoButton);
  clock_.settle();

  QScrollArea list;
  auto* column = new QWidget;
  // Larger than the 300 px view in both directions, so each scroll bar has room to move by 40.
  column->setFixedSize(800, 2000);
  list.setWidget(column);
  list.resize(300, 300);
  list.show();
  group.closeOnVerticalScroll(&list);
  // Horizontal comes first and leaves the row open; the vertical pass then has to close it.
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    second->setOpen(true);
    QScrollBar* bar = vertical ? list.verticalScrollBar() : list.horizontalScrollBar();
    bar->setValue(bar->value() + 40);
    clock_.settle();
    EXPECT_EQ(second->isOpen(), !vertical);
  }
}

TEST(SwipeActionGroup, ForgettingAnotherRowClosesNothing) {
  platform::ui::ManualAnimationClock clock;
  QWidget page;
  SwipeActionGroup group;
  // Both rows belong to the page, which is destroyed before the group and the clock because it was
  // declared after the clock but its rows are still open. Only the first row joins the group.
  auto* open = new SwipeActionRow(new QLabel("a"), twoActions(), &page);
  auto* other = new SwipeActionRow(new QLabel("b"), twoActions(), &page);
  open->setGroup(&group);
  open->setOpen(true);
  group.forgetOpenRow(other);
  EXPECT_EQ(group.openRow(), open);
  group.forgetOpenRow(open);
  EXPECT_EQ(group.openRow(), nullptr);
  EXPECT_TRUE(open->isOpen()) << "forgetting does not close the row";
}

}  // namespace
}  // namespace orvane::common
