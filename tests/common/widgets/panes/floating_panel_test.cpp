/*
 * Checks how a floating panel follows the area it is anchored to. An anchor claims a controller
 * and passes it the area's size, bottom inset and open state at once, and its window position
 * after the frame; the controller heeds only the newest claim and has the overlay entry rebuilt or
 * removed. Much of this work is put off to the end of the frame, so the widget tests pump a frame
 * between a change and the check of its result. The controller's claim rules and the layout
 * arithmetic are also tested without a window.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>
#include <limits>
#include <memory>

#include "common/widgets/panes/floating_panel_anchor.h"
#include "common/widgets/panes/floating_panel_controller.h"
#include "common/widgets/view_test_fixture.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/overlay_host.h"

namespace orvane::common {
namespace {

using testing::SizedPage;

// A window laid out as the application's: its content in an overlay host.
class FloatingPanelTest : public testing::MessengerViewTest {
 protected:
  void SetUp() override { openMessengerWindow({900, 700}, new SizedPage); }

  // An area of the home page at `rect` (home coordinates), shown.
  QWidget* area(QRect rect) {
    // The home page is the parent and owns the widget, so the tests never delete it.
    auto* widget = new QWidget(home);
    widget->setGeometry(rect);
    widget->show();
    return widget;
  }
  // Anchor offsets are compared in the overlay's coordinates, not the home page's. mapTo needs the
  // overlay to be an ancestor of the widget.
  QPointF windowOffsetOf(const QWidget* widget) const { return widget->mapTo(overlay, QPoint(0, 0)); }
  // Runs the work queued for the end of the frame, then lets the window settle. Checks made before
  // this call see the state before that deferred work.
  void frame() {
    platform::FrameScheduler::instance().pumpFrame();
    settle();
  }
};

TEST(FloatingPanelController, OnlyTheLatestClaimMovesResizesOpensOrClosesThePanel) {
  FloatingPanelController controller;
  // Claims count up from 1, and the number handed out is what later calls must present to be
  // heard.
  const int first = controller.claimPanel();
  controller.updatePanelLayout(first, {300, 200}, true, 10);
  controller.reportAnchorPosition(first, {5, 6});
  const int second = controller.claimPanel();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(controller.ownerGeneration, 2);

  // The first claim is now stale, so its layout, position and release must all be dropped, leaving
  // the values set above.
  controller.updatePanelLayout(first, {10, 10}, false, 0);
  controller.reportAnchorPosition(first, {99, 99});
  controller.releasePanel(first);
  EXPECT_TRUE(controller.open) << "a superseded anchor cannot close it";
  EXPECT_EQ(controller.anchorSize, QSizeF(300, 200));
  EXPECT_EQ(controller.bottomInset, 10);
  EXPECT_EQ(controller.anchorOffset, QPointF(5, 6));

  controller.updatePanelLayout(second, {400, 250}, true, 20);
  controller.reportAnchorPosition(second, {40, 50});
  EXPECT_EQ(controller.anchorSize, QSizeF(400, 250));
  EXPECT_EQ(controller.anchorOffset, QPointF(40, 50));
  controller.messageKey = QStringLiteral("saved");
  // A release by the current owner does take effect: it closes the panel and clears the message
  // key.
  controller.releasePanel(second);
  EXPECT_FALSE(controller.open);
  EXPECT_FALSE(controller.messageKey.has_value()) << "closing forgets the message";
}

TEST(FloatingPanelController, PositionReportsCountOnlyWhileOpenAndUnlocked) {
  FloatingPanelController controller;
  const int claim = controller.claimPanel();
  // Claiming does not open the panel; that takes a layout update with open set to true, so this
  // report is dropped.
  controller.reportAnchorPosition(claim, {1, 2});
  EXPECT_EQ(controller.anchorOffset, QPointF(0, 0)) << "closed";
  controller.updatePanelLayout(claim, {100, 100}, true, 0);
  controller.positionLocked = true;
  controller.reportAnchorPosition(claim, {3, 4});
  EXPECT_EQ(controller.anchorOffset, QPointF(0, 0)) << "locked";
  controller.positionLocked = false;
  // The same offset as the refused report, so the lock alone makes the difference.
  controller.reportAnchorPosition(claim, {3, 4});
  EXPECT_EQ(controller.anchorOffset, QPointF(3, 4));
}

TEST_F(FloatingPanelTest, AnOffsetPinnedByTheWorkspaceStaysAndTheShownPanelIsBuiltAgainAfterTheFrame) {
  QWidget* pane = area({100, 50, 400, 250});
  FloatingPanelController controller;
  FloatingPanelAnchor anchor(pane, controller);
  frame();
  int rebuilt = 0;
  // The entry is installed after the first frame, so rebuilds caused by the anchor's own opening
  // are not counted.
  controller.overlayEntry = FloatingPanelEntry{.entry = overlay->insert(new QWidget), .rebuild = [&] { ++rebuilt; }};

  // Pinning sets the offset and the lock at once; only the rebuild waits for the frame.
  controller.pinAnchorOffset({12, 34});
  EXPECT_TRUE(controller.positionLocked);
  EXPECT_EQ(controller.anchorOffset, QPointF(12, 34));
  EXPECT_EQ(rebuilt, 0) << "after the frame";
  frame();
  EXPECT_EQ(rebuilt, 1);

  // The anchor is still attached and open, so its report of this move is refused because of the
  // lock that pinning left on.
  pane->move(200, 120);
  frame();
  EXPECT_EQ(controller.anchorOffset, QPointF(12, 34)) << "the anchor's reports no longer move it";
}

TEST(FloatingPanelLayout, TheInsetIsTheLargerOneHeldWithinTheHeight) {
  const double infinite = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    double width, height, viewInset, minimumInset;
    QSizeF size;
    double inset;
  } cases[] = {
      {"the keyboard above the minimum, held to the height", 400, 250, 300, 40, {400, 250}, 250},
      {"the minimum above the view's inset", 400, 250, 10, 40, {400, 250}, 40},
      {"the view's inset above the minimum", 400, 250, 60, 40, {400, 250}, 60},
      {"a negative inset counts as none", 400, 250, -5, -10, {400, 250}, 0},
      {"unbounded height", 400, infinite, 300, 40, {0, 0}, 0},
      {"height not a number", 400, nan, 300, 40, {0, 0}, 0},
      {"unbounded width keeps the inset", infinite, 250, 60, 0, {0, 0}, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The inset is the larger of the two, held between 0 and the height: 300 against 40 gives 300,
    // cut to 250, and −5 against −10 gives 0. A height that is not finite leaves no inset. A side
    // without a finite length empties the whole size, but an unbounded width does not affect the
    // inset of 60.
    const FloatingPanelLayout layout = floatingPanelLayout(c.width, c.height, c.viewInset, c.minimumInset);
    EXPECT_EQ(layout.size, c.size);
    EXPECT_EQ(layout.bottomInset, c.inset);
  }
}

TEST_F(FloatingPanelTest, AnAnchorReportsItsAreaAfterTheFrameAndFollowsIt) {
  QWidget* pane = area({100, 50, 400, 250});
  FloatingPanelController controller;
  FloatingPanelAnchor anchor(pane, controller, {.open = true, .minimumBottomInset = 40});
  EXPECT_EQ(floatingPanelControllerOf(pane), &controller);
  // The lookup climbs from a widget through its parents, so a child of the pane finds the
  // controller, while the home page above it does not.
  EXPECT_EQ(floatingPanelControllerOf(new QWidget(pane)), &controller) << "views inside find it";
  EXPECT_EQ(floatingPanelControllerOf(home), nullptr);
  // No frame has run yet: open state, size and inset are passed on while the anchor is being
  // built.
  EXPECT_TRUE(controller.open);
  EXPECT_EQ(controller.anchorSize, QSizeF(400, 250));
  EXPECT_EQ(controller.bottomInset, 40);
  EXPECT_EQ(controller.anchorOffset, QPointF(0, 0)) << "the position comes after the frame";
  frame();
  EXPECT_EQ(controller.anchorOffset, windowOffsetOf(pane));

  // 300 exceeds the minimum of 40 but is held to the area's height of 250.
  anchor.setViewBottomInset(300);  // a keyboard taller than the area
  EXPECT_EQ(controller.bottomInset, 250);
  pane->setGeometry(150, 80, 300, 200);
  frame();
  EXPECT_EQ(controller.anchorSize, QSizeF(300, 200));
  EXPECT_EQ(controller.anchorOffset, windowOffsetOf(pane));

  controller.positionLocked = true;
  const QPointF locked = controller.anchorOffset;
  pane->move(10, 10);
  frame();
  EXPECT_EQ(controller.anchorOffset, locked) << "a locked panel stays where it is";
  controller.positionLocked = false;

  anchor.setOpen(false);
  EXPECT_FALSE(controller.open);
  // The area is hidden before the anchor opens again, so the panel is open and unlocked and only
  // the hidden area can hold back the position.
  pane->hide();
  anchor.setOpen(true);
  const QPointF hidden = controller.anchorOffset;
  pane->move(20, 20);
  frame();
  EXPECT_EQ(controller.anchorOffset, hidden) << "an area not shown reports no position";
}

TEST_F(FloatingPanelTest, TwoAnchorsOfOneControllerLeaveItToTheLatest) {
  QWidget* left = area({0, 0, 300, 300});
  QWidget* right = area({400, 0, 300, 300});
  FloatingPanelController controller;
  auto first = std::make_unique<FloatingPanelAnchor>(left, controller);
  auto second = std::make_unique<FloatingPanelAnchor>(right, controller);
  EXPECT_EQ(second->claim(), first->claim() + 1);
  frame();
  EXPECT_EQ(controller.anchorOffset, windowOffsetOf(right));

  // The first anchor still watches its area, but it holds a superseded claim, so neither the new
  // geometry nor its closing may reach the controller.
  left->resize(100, 100);
  left->move(50, 50);
  first->setOpen(false);
  frame();
  EXPECT_TRUE(controller.open);
  EXPECT_EQ(controller.anchorSize, QSizeF(300, 300));
  EXPECT_EQ(controller.anchorOffset, windowOffsetOf(right));
  first.reset();
  EXPECT_TRUE(controller.open) << "the superseded anchor's removal changes nothing";

  // Moved to another controller, the anchor lets go of the first one.
  FloatingPanelController other;
  // Changing controllers releases the claim on the old one, which closes it, and claims the new
  // one with the open state carried over. The lookup from the area changes at once, the position
  // after the next frame.
  second->setController(other);
  EXPECT_FALSE(controller.open);
  EXPECT_TRUE(other.open);
  EXPECT_EQ(floatingPanelControllerOf(right), &other);
  frame();
  EXPECT_EQ(other.anchorOffset, windowOffsetOf(right));
  // Destroying the anchor that holds the current claim closes its panel and ends the lookup from
  // the area.
  second.reset();
  EXPECT_FALSE(other.open);
  EXPECT_EQ(floatingPanelControllerOf(right), nullptr);
}

TEST_F(FloatingPanelTest, ClosingThePanelRemovesItsLayerAfterTheFrame) {
  FloatingPanelController controller;
  auto* layer = new QWidget;
  int rebuilt = 0;
  controller.overlayEntry = FloatingPanelEntry{.entry = overlay->insert(layer), .rebuild = [&] { ++rebuilt; }};
  bool disposed = false;
  // The handle's callback shows when the controller lets go of it, which closePanel must do at
  // once.
  controller.handle = platform::ListenerHandle([&] { disposed = true; });
  // No anchor is used here; the test claims the controller and reports to it by hand.
  const int claim = controller.claimPanel();
  controller.updatePanelLayout(claim, {200, 200}, true, 0);
  EXPECT_EQ(rebuilt, 0) << "rebuilt after the frame";
  frame();
  EXPECT_EQ(rebuilt, 1);
  controller.reportAnchorPosition(claim, {7, 8});
  EXPECT_EQ(rebuilt, 2) << "a move rebuilds at once";

  // Closing empties overlayEntry, so a copy is taken first to ask later whether the layer is still
  // mounted.
  const platform::ui::OverlayEntry entry = controller.overlayEntry->entry;
  controller.closePanel();
  EXPECT_TRUE(disposed);
  EXPECT_FALSE(controller.overlayEntry.has_value());
  EXPECT_TRUE(entry.isMounted()) << "still there until the frame ends";
  frame();
  EXPECT_FALSE(entry.isMounted());
}

TEST_F(FloatingPanelTest, AnAreaAbsentOnlyWithinTheFrameKeepsItsPanelAndOneAbsentThroughItClosesIt) {
  FloatingPanelController controller;
  controller.overlayEntry = FloatingPanelEntry{.entry = overlay->insert(new QWidget), .rebuild = [] {}};
  FloatingPanelAnchor anchor(area({10, 10, 300, 200}), controller);
  frame();
  ASSERT_TRUE(controller.open);

  // Absence is judged when the frame ends, so an area removed and put back before then never
  // closes its panel.
  anchor.setPresent(false);
  anchor.setPresent(true);
  frame();
  EXPECT_TRUE(controller.open);
  ASSERT_TRUE(controller.overlayEntry.has_value());
  // Copied while the controller still holds it; the ASSERT above guards the dereference.
  const platform::ui::OverlayEntry entry = controller.overlayEntry->entry;

  anchor.setPresent(false);
  EXPECT_TRUE(controller.open) << "closed after the frame";
  frame();
  EXPECT_FALSE(controller.open);
  EXPECT_FALSE(anchor.isOpen());
  // Two frames are needed: the first closes the panel, and closing in turn puts off the layer's
  // removal to the next.
  frame();
  EXPECT_FALSE(entry.isMounted());

  // No call to setOpen is needed: the anchor had closed because of the absence and opens again
  // with its area, without waiting for a frame.
  anchor.setPresent(true);
  EXPECT_TRUE(controller.open) << "shown again, it opens at once";
}

}  // namespace
}  // namespace orvane::common
