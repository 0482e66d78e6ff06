/*
 * Runs bulk tasks below a real navigator and checks when the progress sheet appears, what it reads
 * and when it goes. Each task is a coroutine that turns the event loop itself, because the sheet
 * can only open and animate while events are handled. The sheet is found by its object name below
 * the navigator, and every test ends by waiting until none is visible. The number of items decides
 * whether there is a sheet at all; a failure must reach the caller either way.
 */
#include "user_data/lists/ui/progress_count_sheet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/lists/ui/progress_count_line.h"

namespace orvane::user_data {
namespace {

class ProgressCountSheetTest : public ::testing::Test {
 protected:
  ProgressCountSheetTest() {
    platform::ui::provideScope(navigator_, std::make_shared<platform::ui::Theme>());
    window_.resize(420, 720);
    navigator_->resize(420, 720);
    page_ = new QWidget;
    navigator_->push(std::make_unique<platform::ui::PageRoute>(page_, platform::ui::RouteSettings{.name = "home"}));
    // A Qt widget counts as visible only when its ancestors are shown too, so shownSheet() would
    // find nothing without this.
    window_.show();
  }

  // The progress sheet while it is shown, else null.
  QWidget* shownSheet() const {
    for (QWidget* sheet : navigator_->findChildren<QWidget*>("progressSheet")) {
      if (sheet->isVisible()) return sheet;
    }
    return nullptr;
  }

  static QString lineText(const QWidget* sheet) {
    // The cast is unchecked: the sheet must not be null, and it must hold a ProgressCountLine
    // under that object name.
    return static_cast<ProgressCountLine*>(sheet->findChild<QWidget*>("progressCountLine"))->label()->text();
  }

  QWidget window_;
  // The initialiser takes the address of window_, so this member has to stay below it.
  platform::ui::Navigator* navigator_ = new platform::ui::Navigator(&window_);
  QWidget* page_ = nullptr;
};

TEST_F(ProgressCountSheetTest, NineItemsRunWithoutASheetAndTenShowOne) {
  struct Case {
    int count;
    bool sheet;
  };
  for (const Case& c : {Case{1, false}, Case{9, false}, Case{10, true}, Case{40, true}}) {
    bool sawSheet = false;
    std::vector<std::pair<int, int>> reports;
    orvane::testing::runTask(common::runWithBulkProgress(page_, "folders", c.count, [&](common::ProgressReport report) -> QCoro::Task<> {
      // Reporting has to work without a sheet as well, as in the runs with 1 and 9 items.
      co_await report(1, c.count);
      // For 1 and 9 items the full 300 ms pass and the result is false; for 10 and 40 the wait
      // ends once the sheet is visible.
      sawSheet = orvane::testing::runLoopUntil([&] { return shownSheet() != nullptr; }, std::chrono::milliseconds(300));
      reports.emplace_back(1, c.count);
      co_return;
    }, progressCountSheet("folders", c.count)));
    EXPECT_EQ(sawSheet, c.sheet) << c.count << " items";
    EXPECT_EQ(reports.size(), 1U);
    // Without this wait, a sheet still closing could be taken for one opened by the next case.
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return shownSheet() == nullptr; })) << c.count << " items";
  }
}

TEST_F(ProgressCountSheetTest, TheSheetShowsTheCountsThenFullFor120MsAndCloses) {
  // Becomes null when the sheet is destroyed, which the timer callback below relies on.
  QPointer<QWidget> sheet;
  QString during;
  QString title;
  QElapsedTimer sinceEnd;
  QString atEnd;
  orvane::testing::runTask(common::runWithBulkProgress(page_, "plans", 12, [&](common::ProgressReport report) -> QCoro::Task<> {
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return shownSheet() != nullptr; }));
    sheet = shownSheet();
    co_await report(3, 12);
    during = lineText(sheet);
    title = sheet->findChild<QLabel*>("progressSheetTitle")->text();
    platform::ui::Route* route = platform::ui::Route::of(sheet);
    // The sheet opens with an animation; waiting for its end puts the fully opened sheet in the
    // picture.
    EXPECT_TRUE(orvane::testing::runLoopUntil([route] { return route->animation().value() >= 1.0; }));
    QCoreApplication::processEvents();
    sheet->window()->grab().save(QCoreApplication::applicationDirPath() + "/progress_sheet.png");
    // The sheet is set full as soon as the task is done.
    QTimer::singleShot(0, [&] {
      if (sheet) atEnd = lineText(sheet);
      sinceEnd.start();
    });
    co_return;
  }, progressCountSheet("plans", 12)));
  EXPECT_EQ(title, "12 plans");
  EXPECT_EQ(during, "25.0% (3/12)");
  EXPECT_EQ(atEnd, "100.0% (12/12)");
  // Measured from the callback to the return of the whole run, so the run itself must wait out the
  // full sheet. The bound of 100 leaves some slack below the 120 ms in the test's name.
  EXPECT_GE(sinceEnd.elapsed(), 100) << "the full sheet stays a moment";
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return shownSheet() == nullptr; }));
}

TEST_F(ProgressCountSheetTest, AFailureClosesTheSheetAndIsPassedOn) {
  // One count on each side of the limit: 5 items fail without a sheet, 25 with one open.
  for (const int count : {5, 25}) {
    bool sawSheet = false;
    const std::optional<std::runtime_error> error = orvane::testing::failureOf<std::runtime_error>(
        common::runWithBulkProgress(page_, "folders", count, [&](common::ProgressReport report) -> QCoro::Task<> {
          co_await report(2, count);
          sawSheet = orvane::testing::runLoopUntil([&] { return shownSheet() != nullptr; },
                                                   std::chrono::milliseconds(300));
          // An exception thrown in a coroutine is kept in its task and thrown again where that is
          // awaited, so it passes through the bulk run before failureOf catches it.
          throw std::runtime_error("the store is locked");
          co_return;
        }, progressCountSheet("folders", count)));
    ASSERT_TRUE(error.has_value());
    EXPECT_STREQ(error->what(), "the store is locked");
    EXPECT_EQ(sawSheet, count > 9);
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return shownSheet() == nullptr; })) << count << " items";
  }
}

}  // namespace
}  // namespace orvane::user_data
