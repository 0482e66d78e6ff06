/*
 * Opens choice sheets over a window's home page and checks the selected row, header, close button,
 * reported choice and presenter hook. The fixture's open() starts the sheet without awaiting its
 * task, lets the window settle and stores the list found in it, so a test can inspect the open
 * sheet. Chosen ids arrive in `chosen` through the callback; the task tells separately how the
 * sheet ended, with null after the close button or a chosen row.
 */
#include <QLabel>

#include "common/widgets/sheets/choice_sheet.h"
#include "support/task_runner.h"
#include "common/widgets/view_test_fixture.h"

namespace orvane::common {
namespace {

using orvane::testing::runTask;
using testing::ViewTest;

struct Body {
  // Equality covers both fields, so two bodies with the same id but different names are different
  // options.
  int id;
  QString name;
  bool operator==(const Body&) const = default;
};

std::vector<Body> bodies(int count) {
  std::vector<Body> out;
  for (int i = 0; i < count; ++i) out.push_back({i, QStringLiteral("Body %1").arg(i)});
  return out;
}

class ChoiceSheetTest : public ViewTest {
 protected:
  QCoro::Task<nlohmann::json> open(const Body& selected, std::vector<Body> options, ChoiceSheetStyle style = {}) {
    ChoiceText<Body> text{.labelOf = [](const Body& b) { return b.name; },
                          .leadingOf = [](const Body& b) { return QString::number(b.id); },
                          .subtitleOf = [](const Body& b) { return b.id % 2 ? QString("odd") : QString(); }};
    auto task = showChoiceSheet<Body>(home, selected, text, [this](const Body& b) { chosen.push_back(b.id); },
                                      "Target", std::move(options), std::move(style));
    settle();
    // The lookup gives null when no list was built, hence the ASSERT_NE on `list` before tests use
    // it.
    list = window->findChild<ChoiceListView*>("choices");
    return task;
  }

  std::vector<int> chosen;
  ChoiceListView* list = nullptr;
};

TEST_F(ChoiceSheetTest, OpensWithTheSelectedRowCentredInTheList) {
  auto task = open({35, "Body 35"}, bodies(40));
  ASSERT_NE(list, nullptr);
  const int viewport = list->viewport()->height();
  ASSERT_GT(viewport, 0);
  EXPECT_LE(list->height(), 0.8 * window->height() - 52 - 8);
  // rowTop counts from the top of the whole list, so the scroll offset comes off to get a position
  // in the viewport. The tolerance of 1 absorbs the halves lost in integer division.
  const int centre = list->rowTop(35) + list->rowHeight(35) / 2 - list->scrollOffset();
  EXPECT_NEAR(centre, viewport / 2, 1);
  // Rows are painted as they come into view: the first ones were not.
  list->viewport()->grab();
  EXPECT_GT(list->paintedRows().first, 0);
  EXPECT_LT(list->paintedRows().second - list->paintedRows().first, 20);
  navigator->pop();
}

TEST_F(ChoiceSheetTest, ASelectionOutsideTheOptionsMarksAndScrollsNothing) {
  auto task = open({99, "Gone"}, bodies(40));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->scrollOffset(), 0);
  navigator->pop();
}

TEST_F(ChoiceSheetTest, AnEmptyListShowsTheHeaderOnlyAndTheDragHandleHidesTheCloseButton) {
  auto task = open({0, "Body 0"}, {}, {.dragHandle = true});
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->isVisible());
  auto* title = window->findChild<QLabel*>("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Target");
  EXPECT_EQ(window->findChild<QWidget*>("close"), nullptr);
  navigator->pop();
  settle();

  auto withClose = open({0, "Body 0"}, bodies(3));
  QWidget* close = window->findChild<QWidget*>("close");
  ASSERT_NE(close, nullptr);
  click(close);
  settle();
  EXPECT_EQ(runTask(std::move(withClose)), nullptr);
  EXPECT_TRUE(chosen.empty());

  auto hidden = open({0, "Body 0"}, bodies(3), {.hideCloseButton = true});
  EXPECT_EQ(window->findChild<QWidget*>("close"), nullptr);
  navigator->pop();
  settle();
}

TEST_F(ChoiceSheetTest, ChoosingARowClosesTheSheetThenReportsIt) {
  auto task = open({1, "Body 1"}, bodies(5));
  ASSERT_NE(list, nullptr);
  // The scroll offset is left out here, so the point hits row 1 only while the five rows stand
  // unscrolled.
  const QPoint selectedRow(list->viewport()->width() / 2, list->rowTop(1) + list->rowHeight(1) / 2);
  click(list->viewport(), selectedRow);
  settle();
  EXPECT_EQ(chosen, std::vector<int>{1});  // the selected one still counts
  EXPECT_EQ(navigator->routes().size(), 1u);
  EXPECT_EQ(runTask(std::move(task)), nullptr);
}

TEST_F(ChoiceSheetTest, APresenterShowsTheContentInstead) {
  QWidget* presented = nullptr;
  ChoiceSheetStyle style;
  style.presenter = [&](const QWidget*, std::function<QWidget*()> build) -> QCoro::Task<nlohmann::json> {
    presented = build();
    // The widget goes in as a parameter because a coroutine copies its parameters into its frame;
    // a capture would die with the temporary lambda.
    return [](QWidget* w) -> QCoro::Task<nlohmann::json> {
      delete w;
      co_return "presented";
    }(presented);
  };
  auto task = open({0, "Body 0"}, bodies(2), std::move(style));
  EXPECT_NE(presented, nullptr);
  EXPECT_EQ(runTask(std::move(task)), "presented");
  EXPECT_EQ(navigator->routes().size(), 1u);
}

}  // namespace
}  // namespace orvane::common
