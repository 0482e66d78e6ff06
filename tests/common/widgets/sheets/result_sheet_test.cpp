#include "common/widgets/sheets/result_sheet.h"

#include <QLabel>
#include <optional>
#include <string>

#include "common/widgets/view_test_fixture.h"
#include "platform/ui/navigator.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using orvane::testing::runTask;
using testing::ViewTest;

class ResultSheetTest : public ViewTest {
 protected:
  template <typename T>
  QCoro::Task<std::optional<T>> open() {
    auto task = showResultSheet<T>(home, [this] {
      content = new QLabel("Samples");
      return content;
    });
    settle();
    return task;
  }

  QLabel* content = nullptr;
};

TEST_F(ResultSheetTest, ShowsTheContentOverTheAdaptiveBarrierAndHandsBackTheTypedChoice) {
  auto task = open<int>();
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(navigator->routes().size(), 2u);
  EXPECT_EQ(platform::ui::Route::of(content), navigator->currentRoute());
  EXPECT_EQ(navigator->currentRoute()->barrierColor(), QColor(0, 0, 0, 138));

  navigator->pop(12);
  settle();
  EXPECT_EQ(runTask(std::move(task)), std::optional<int>(12));
  EXPECT_EQ(navigator->routes().size(), 1u);
}

TEST_F(ResultSheetTest, ClosingWithoutAChoiceAnswersNone) {
  struct Case {
    const char* name;
    bool removeInstead;
  };
  for (const Case& c : {Case{"popped", false}, Case{"removed", true}}) {
    SCOPED_TRACE(c.name);
    auto task = open<std::string>();
    if (c.removeInstead) {
      navigator->removeRoute(*navigator->currentRoute());
    } else {
      navigator->pop();
    }
    settle();
    EXPECT_EQ(runTask(std::move(task)), std::nullopt);
    EXPECT_EQ(navigator->routes().size(), 1u);
  }
}

TEST_F(ResultSheetTest, ATapOutsideClosesOnlyADismissibleSheet) {
  for (const bool dismissible : {true, false}) {
    SCOPED_TRACE(dismissible ? "dismissible" : "not dismissible");
    auto task = showAdaptiveSheet(
        home, [] { return new QLabel("Exporting"); }, true, std::nullopt, dismissible);
    settle();
    ASSERT_EQ(navigator->routes().size(), 2u);
    EXPECT_EQ(navigator->currentRoute()->barrierDismissible(), dismissible);
    click(QPoint(20, 20));
    settle();
    EXPECT_EQ(navigator->routes().size(), dismissible ? 1u : 2u);
    // Its caller still closes it.
    if (!dismissible) navigator->pop();
    settle();
    EXPECT_TRUE(runTask(std::move(task)).is_null());
    EXPECT_EQ(navigator->routes().size(), 1u);
  }
}

TEST_F(ResultSheetTest, ARawChoiceOfAnotherTypeIsReportedNotTurnedIntoNone) {
  auto task = open<int>();
  navigator->pop("twelve");
  settle();
  EXPECT_THROW(runTask(std::move(task)), nlohmann::json::type_error);
}

TEST_F(ResultSheetTest, WithoutANavigatorTheOpeningFails) {
  QWidget stray;
  EXPECT_THROW(runTask(showResultSheet<int>(&stray, [] { return new QLabel("x"); })), std::logic_error);
}

}  // namespace
}  // namespace orvane::common
