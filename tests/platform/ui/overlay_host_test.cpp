/*
 * Checks how an overlay host stacks, places and removes its entries, first on a bare host and at
 * the end on the one inside a navigator. The fixture shows a window with a host at its origin, so
 * points in the window and rectangles in the host share one coordinate system. Tests insert
 * widgets through the host and read the outcome back through the returned handles, the entry list,
 * hit tests or synthetic clicks. The toast test builds its own window instead, because it moves
 * time by hand and must tear down in a set order.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/microtask_queue.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/page_route.h"
#include "support/uncaught_error_capture.h"

namespace orvane::platform::ui {
namespace {

using namespace std::chrono_literals;

// The object name tells boxes apart in order() and topAt(). The hint of 100 x 40 is the size
// expected of aligned and anchored entries.
class Box : public QWidget {
 public:
  Box(const char* name, QSize hint = {100, 40}) : hint_(hint) { setObjectName(name); }
  QSize sizeHint() const override { return hint_; }

 private:
  QSize hint_;
};

// A 600 x 400 window whose content area is an overlay host.
class OverlayHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(600, 400);
    host = new OverlayHost(&window);
    host->resize(window.size());
    content = new QWidget;
    host->setContent(content);
    window.show();
  }

  std::vector<std::string> order() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.widget()->objectName().toStdString());
    return out;
  }

  // The widget Qt delivers a click at `at` to.
  std::string topAt(QPoint at) const {
    QWidget* w = window.childAt(at);
    return w ? w->objectName().toStdString() : "";
  }

  // Sent to the native window, not to a widget, so Qt's own hit test picks the receiver and a
  // barrier can catch the click. windowHandle() is null until SetUp() has shown the window.
  void click(QPoint at) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at); }

  // Declared before `window`, so it is destroyed after it and outlives the host and its entries.
  ManualAnimationClock clock;
  QWidget window;
  OverlayHost* host = nullptr;
  QWidget* content = nullptr;
};

TEST_F(OverlayHostTest, EntriesStackInInsertionOrderAboveTheContent) {
  content->setObjectName("content");
  EXPECT_EQ(topAt({300, 200}), "content");
  const auto a = host->insert(new Box("a"));
  const auto b = host->insert(new Box("b"));
  // Both calls work next to `a`, not at the ends of the list: a, b becomes c, a, b and then c, a,
  // d, b.
  host->insertBelow(a, new Box("c"));
  const auto d = host->insertAbove(a, new Box("d"));
  EXPECT_EQ(order(), (std::vector<std::string>{"c", "a", "d", "b"}));
  EXPECT_EQ(topAt({300, 200}), "b");  // all fill the host; the top one takes the click
  b.remove();
  EXPECT_EQ(topAt({300, 200}), "d");
  d.remove();
  d.remove();  // a second removal does nothing
  EXPECT_FALSE(d.isMounted());
  EXPECT_EQ(d.widget(), nullptr);
  EXPECT_EQ(order(), (std::vector<std::string>{"c", "a"}));
  // Above an entry that is gone means on top.
  host->insertAbove(d, new Box("e"));
  EXPECT_EQ(order(), (std::vector<std::string>{"c", "a", "e"}));
}

TEST_F(OverlayHostTest, AReplacingEntryGoesOnTopOnceTheReplacedOneIsOut) {
  const auto a = host->insert(new Box("a"));
  host->insert(new Box("b"));
  // The new entry does not inherit the old slot: from a, b the result is b, a2.
  const auto a2 = host->replace(a, new Box("a2"));
  EXPECT_FALSE(a.isMounted());
  EXPECT_TRUE(a2.isMounted());
  EXPECT_EQ(order(), (std::vector<std::string>{"b", "a2"}));
  // Replacing an entry no longer in the list simply adds the new one.
  host->replace(a, new Box("c"));
  EXPECT_EQ(order(), (std::vector<std::string>{"b", "a2", "c"}));
}

TEST_F(OverlayHostTest, PlacesAlignedAndAnchoredEntries) {
  auto* anchor = new QWidget(content);
  anchor->setGeometry(50, 100, 80, 30);
  anchor->show();
  struct Case {
    const char* name;
    OverlayPlacement placement;
    QRect expected;
  };
  // The anchor ends at x = 130 and y = 130, so a gap of 4 below gives y = 134 and a gap of 2 to
  // the right gives x = 132. To the left, x would be 50 - 2 - 100 = -52, outside the host, hence
  // the flip. Bottom centre is x = (600 - 100) / 2 = 250 and y = 400 - 16 - 40 = 344.
  const Case cases[] = {
      {"bottom centre with margins", OverlayPlacement::aligned(Qt::AlignBottom | Qt::AlignHCenter, {16, 16, 16, 16}),
       {250, 344, 100, 40}},
      {"top right", OverlayPlacement::aligned(Qt::AlignTop | Qt::AlignRight), {500, 0, 100, 40}},
      {"fill with margins", OverlayPlacement::fill({10, 20, 30, 40}), {10, 20, 560, 340}},
      {"below the anchor", OverlayPlacement::anchored(anchor, Qt::BottomEdge, 4), {50, 134, 100, 40}},
      {"right of the anchor", OverlayPlacement::anchored(anchor, Qt::RightEdge, 2), {132, 100, 100, 40}},
      {"left of the anchor flips right", OverlayPlacement::anchored(anchor, Qt::LeftEdge, 2), {132, 100, 100, 40}},
  };
  for (const auto& c : cases) {
    const auto entry = host->insert(new Box(c.name), c.placement);
    EXPECT_EQ(entry.widget()->geometry(), c.expected) << c.name;
    entry.remove();
  }
  // Near the bottom an anchored entry flips above its anchor; it follows the anchor.
  anchor->move(50, 350);
  // Below the anchor the box would end at 350 + 30 + 4 + 40 = 424, past the host's 400, so it goes
  // above at 350 - 4 - 40 = 306.
  const auto entry = host->insert(new Box("popup"), OverlayPlacement::anchored(anchor, Qt::BottomEdge, 4));
  EXPECT_EQ(entry.widget()->geometry(), QRect(50, 306, 100, 40));
  // The side is chosen afresh on each move: there is room below again, at 10 + 30 + 4 = 44.
  anchor->move(300, 10);
  EXPECT_EQ(entry.widget()->geometry(), QRect(300, 44, 100, 40));
}

TEST_F(OverlayHostTest, BarrierTapsReachTheCallbackOnlyWhenDismissible) {
  int taps = 0;
  // The callback is the same as for the dismissible barrier further down, so only the flag can
  // account for the count staying 0.
  const auto quiet = host->insertBarrier(QColor(0, 0, 0, 100), false, [&] { ++taps; });
  click({10, 10});
  EXPECT_EQ(taps, 0);
  quiet.remove();
  const auto barrier = host->insertBarrier(QColor(0, 0, 0, 100), true, [&] { ++taps; });
  click({10, 10});
  EXPECT_EQ(taps, 1);
  barrier.remove();

  // A callback that throws is reported, not let through Qt's event dispatch.
  orvane::testing::UncaughtErrorCapture errors;
  const auto failing = host->insertBarrier(QColor(0, 0, 0, 100), true, [] { throw std::runtime_error("no close"); });
  click({10, 10});
  EXPECT_EQ(errors.messages(), std::vector<std::string>{"no close"});
}

TEST_F(OverlayHostTest, PopupClosesOnATapOutsideAndTakesItsBarrierAlong) {
  auto* anchor = new QWidget(content);
  anchor->setGeometry(50, 100, 80, 30);
  int dismissed = 0;
  // Two entries result, the barrier and the popup. The popup covers x 50 to 150 and y 134 to 174,
  // so (60, 140) hits it and (500, 300) hits the barrier.
  const auto popup = host->showPopup(new Box("popup"), anchor, Qt::BottomEdge, 4, [&] { ++dismissed; });
  ASSERT_EQ(host->entries().size(), 2u);
  click({60, 140});  // on the popup
  EXPECT_TRUE(popup.isMounted());
  click({500, 300});
  EXPECT_FALSE(popup.isMounted());
  EXPECT_EQ(dismissed, 1);
  EXPECT_TRUE(host->entries().empty());
  // Removing the popup by its handle takes the barrier too.
  const auto second = host->showPopup(new Box("second"), anchor);
  second.remove();
  EXPECT_TRUE(host->entries().empty());
  EXPECT_EQ(dismissed, 1);
}

TEST(OverlayToast, StaysAboveSheetsOpenedLaterAndLeavesAfterItsTime) {
  ManualAnimationClock clock;
  auto window = std::make_unique<QWidget>();
  window->resize(600, 400);
  auto* navigator = new Navigator(window.get());
  navigator->resize(window->size());
  window->show();
  navigator->push(std::make_unique<PageRoute>(new QWidget));
  navigator->push(std::make_unique<BottomSheetRoute>(new Box("sheet page", {600, 200})));
  clock.settle();
  QWidget* sheetPage = navigator->currentRoute()->page();
  OverlayHost* host = OverlayHost::of(sheetPage);
  ASSERT_EQ(host, &navigator->overlay());
  EXPECT_EQ(OverlayHost::rootOf(sheetPage), host);
  auto* toast = new Box("toast", {200, 40});
  const auto entry = host->showToast(toast, 4s);
  // The sheet is pushed after the toast, yet must be inserted beneath it for the toast to remain
  // the last entry.
  navigator->push(std::make_unique<BottomSheetRoute>(new Box("second sheet", {600, 300})));
  clock.settle();
  EXPECT_EQ(host->entries().back(), entry);
  EXPECT_EQ(window->childAt(toast->geometry().center()), toast);
  clock.advance(4s);
  EXPECT_FALSE(entry.isMounted());
  // The window goes first, while the clock still exists; microtasks left in the queue then run
  // here and not in a later test. `host` and `toast` dangle from this point.
  window.reset();
  drainMicrotasks();
}

}  // namespace
}  // namespace orvane::platform::ui
