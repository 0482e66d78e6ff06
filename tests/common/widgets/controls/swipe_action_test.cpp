#include "common/widgets/controls/swipe_action.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <chrono>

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
    QWidget* target = row->content();
    QPointF at(300, 30);
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
      const QPointF global = row->mapToGlobal(at);
      QMouseEvent event(type, target->mapFromGlobal(global), global,
                        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    for (int i = 0; i < 10; ++i) {
      clock_.advance(16ms);
      at += QPointF(-distance / 10, 0);
      send(QEvent::MouseMove, Qt::LeftButton);
    }
    clock_.advance(200ms);
    send(QEvent::MouseMove, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
  }

  platform::ui::ManualAnimationClock clock_;
  QWidget page_;
};

TEST_F(SwipeActionRowTest, AReleasedDragSlidesOpenOverTheSlideTime) {
  SwipeActionRow* row = makeRow();
  drag(row, 100);  // past half of 152 px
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
    for (const bool sliding : {false, true}) {
      SCOPED_TRACE(sliding ? "while sliding open" : "fully open");
      SwipeActionRow* row = makeRow();
      int told = 0;
      auto listening = row->addSlideListener([&] { ++told; });
      if (sliding) {
        drag(row, 100);
        ASSERT_TRUE(row->isSliding());
      } else {
        row->setOpen(true);
      }
      told = 0;
      const double before = row->slidePosition();
      row->updateConfiguration(c.emptyActions ? std::vector<SwipeAction>{} : twoActions(), c.selectionMode);
      if (c.staysOpen) {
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
  SwipeActionRow* grouped = makeRow();
  grouped->setGroup(&group);
  grouped->setOpen(true);
  delete alone;
  EXPECT_EQ(group.openRow(), grouped);
}

TEST(SwipeActionGroup, ForgettingAnotherRowClosesNothing) {
  platform::ui::ManualAnimationClock clock;
  QWidget page;
  SwipeActionGroup group;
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
