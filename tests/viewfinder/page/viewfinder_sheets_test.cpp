/*
 * Checks the viewfinder's bottom sheets: first the drag arithmetic alone, then real sheets opened
 * in a 420 × 800 window. The tools sheet is dragged up to its limit and down to its minimum, where
 * it closes itself and the coroutine awaiting it resumes. The optics and lens sheets get a builder
 * callback, and the widget it returns is looked up by object name. Opening is detached, so events
 * have to be processed before anything can be inspected.
 */
#include "viewfinder/page/ui/viewfinder_sheets.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <optional>
#include <string>

#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/ui/bottom_sheet_route.h"

namespace orvane::viewfinder {
namespace {

TEST(DraggableSheetExtentTest, TheToolsSheetStaysBetween22And90PercentOfTheScreen) {
  const struct {
    double from;
    double dragDown;
    double to;
  } cases[] = {
      {0.40, 0, 0.40},       {0.40, -100, 0.50},    {0.40, -500, 0.90},  // no higher than 90 %
      {0.40, 100, 0.30},     {0.40, 180, 0.22},     {0.40, 900, 0.22},   // no lower than 22 %
      {0.89, -10, 0.90},     {0.23, 10, 0.22},
  };
  for (const auto& c : cases) {
    // A downward drag lowers the fraction by its share of the 1000 px height, and the result is
    // then clamped: 0.40 with -100 gives 0.50, while 0.40 with 900 gives -0.50 and stops at 0.22.
    EXPECT_NEAR(common::draggedSheetFraction(c.from, c.dragDown, 1000, kToolsSheetExtent), c.to, 1e-9)
        << c.from << " dragged " << c.dragDown;
  }
}

class ViewfinderSheetsTest : public common::testing::ViewTest {
 protected:
  void SetUp() override { openWindow({420, 800}); }
  platform::ui::Route* front() const { return navigator->currentRoute(); }
  // Lets the sheet route follow a changed size hint.
  void relayout() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      settle();
    }
  }
};

TEST_F(ViewfinderSheetsTest, TheToolsSheetOpensAt40PercentAndClosesWhenDraggedToItsMinimum) {
  bool closed = false;
  // The pointers are parameters, not captures: a coroutine copies its parameters into its own
  // frame, while captures would die with this temporary lambda once the sheet suspends it.
  platform::runDetached([](const QWidget* page, bool* done) -> QCoro::Task<> {
    co_await openToolsSheet(page, [] { return new QLabel(QStringLiteral("Tools")); });
    *done = true;
  }(home, &closed));
  settle();
  ASSERT_NE(dynamic_cast<platform::ui::BottomSheetRoute*>(front()), nullptr);
  auto* sheet = window->findChild<common::DraggableSheet*>(QStringLiteral("viewfinderToolsSheet"));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->height(), 320) << "40 % of 800";
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/viewfinder_tools_sheet.png"));

  sheet->dragBy(-2000);
  relayout();
  EXPECT_NEAR(sheet->fraction(), 0.9, 1e-9);
  EXPECT_EQ(sheet->height(), 720) << "never above 90 %";
  EXPECT_FALSE(closed);

  // From 720 px this drags 544 px down, to 176 px, which is 22 % of 800.
  sheet->dragBy(800 * (0.9 - 0.22));
  relayout();
  EXPECT_TRUE(closed) << "dragged down to 22 % it closes";
  EXPECT_EQ(front()->name(), "home");
}

TEST_F(ViewfinderSheetsTest, TheOpticsSheetShowsWhatThePageBuilds) {
  platform::runDetached(openOpticsSheet(home, [] {
    auto* label = new QLabel(QStringLiteral("24 mm · f/1.8"));
    label->setObjectName(QStringLiteral("optics"));
    return label;
  }));
  settle();
  EXPECT_NE(window->findChild<QLabel*>(QStringLiteral("optics")), nullptr);
  navigator->pop();
  settle();
}

TEST_F(ViewfinderSheetsTest, TheLensSheetTakesThreeQuartersOfTheWindow) {
  platform::runDetached(openLensSheet(home, [] {
    auto* label = new QLabel(QStringLiteral("Lens"));
    label->setObjectName(QStringLiteral("lens"));
    return label;
  }));
  settle();
  auto* lens = window->findChild<QLabel*>(QStringLiteral("lens"));
  ASSERT_NE(lens, nullptr);
  const auto* route = dynamic_cast<platform::ui::BottomSheetRoute*>(front());
  ASSERT_NE(route, nullptr);
  // The label's top-level window is the full 800 px one, so the sheet lies inside it.
  EXPECT_EQ(lens->window()->height(), 800);
  EXPECT_GE(lens->height(), 560) << "600 of 800, less the sheet's own frame";
  EXPECT_LE(lens->height(), 600);
  navigator->pop();
  settle();
}

}  // namespace
}  // namespace orvane::viewfinder
