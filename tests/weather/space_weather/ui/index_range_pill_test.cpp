// The span sheet of the index charts: its four spans in order with their
// labels, the current one marked, and a choice set as the app-wide span that
// every pill over it follows.
#include "weather/space_weather/ui/index_range_pill.h"

#include <QLabel>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "support/task_runner.h"
#include "weather/space_weather/geomagnetic_index_source.h"

namespace orvane::weather {
namespace {

using base::Duration;

class IndexRangePillTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  // The two range windows are app-wide and outlive the fixture, so the spans go back to 7 and 3
  // days here; otherwise the choice of one test would be the start of the next.
  void TearDown() override {
    dstRangeWindow().setValue(Duration::days(7));
    hp30RangeWindow().setValue(Duration::days(3));
    ViewTest::TearDown();
  }
  // Reads the rows through `list`, so a test has to find the open sheet's list first; before that
  // the pointer is null.
  QStringList labels() const {
    QStringList out;
    for (int i = 0; i < list->rowCount(); ++i) out << list->row(i).label;
    return out;
  }

  // Null until a test opens the sheet; the view is found inside the window, whose widget tree owns
  // it.
  common::ChoiceListView* list = nullptr;
};

TEST_F(IndexRangePillTest, FourSpansTheCurrentMarkedAndAChoiceMovesEveryPill) {
  // Two pills over one window and a third over another: a single choice then shows both that
  // sharers follow and that the other window stays put.
  auto* first = new IndexRangePill(dstRangeWindow(), home);
  auto* second = new IndexRangePill(dstRangeWindow(), home);
  auto* other = new IndexRangePill(hp30RangeWindow(), home);
  settle();
  EXPECT_EQ(first->shownLabel(), "7d");
  EXPECT_EQ(other->shownLabel(), "3d");

  // The picker's task is held while the sheet is open and only run to its end after the click has
  // made the choice.
  auto task = showIndexRangePicker(first, dstRangeWindow());
  settle();
  list = window->findChild<common::ChoiceListView*>("choices");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(labels(), (QStringList{"1d", "3d", "7d", "1mo"}));
  EXPECT_EQ(list->selectedIndex(), 2) << "7 days, the span every start begins with";
  auto* title = window->findChild<QLabel*>("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Time range");
  // Index 3 is "1mo"; half its row height below the row's top puts the click in its middle.
  click(list->viewport(), QPoint(list->viewport()->width() / 2, list->rowTop(3) + list->rowHeight(3) / 2));
  settle();
  orvane::testing::runTask(std::move(task));
  EXPECT_EQ(dstRangeWindow().value(), Duration::days(30));
  settle();
  EXPECT_EQ(first->shownLabel(), "1mo");
  EXPECT_EQ(second->shownLabel(), "1mo");
  EXPECT_EQ(other->shownLabel(), "3d") << "the Hp30 span is its own";
}

}  // namespace
}  // namespace orvane::weather
