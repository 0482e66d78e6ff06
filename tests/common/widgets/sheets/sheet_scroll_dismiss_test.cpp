#include "common/widgets/sheets/sheet_scroll_dismiss.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>

#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/animation.h"
#include "platform/ui/route.h"
#include "platform/ui/scope.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using testing::ViewTest;

// A scroll-dismiss view 500 px high over an open controller, outside any sheet.
class SheetScrollDismissTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller.setValue(1);
    view = std::make_unique<SheetScrollDismiss>(
        &controller, [this] { return canDrag; }, [this] { ++dismissals; }, new QWidget);
    view->resize(300, 500);
    callbacks = std::make_shared<SheetDragCallbacks>(SheetDragCallbacks{
        .onDragStart = [this] { ++starts; },
        .onDragEnd = [this](QPointF velocity, bool closing) { ends.push_back({velocity, closing}); }});
    outer.resize(300, 500);
    view->setParent(&outer);
    platform::ui::provideScope(&outer, callbacks);
  }
  void TearDown() override {
    view.reset();
    platform::ui::withdrawScope<SheetDragCallbacks>(&outer);
  }

  platform::ui::ManualAnimationClock clock;
  platform::ui::Animation controller{{std::chrono::milliseconds(250)}};
  QWidget outer;
  std::unique_ptr<SheetScrollDismiss> view;
  std::shared_ptr<SheetDragCallbacks> callbacks;
  bool canDrag = true;
  int dismissals = 0;
  int starts = 0;
  std::vector<std::pair<QPointF, bool>> ends;
};

TEST_F(SheetScrollDismissTest, TheOverScrollPastTheTopMovesTheSheet) {
  // 300 px from the top, a 500 px step: the list reaches its top, the sheet moves 200 px.
  EXPECT_DOUBLE_EQ(view->dragStep(500, 300), 300);
  EXPECT_TRUE(view->sheetDragging());
  EXPECT_TRUE(view->dragStarted());
  EXPECT_EQ(starts, 1);
  EXPECT_DOUBLE_EQ(controller.value(), 1 - 200.0 / 500);
  // Once the sheet moves, every further step goes to it.
  EXPECT_DOUBLE_EQ(view->dragStep(50, 0), 0);
  EXPECT_DOUBLE_EQ(controller.value(), 1 - 250.0 / 500);
  EXPECT_EQ(starts, 1) << "told once per drag";
}

TEST_F(SheetScrollDismissTest, StepsWithinTheContentOrUpwardOnlyScroll) {
  const std::pair<double, double> cases[] = {{100, 300}, {300, 300}, {-40, 300}, {-40, 0}, {0, 0}};
  for (const auto& [step, distance] : cases) {
    EXPECT_DOUBLE_EQ(view->dragStep(step, distance), step) << step << " at " << distance;
    EXPECT_FALSE(view->sheetDragging());
  }
  EXPECT_DOUBLE_EQ(controller.value(), 1);
  EXPECT_EQ(starts, 0);
  EXPECT_FALSE(view->release(-2000)) << "a release without a sheet drag leaves the fling to the content";
  EXPECT_TRUE(ends.empty());
}

TEST_F(SheetScrollDismissTest, NoDragWhileCanDragSaysNoOrWithoutHeight) {
  canDrag = false;
  EXPECT_DOUBLE_EQ(view->dragStep(500, 0), 500);
  canDrag = true;
  view->resize(300, 0);
  EXPECT_DOUBLE_EQ(view->dragStep(500, 0), 500);
  EXPECT_DOUBLE_EQ(controller.value(), 1);
  EXPECT_FALSE(view->dragStarted());
}

TEST_F(SheetScrollDismissTest, DraggingBackUpToOpenHandsScrollingBackToTheContent) {
  view->dragStep(100, 0);  // sheet down 100 px
  EXPECT_DOUBLE_EQ(controller.value(), 0.8);
  // 150 px up: the sheet takes 100 and is open again; the content scrolls the other 50.
  EXPECT_DOUBLE_EQ(view->dragStep(-150, 0), -50);
  EXPECT_DOUBLE_EQ(controller.value(), 1);
  EXPECT_FALSE(view->sheetDragging());
  EXPECT_DOUBLE_EQ(view->dragStep(-30, 50), -30) << "the content scrolls from here";
  EXPECT_DOUBLE_EQ(controller.value(), 1);
}

TEST_F(SheetScrollDismissTest, ReleaseClosesBelowHalfOrOnAFastDownwardFling) {
  const struct {
    double moved;     // share of the height the sheet was moved down
    double velocity;  // the content's, negative downward
    bool closes;
  } cases[] = {
      {0.4, 0, false}, {0.6, 0, true}, {0.1, -701, true}, {0.1, -700, false}, {0.4, 900, false}, {0.5, 0, false},
  };
  for (const auto& c : cases) {
    controller.setValue(1);
    dismissals = 0;
    ends.clear();
    view->dragStep(c.moved * 500, 0);
    EXPECT_TRUE(view->release(c.velocity)) << "the content does not fling after a sheet drag";
    EXPECT_FALSE(view->sheetDragging());
    EXPECT_FALSE(view->dragStarted());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].first, QPointF(0, -c.velocity));
    EXPECT_EQ(ends[0].second, c.closes) << c.moved << " " << c.velocity;
    EXPECT_EQ(dismissals, c.closes ? 1 : 0) << c.moved << " " << c.velocity;
    if (!c.closes) {
      clock.settle();
      EXPECT_DOUBLE_EQ(controller.value(), 1) << "springs back";
    }
  }
}

TEST_F(SheetScrollDismissTest, ReleaseDuringAFrameSettlesAfterIt) {
  view->dragStep(400, 0);
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  platform::ListenerHandle during = frames.addPersistentFrameCallback([this] {
    if (dismissals == 0 && view->dragStarted()) view->release(0);
  });
  frames.pumpFrame();
  EXPECT_EQ(dismissals, 0) << "not while the frame is built";
  EXPECT_FALSE(view->dragStarted());
  frames.pumpFrame();
  EXPECT_EQ(dismissals, 1);
}

TEST_F(SheetScrollDismissTest, ADragThatMovedTheSheetBackToOpenDoesNotStopTheFling) {
  view->dragStep(100, 0);
  view->dragStep(-100, 0);
  EXPECT_FALSE(view->release(-100)) << "the sheet was no longer dragged at release";
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FALSE(ends[0].second);
}

// A sheet opened with the option, a long list in it, dragged with the mouse.
class ScrollDismissSheetTest : public ViewTest {
 protected:
  QScrollArea* openListSheet(bool horizontal = false) {
    auto* area = new QScrollArea;
    auto* column = new QWidget;
    if (horizontal) {
      column->setFixedSize(2000, 200);
    } else {
      column->setFixedSize(400, 2000);
    }
    area->setWidget(column);
    area->setMinimumHeight(400);
    AppModalSheetOptions options;
    options.scrollDismiss = true;
    options.scrollControlled = true;
    task = std::make_unique<QCoro::Task<nlohmann::json>>(
        showAppModalSheet([area] { return area; }, home, std::move(options)));
    settle();
    return area;
  }
  void drag(QWidget* viewport, int fromY, int toY, int x = 100) {
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(x, fromY));
    const int steps = std::abs(toY - fromY) / 10;
    for (int i = 0; i <= steps; ++i) QTest::mouseMove(viewport, QPoint(x, fromY + (toY > fromY ? 10 : -10) * i));
    QTest::mouseMove(viewport, QPoint(x, toY));
  }
  void snapshotWindow(const char* name) {
    EXPECT_TRUE(window->grab().save(testing::snapshotDir() + "/" + name + ".png"));
  }
  std::unique_ptr<QCoro::Task<nlohmann::json>> task;
};

TEST_F(ScrollDismissSheetTest, PullingTheListDownPastItsTopClosesTheSheet) {
  QScrollArea* area = openListSheet();
  auto* dismiss = dynamic_cast<SheetScrollDismiss*>(area->parentWidget());
  ASSERT_NE(dismiss, nullptr) << "the content sits in the scroll-dismiss view";
  platform::ui::Route* route = platform::ui::Route::of(area);
  ASSERT_NE(route, nullptr);
  area->verticalScrollBar()->setValue(100);
  const int height = dismiss->height();
  ASSERT_GT(height, 0);
  drag(area->viewport(), 20, 20 + 100 + height * 6 / 10);
  EXPECT_EQ(area->verticalScrollBar()->value(), 0) << "the list reached its top";
  EXPECT_NEAR(route->animation().value(), 0.4, 0.03);
  QTest::mouseRelease(area->viewport(), Qt::LeftButton, {}, QPoint(100, 20 + 100 + height * 6 / 10));
  snapshotWindow("sheet_scroll_dismiss_dragged");
  settle();
  EXPECT_TRUE(task->isReady()) << "the sheet closed";
}

TEST_F(ScrollDismissSheetTest, ASmallPullSpringsBackAndAHorizontalListNeverDragsTheSheet) {
  QScrollArea* area = openListSheet();
  platform::ui::Route* route = platform::ui::Route::of(area);
  const int height = area->parentWidget()->height();
  drag(area->viewport(), 20, 20 + height * 3 / 10);
  EXPECT_NEAR(route->animation().value(), 0.7, 0.03);
  snapshotWindow("sheet_scroll_dismiss_pulled");
  QTest::mouseRelease(area->viewport(), Qt::LeftButton, {}, QPoint(100, 20 + height * 3 / 10));
  settle();
  EXPECT_DOUBLE_EQ(route->animation().value(), 1);
  EXPECT_FALSE(task->isReady());
  EXPECT_TRUE(orvane::testing::runTask(navigator->maybePop()));
  settle();

  QScrollArea* sideways = openListSheet(true);
  platform::ui::Route* second = platform::ui::Route::of(sideways);
  drag(sideways->viewport(), 20, 300);
  EXPECT_DOUBLE_EQ(second->animation().value(), 1);
  QTest::mouseRelease(sideways->viewport(), Qt::LeftButton, {}, QPoint(100, 300));
  settle();
  EXPECT_FALSE(task->isReady());
}

TEST_F(ScrollDismissSheetTest, BottomSheetsTakeTheOptionAndPlainModalSheetsDoNot) {
  auto* bottom = new testing::SizedPage({400, 200});
  auto bottomTask = showAppBottomSheet(home, [bottom] { return bottom; });
  settle();
  EXPECT_NE(dynamic_cast<SheetScrollDismiss*>(bottom->parentWidget()), nullptr);
  EXPECT_TRUE(orvane::testing::runTask(navigator->maybePop()));
  settle();
  auto* plain = new testing::SizedPage({400, 200});
  auto plainTask = showAppModalSheet([plain] { return plain; }, home);
  settle();
  EXPECT_EQ(dynamic_cast<SheetScrollDismiss*>(plain->parentWidget()), nullptr);
}

// A page that lays out its content when first shown, as sheets that read
// their messages do, so that the sheet learns its height only then.
class ContentOnShowPage : public QWidget {
 public:
  QWidget* block = nullptr;

 protected:
  void showEvent(QShowEvent* event) override {
    if (layout() == nullptr) {
      auto* column = new QVBoxLayout(this);
      column->setContentsMargins(0, 8, 0, 12);
      block = new QWidget(this);
      block->setFixedHeight(240);
      column->addWidget(block);
    }
    QWidget::showEvent(event);
  }
};

TEST_F(ScrollDismissSheetTest, APageLaidOutWhenShownGetsItsHeightInTheSheet) {
  auto* page = new ContentOnShowPage;
  auto sheetTask = showAppBottomSheet(home, [page] { return page; });
  // The new layout asks for a new measure through the event queue.
  for (int i = 0; i < 4; ++i) {
    settle();
    QCoreApplication::processEvents();
  }
  ASSERT_NE(dynamic_cast<SheetScrollDismiss*>(page->parentWidget()), nullptr);
  ASSERT_NE(page->block, nullptr);
  EXPECT_GE(page->height(), 240 + 20);
  EXPECT_EQ(page->block->height(), 240);
}

}  // namespace
}  // namespace orvane::common
