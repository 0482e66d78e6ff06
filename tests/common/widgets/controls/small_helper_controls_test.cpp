/*
 * Covers helper controls whose behaviour depends on timing or on changes of state: a placeholder
 * box, delayed deletion of a view, scroll edge reporting and a button that repeats while held. The
 * deletion and repeat tests run the real event loop, so they wait for timers; the scroll test
 * drives its bar directly and compares the recorded callbacks in order.
 */
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <optional>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/busy_placeholder.h"
#include "common/widgets/controls/discard_later.h"
#include "common/widgets/controls/hold_repeat_button.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/scroll_edge_tracker.h"
#include "common/widgets/test_messages.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

TEST(BusyPlaceholder, FixedBoxWithACentredIndicator) {
  BusyPlaceholder placeholder;
  placeholder.show();
  EXPECT_EQ(placeholder.size(), QSize(40, 40));
  const auto spinners = placeholder.findChildren<QWidget*>();
  // The spinner has to be the placeholder's sole child widget, at any depth. Centred, it starts at
  // (40 - 20) / 2 = 10 on both axes.
  ASSERT_EQ(spinners.size(), 1);
  EXPECT_EQ(spinners.front()->geometry(), QRect(10, 10, 20, 20));
  const QImage image = placeholder.grab().toImage();
  EXPECT_TRUE(image.save(testing::snapshotDir() + "/busy_placeholder.png"));
}

// A view taken out of its window still runs the calls it queued before it is
// freed; they read their texts from the messages of the place it left.
TEST(DiscardLater, AViewStillReadsItsMessagesUntilItIsFreed) {
  QWidget window;
  const auto messages = [](const char* text) {
    return std::make_shared<testing::TestMessages>("viviz",
                                                   std::map<std::string, std::string, std::less<>>{{"title", text}});
  };
  // The messages belong to the window, and the view is about to be detached from it, so a plain
  // walk up the parents would no longer reach them.
  LocalizationScope::provide(&window, messages("Title"), messages("Title"));
  auto* content = new QWidget(&window);
  auto* view = new QWidget(content);
  QPointer<QWidget> watched(content);
  std::optional<QString> read;
  // The view is the timer's context object, so Qt drops the call if the view is destroyed first. A
  // filled `read` therefore also shows that the view was still alive.
  QTimer::singleShot(0, view, [&] { read = viewMessage(view, "title"); });

  discardLater(content);
  EXPECT_EQ(content->parent(), nullptr);
  EXPECT_FALSE(content->isVisible());
  EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty()) << "a search of the window no longer finds it";
  // Lets the event loop run both the queued call and the deletion that follows it.
  QTest::qWait(20);
  EXPECT_EQ(read, "Title");
  EXPECT_TRUE(watched.isNull());
}

TEST(ScrollEdgeTracker, RebuildsOnlyWhenAnEdgeAnswerChanges) {
  QScrollArea view;
  QScrollBar* bar = view.horizontalScrollBar();
  bar->setRange(0, 100);
  std::vector<std::pair<bool, bool>> rebuilds;
  auto tracker = std::make_unique<ScrollEdgeTracker>(bar, &view, [&](bool back, bool forward) {
    rebuilds.emplace_back(back, forward);
  });
  bar->setValue(50);  // not shown: nothing
  EXPECT_TRUE(rebuilds.empty());
  view.show();
  tracker->updateScrollEdges();
  bar->setValue(60);  // same answers: no rebuild
  bar->setValue(1);   // within 1 px of the start
  bar->setValue(100);
  // The flags tell whether scrolling back and forward is possible. 50 gives true/true and 60
  // repeats it, so nothing is added; 1 counts as the start and gives false/true; 100 is the end
  // and gives true/false.
  EXPECT_EQ(rebuilds, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}, {true, false}}));
  tracker.reset();  // the listener goes with the tracker
  bar->setValue(0);
  EXPECT_EQ(rebuilds.size(), 3u);
}

TEST(HoldRepeatButton, RunsAtOnceThenRepeatsUntilReleasedOrDisabled) {
  int runs = 0;
  // The 5 ms interval replaces the 500 ms default checked at the end, which keeps the wait short.
  HoldRepeatButton button("+", [&runs] { ++runs; }, nullptr, std::chrono::milliseconds(5));
  button.resize(40, 40);
  button.show();
  QTest::mousePress(&button, Qt::LeftButton);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(button.isRepeating());
  // Waits by polling the event loop, so the repeat timer can fire; the exact number of runs is
  // left open.
  QTRY_VERIFY(runs >= 3);
  QTest::mouseRelease(&button, Qt::LeftButton);
  EXPECT_FALSE(button.isRepeating());

  QTest::mousePress(&button, Qt::LeftButton);
  EXPECT_TRUE(button.isRepeating());
  // Disabling in the middle of a press must stop the repeat too, without a release event arriving.
  button.setEnabled(false);
  EXPECT_FALSE(button.isRepeating());
  EXPECT_EQ(HoldRepeatButton::kRepeatInterval, std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace orvane::common
