/*
 * Shows messages over a pane and checks where they sit, how long they last and what replaces them.
 * The anchor reports the pane's position, covered bottom and open state to the controller;
 * showAnchoredMessage places a ToastCard in the window's overlay from those values, and
 * anchoredMessagePanel gives back the card the controller holds now. Time passes through the
 * fixture's clock, so timeouts are stepped exactly. After the pane or its inset changes, a frame
 * has to be pumped before the card's geometry is read.
 */
#include "common/widgets/messages/anchored_message.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <memory>
#include <vector>

#include "common/widgets/panes/floating_panel_anchor.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/overlay_host.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using testing::SizedPage;

// A coloured stand-in for a workspace pane.
class PaneView : public QWidget {
 public:
  explicit PaneView(QColor color, QWidget* parent) : QWidget(parent), color_(color) {}

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

 private:
  QColor color_;
};

// Puts a pane over the right half of a 900 by 700 page and anchors the controller to it. Tests
// change the pane or the anchor and read the result through shownText() and shownCard().
class AnchoredMessageTest : public testing::MessengerViewTest {
 protected:
  void SetUp() override {
    openMessengerWindow({900, 700}, new SizedPage);
    pane = new PaneView(QColor(40, 60, 90), home);
    pane->setGeometry(450, 0, 450, 700);
    pane->show();
    // The pane has its geometry before it is anchored, and the frame pumped next lets the anchor
    // report it; a message shown earlier would have no area to be placed in.
    anchor = std::make_unique<FloatingPanelAnchor>(pane, controller);
    frame();
  }
  void TearDown() override {
    // The anchor goes first, while the pane and the controller it was given still exist.
    anchor.reset();
    MessengerViewTest::TearDown();
  }
  // Runs the work waiting for the next frame, then lets the events that follow from it finish.
  void frame() {
    platform::FrameScheduler::instance().pumpFrame();
    settle();
  }
  // Wraps the text in a new label and hands it over. Without a duration the message gets the
  // default of 4 s, and without a key it has no identity to be matched by.
  void show(const QString& text, std::optional<SnackAction> action = {},
            std::optional<std::chrono::milliseconds> duration = {}, std::optional<QString> key = {}) {
    showAnchoredMessage(controller, pane, new QLabel(text), std::move(action), duration, std::move(key));
  }
  // An empty result means either no panel or one that is not drawn; a test that must tell these
  // apart also checks the panel pointer.
  QString shownText() const {
    ToastCard* panel = anchoredMessagePanel(controller);
    return panel != nullptr && panel->isVisibleTo(overlay) ? panel->text() : QString();
  }
  // The panel's card (without the room it rises through) in window coordinates.
  QRect shownCard() const {
    // The panel is used without a null check, so a message must be up when this is called.
    ToastCard* panel = anchoredMessagePanel(controller);
    return {panel->mapTo(overlay, QPoint(0, 0)), QSize(panel->width(), panel->height() - ToastCard::kRise)};
  }

  void snapshot() {
    EXPECT_TRUE(window->grab().save(testing::snapshotDir() + QStringLiteral("/anchored_message_pane.png")));
  }

  QWidget* pane = nullptr;
  FloatingPanelController controller;
  std::unique_ptr<FloatingPanelAnchor> anchor;
};

// The margins take 16 px on each side, and the inset comes off the height first. Offset (100, 200)
// and area 80 by 400 give left 100 + 16 = 116, bottom 200 + 400 - 16 = 584, width 80 - 32 = 48 and
// height 400 - 32 = 368. With an inset of 320 the height is 400 - 320 - 32 = 48, which just fits.
TEST(AnchoredMessagePlacement, ThePanelNeedsRoomOf48AfterTheMargins) {
  const struct {
    const char* what;
    QSizeF area;
    double inset;
    bool open;
    std::optional<AnchoredMessagePlacement> placement;
  } cases[] = {
      {"79 wide leaves 47", {79, 400}, 0, true, std::nullopt},
      {"80 wide leaves 48", {80, 400}, 0, true, AnchoredMessagePlacement{116, 584, 48, 368}},
      {"an inset leaving 47 high", {400, 400}, 321, true, std::nullopt},
      {"an inset leaving 48 high", {400, 400}, 320, true, AnchoredMessagePlacement{116, 264, 368, 48}},
      {"a closed area", {400, 400}, 0, false, std::nullopt},
      {"an area of no height", {400, 0}, 0, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FloatingPanelController controller;
    controller.anchorOffset = {100, 200};
    controller.anchorSize = c.area;
    controller.bottomInset = c.inset;
    controller.open = c.open;
    EXPECT_EQ(anchoredMessagePlacement(controller), c.placement);
  }
}

TEST_F(AnchoredMessageTest, AMessageSitsInTheAreasBottomLeftCornerAndFollowsIt) {
  show("Plan saved");
  ASSERT_EQ(shownText(), "Plan saved");
  const QRect area(pane->mapTo(overlay, QPoint(0, 0)), pane->size());
  EXPECT_EQ(shownCard().left(), area.left() + 16);
  EXPECT_EQ(shownCard().width(), area.width() - 32);
  // QRect::bottom() is the last row inside the rectangle, so 1 is added on both sides to compare
  // real edges.
  EXPECT_EQ(shownCard().bottom() + 1, area.bottom() + 1 - 16);
  EXPECT_EQ(anchoredMessagePanel(controller)->window(), window.get());
  clock.settle();  // faded in
  snapshot();

  anchor->setMinimumBottomInset(100);
  frame();
  EXPECT_EQ(shownCard().bottom() + 1, area.bottom() + 1 - 100 - 16) << "16 px above the covered bottom";
  // The new area still ends at 700 and the inset of 100 still holds, so only the left edge and the
  // width change: 300 - 32 = 268.
  pane->setGeometry(0, 100, 300, 600);
  frame();
  EXPECT_EQ(shownCard().left(), 16);
  EXPECT_EQ(shownCard().width(), 300 - 32);
  EXPECT_EQ(shownCard().bottom() + 1, 700 - 100 - 16);

  // Clicks beside the panel reach the views below it.
  const QPoint beside = pane->mapTo(window.get(), QPoint(5, 5));
  // childAt() finds the topmost child that takes mouse input, so a message layer stretched over
  // the whole pane would be returned here instead of the pane.
  EXPECT_EQ(window->childAt(beside), pane);
}

TEST_F(AnchoredMessageTest, ASameKeyedMessageKeepsItsPanelAndAnotherReplacesIt) {
  show("Synced", {}, {}, QStringLiteral("sync"));
  ToastCard* first = anchoredMessagePanel(controller);
  clock.advance(3s);
  show("Synced", {}, {}, QStringLiteral("sync"));
  EXPECT_EQ(anchoredMessagePanel(controller), first) << "neither stacked nor restarted";
  // 3 s + 1 s reaches the 4 s counted from the first show; had the repeat restarted the timer, 3 s
  // would still be left.
  clock.advance(1s);
  EXPECT_EQ(anchoredMessagePanel(controller), nullptr) << "the first timer still ran out";

  show("Synced", {}, {}, QStringLiteral("sync"));
  clock.advance(3s);
  show("Exported", {}, {}, QStringLiteral("export"));
  EXPECT_EQ(shownText(), "Exported");
  EXPECT_EQ(controller.messageKey, QStringLiteral("export"));
  frame();
  EXPECT_EQ(overlay->entries().size(), 1u) << "the replaced panel is gone";
  // The replaced message had 1 s left, so this step runs past the moment its timer would have
  // fired and shows that it does not close the new panel.
  clock.advance(3s);
  EXPECT_EQ(shownText(), "Exported") << "the new message has its own 4 s";
  clock.advance(1s);
  EXPECT_EQ(anchoredMessagePanel(controller), nullptr);
  // The key is cleared with the panel; if it stayed, a later message with that key would be taken
  // for one still showing.
  EXPECT_FALSE(controller.messageKey.has_value());
}

TEST_F(AnchoredMessageTest, ItStaysItsDurationOr4Seconds) {
  show("Default");
  // One millisecond short of the default 4 s, so both sides of the limit are checked.
  clock.advance(3999ms);
  EXPECT_EQ(shownText(), "Default");
  clock.advance(1ms);
  EXPECT_EQ(anchoredMessagePanel(controller), nullptr);
  show("Longer", {}, 6s);
  clock.advance(5s);
  EXPECT_EQ(shownText(), "Longer");
  clock.advance(1s);
  EXPECT_EQ(anchoredMessagePanel(controller), nullptr);
}

TEST_F(AnchoredMessageTest, TheActionClosesThePanelBeforeItsCallbackRuns) {
  std::vector<bool> openWhenCalled;
  // The vector records the number of calls as well as the state: a single false means one call,
  // made with the panel already gone.
  show("Marker deleted", SnackAction{.label = "Undo", .onPressed = [&] {
                           openWhenCalled.push_back(anchoredMessagePanel(controller) != nullptr);
                         }});
  ToastCard* panel = anchoredMessagePanel(controller);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->actionButton(), nullptr);
  clock.settle();
  click(panel->actionButton());
  EXPECT_EQ(openWhenCalled, std::vector<bool>{false});
  frame();
  EXPECT_EQ(overlay->entries().size(), 0u);
}

TEST_F(AnchoredMessageTest, ANarrowPanelPutsItsActionUnderTheMessage) {
  const struct {
    int areaWidth;
    bool sideBySide;
  } cases[] = {{242, true}, {241, false}};  // 180 and 179 px of room inside the card's margins
  for (const auto& c : cases) {
    SCOPED_TRACE(c.areaWidth);
    // The panel is 32 px narrower than the area, and the card's shadow and margins take another
    // 30: 242 - 32 - 30 = 180, and 241 leaves 179.
    pane->resize(c.areaWidth, 700);
    frame();
    show("Marker deleted", SnackAction{.label = "Undo", .onPressed = [] {}});
    clock.settle();
    ToastCard* panel = anchoredMessagePanel(controller);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), c.areaWidth - 32);
    EXPECT_EQ(panel->contentRoom(), c.sideBySide ? 180 : 179);
    QLabel* text = nullptr;
    // The action may turn up among the labels too, so it is skipped and the first other label is
    // taken as the message.
    for (QLabel* label : panel->findChildren<QLabel*>()) {
      if (label != panel->actionButton() && !text) text = label;
    }
    ASSERT_NE(text, nullptr);
    const QRect message(text->mapTo(panel, QPoint(0, 0)), text->size());
    const QRect action(panel->actionButton()->mapTo(panel, QPoint(0, 0)), panel->actionButton()->size());
    EXPECT_EQ(action.left() > message.right(), c.sideBySide);
    EXPECT_EQ(action.top() > message.bottom(), !c.sideBySide);
  }
}

TEST_F(AnchoredMessageTest, NothingShowsWhileTheAreaIsClosedOrTooSmall) {
  anchor->setOpen(false);
  // The closed state counts at once, without a frame in between.
  show("Hidden");
  EXPECT_EQ(anchoredMessagePanel(controller), nullptr);
  anchor->setOpen(true);
  show("Shown");
  EXPECT_EQ(shownText(), "Shown");
  anchor->setOpen(false);
  EXPECT_EQ(anchoredMessagePanel(controller), nullptr) << "the area closing closes the panel";
  // The controller lets go of the panel immediately, but its overlay entry is checked after a
  // frame.
  frame();
  EXPECT_EQ(overlay->entries().size(), 0u);

  anchor->setOpen(true);
  // The inset is 621, which leaves 700 - 621 - 32 = 47 px, one less than the panel needs.
  anchor->setMinimumBottomInset(700 - 47 - 32);  // 47 px of height left
  show("Squeezed");
  ASSERT_NE(anchoredMessagePanel(controller), nullptr);
  EXPECT_EQ(shownText(), "") << "the layer stays, the panel is not drawn";
  anchor->setMinimumBottomInset(0);
  frame();
  EXPECT_EQ(shownText(), "Squeezed") << "room again: rebuilt after the frame";
}

}  // namespace
}  // namespace orvane::common
