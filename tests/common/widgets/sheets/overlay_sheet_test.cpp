/*
 * Exercises sheets that live in the window's overlay instead of on a navigator route: their place
 * and size, the ways to close them, and the clean-up afterwards. An open sheet has an entry in the
 * popup dismissers and an overlay handle in the registry, and both must be gone once it closes.
 * The fixture's open() makes the content, shows it and returns the pending task. The task carries
 * the content's result, or null (a default json) when the sheet is dismissed. Drags run on the
 * fixture's clock, so their speed is set by the test.
 */
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/open_sheet_registry.h"
#include "common/widgets/sheets/overlay_sheet.h"
#include "common/widgets/dialogs/popup_dismissers.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using orvane::testing::runTask;
using testing::SizedPage;
using testing::ViewTest;

class OverlaySheetTest : public ViewTest {
 protected:
  // Opens a sheet from the home page; `content` is kept for the test.
  QCoro::Task<json> open(OverlaySheetOptions options = {}, QSize contentSize = {300, 160}) {
    content = new SizedPage(contentSize);
    auto task = showOverlaySheet(home, content, options);
    settle();
    return task;
  }

  // The sheet around the content.
  OverlaySheet* sheet() const {
    // The search starts at the content and gives null once the content is deleted, because the
    // QPointer has cleared itself by then.
    for (QWidget* w = content; w != nullptr; w = w->parentWidget()) {
      if (auto* found = dynamic_cast<OverlaySheet*>(w)) return found;
    }
    return nullptr;
  }

  OpenSheetRegistry& registry() { return *openSheetRegistry(home); }

  // Drags the handle strip down by `total` pixels in `steps` moves, `stepTime`
  // apart, then rests `rest` and releases.
  void dragHandle(int total, int steps, std::chrono::milliseconds stepTime, std::chrono::milliseconds rest) {
    QWidget* strip = sheet()->handleStrip();
    // The start point is fixed in window coordinates before the press. The strip moves along with
    // the sheet, so mapping it anew for each move would add the distance already dragged.
    const QPoint start = strip->mapTo(window.get(), strip->rect().center());
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, start);
    for (int i = 1; i <= steps; ++i) {
      clock.advance(stepTime);
      // Multiplying before dividing makes the last move land exactly on `total`: 57 in 4 steps
      // gives 14, 28, 42 and 57.
      QTest::mouseMove(window->windowHandle(), start + QPoint(0, total * i / steps));
    }
    // Time spent at rest before the release takes the speed out of the drag, so a slow case is
    // judged by distance alone.
    clock.advance(rest);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, start + QPoint(0, total));
    platform::FrameScheduler::instance().pumpFrame();
    settle();
  }

  QPointer<QWidget> content;
};

TEST_F(OverlaySheetTest, SitsAtTheBottomAboveRoutesAndClosesWithTheContentsResult) {
  auto task = open();
  ASSERT_NE(sheet(), nullptr);
  EXPECT_TRUE(sheet()->isVisible());
  const QRect frame(sheet()->mapTo(window.get(), QPoint(0, 0)), sheet()->size());
  // QRect::bottom() is top + height - 1, so a sheet flush with the window's lower edge ends at
  // height - 1.
  EXPECT_EQ(frame.bottom(), window->height() - 1);
  EXPECT_EQ(frame.width(), 640);
  EXPECT_EQ(frame.height(), kOverlaySheetHandleStrip + 160);
  EXPECT_EQ(popupDismissers().size(), 1u);
  ASSERT_EQ(registry().overlayHandles().size(), 1u);

  closeSheetOrPop(content, json{{"picked", 3}});
  settle();
  EXPECT_EQ(runTask(std::move(task)), (json{{"picked", 3}}));
  EXPECT_TRUE(popupDismissers().empty());
  EXPECT_TRUE(registry().overlayHandles().empty());
  EXPECT_TRUE(content.isNull());
}

TEST_F(OverlaySheetTest, HeightIsCappedAtMostOfTheWindow) {
  auto task = open({}, {300, 2000});
  EXPECT_EQ(sheet()->height(), static_cast<int>(0.72 * window->height()));
  dismissAllPopups();
  EXPECT_EQ(runTask(std::move(task)), json());
}

TEST_F(OverlaySheetTest, ClosingTwiceCompletesOnce) {
  auto task = open();
  // The test keeps the handle itself, as the registry lets go of it on closing. Its `close` can
  // still be called late and must not overwrite the "first" result.
  const OpenSheetHandlePtr handle = registry().top();
  closeSheetOrPop(content, json("first"));
  ASSERT_TRUE(handle->close);
  handle->close();           // the handle's close after the popup went
  EXPECT_FALSE(dismissNewestPopup());
  settle();
  EXPECT_EQ(runTask(std::move(task)), json("first"));
}

TEST_F(OverlaySheetTest, DragFarOrFastClosesElseSnapsBack) {
  struct Case {
    const char* name;
    int drag;
    int steps;
    std::chrono::milliseconds stepTime;
    std::chrono::milliseconds rest;
    bool closes;
  };
  // Distance and speed each suffice to close: 57 pixels do it slowly where 56 do not, and 30
  // pixels do it when covered in 15 ms with no rest before the release.
  const std::vector<Case> cases = {
      {"56 slowly", 56, 4, 50ms, 60ms, false},
      {"57 slowly", 57, 4, 50ms, 60ms, true},
      {"short and fast", 30, 3, 5ms, 0ms, true},
      {"up, never above its place", -80, 4, 50ms, 60ms, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto task = open();
    const int top = sheet()->y();
    dragHandle(c.drag, c.steps, c.stepTime, c.rest);
    if (c.closes) {
      EXPECT_TRUE(content.isNull());
      EXPECT_EQ(runTask(std::move(task)), json());
    } else {
      ASSERT_FALSE(content.isNull());
      EXPECT_EQ(sheet()->y(), top);
      EXPECT_EQ(sheet()->dragOffset(), 0);
      // A sheet that snapped back is still open, so it is dismissed here before the next round
      // opens its own.
      dismissNewestPopup();
      settle();
      runTask(std::move(task));
    }
  }
}

TEST_F(OverlaySheetTest, AnUpwardDragStopsAtRestSoTheNextDownwardMoveCountsFromThere) {
  auto task = open();
  const int top = sheet()->y();
  QWidget* strip = sheet()->handleStrip();
  const QPoint start = strip->mapTo(window.get(), strip->rect().center());
  QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, start);
  clock.advance(50ms);
  QTest::mouseMove(window->windowHandle(), start + QPoint(0, -30));
  EXPECT_EQ(sheet()->dragOffset(), 0) << "never above its place";
  clock.advance(50ms);
  // The pointer goes from 30 above the press point to 10 below it, a step of 40. The offset was
  // held at 0, so it becomes 0 + 40 and not the 10 measured from the press.
  QTest::mouseMove(window->windowHandle(), start + QPoint(0, 10));
  EXPECT_EQ(sheet()->dragOffset(), 40) << "the 40 px down count from rest, not from 30 px above it";
  EXPECT_EQ(sheet()->y(), top + 40);
  clock.advance(200ms);
  QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, start + QPoint(0, 10));
  platform::FrameScheduler::instance().pumpFrame();
  settle();
  ASSERT_FALSE(content.isNull()) << "40 px slowly is not enough";
  EXPECT_EQ(sheet()->y(), top);
  dismissNewestPopup();
  settle();
  runTask(std::move(task));
}

TEST_F(OverlaySheetTest, TakesTheWindowWidthUpTo640Centred) {
  for (const auto& [windowWidth, sheetWidth] : {std::pair{500, 500}, std::pair{639, 639}, std::pair{641, 640},
                                                std::pair{1200, 640}}) {
    SCOPED_TRACE(windowWidth);
    // Each round gets a window of its own width. Odd remainders round down: 641 leaves 1 pixel
    // beside the 640 wide sheet, so left is 0, while 1200 gives 280.
    openWindow({windowWidth, 700});
    auto task = open();
    const QRect frame(sheet()->mapTo(window.get(), QPoint(0, 0)), sheet()->size());
    EXPECT_EQ(frame.width(), sheetWidth);
    EXPECT_EQ(frame.left(), (windowWidth - sheetWidth) / 2);
    dismissAllPopups();
    settle();
    runTask(std::move(task));
  }
}

TEST_F(OverlaySheetTest, ClosingTheTopMostClosesOnlyTheLaterSheet) {
  EXPECT_FALSE(dismissNewestPopup()) << "none open";
  auto earlier = open();
  // The second open() overwrites `content`, so the first sheet's content is kept under another
  // name to show that it survives.
  QPointer<QWidget> earlierContent = content;
  auto later = open();
  EXPECT_TRUE(dismissNewestPopup());
  settle();
  EXPECT_TRUE(content.isNull());
  EXPECT_FALSE(earlierContent.isNull());
  EXPECT_EQ(runTask(std::move(later)), json());
  EXPECT_EQ(popupDismissers().size(), 1u);
  closeSheetOrPop(earlierContent, json(7));
  settle();
  EXPECT_EQ(runTask(std::move(earlier)), json(7));
  EXPECT_FALSE(dismissNewestPopup());
}

TEST_F(OverlaySheetTest, ADragDismissalThenAStackCloseCompletesOnce) {
  auto task = open();
  dragHandle(120, 4, 50ms, 60ms);  // closes after the frame
  ASSERT_TRUE(content.isNull());
  EXPECT_FALSE(dismissNewestPopup()) << "the dragged-away sheet left the stack";
  EXPECT_TRUE(registry().overlayHandles().empty());
  EXPECT_EQ(runTask(std::move(task)), json());
}

TEST_F(OverlaySheetTest, ModalBarrierTapCloses) {
  auto task = open({.scrollable = true, .modalBarrier = true});
  // The point is near the top left corner, far from the sheet at the bottom, so the click meets
  // the barrier.
  click(QPoint(20, 20));
  settle();
  EXPECT_TRUE(content.isNull());
  EXPECT_EQ(runTask(std::move(task)), json());
  EXPECT_EQ(platform::ui::OverlayHost::rootOf(home)->entries().size(), 1u);  // the navigator's own only
}

TEST_F(OverlaySheetTest, DismissAllClosesNewestFirst) {
  std::vector<int> order;
  const auto removeOne = registerPopupDismisser([&] { order.push_back(1); });
  auto popup = open();
  // This entry is removed before the dismissal, so 99 must not turn up in `order`. The sheet adds
  // no number of its own, which leaves 2 before 1, the reverse of registration.
  const auto removeGone = registerPopupDismisser([&] { order.push_back(99); });
  const auto removeTwo = registerPopupDismisser([&] { order.push_back(2); });
  removeGone();
  removeGone();  // harmless twice
  dismissAllPopups();
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  settle();
  EXPECT_TRUE(content.isNull());
  EXPECT_EQ(runTask(std::move(popup)), json());
  removeOne();
  removeTwo();
  EXPECT_TRUE(popupDismissers().empty());
}

TEST_F(OverlaySheetTest, WindowGoingCompletesWithNull) {
  auto task = open();
  // The window is destroyed with the sheet still open. The task must finish with null all the
  // same, or whoever awaits it would wait for good.
  window.reset();
  settle();
  EXPECT_EQ(runTask(std::move(task)), json());
  EXPECT_TRUE(popupDismissers().empty());
}

TEST_F(OverlaySheetTest, Snapshot) {
  auto* label = new QLabel(QStringLiteral("Overlay sheet content"));
  QPalette palette = label->palette();
  // The label sits on the themed sheet, so it takes the theme's text colour instead of the default
  // palette's.
  palette.setColor(QPalette::WindowText, platform::ui::Theme::of(home).colors().text);
  label->setPalette(palette);
  label->setMinimumHeight(120);
  label->setAlignment(Qt::AlignCenter);
  auto task = showOverlaySheet(home, label, {.scrollable = false, .modalBarrier = true});
  settle();
  EXPECT_TRUE(window->grab().save(testing::snapshotDir() + QStringLiteral("/overlay_sheet.png")));
  dismissAllPopups();
  settle();
  runTask(std::move(task));
}

}  // namespace
}  // namespace orvane::common
