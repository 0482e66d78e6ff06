// The shared time-range control: its sheet's five windows with their labels,
// the current one marked, a choice set as sunTimeWindow, and the pill's
// label following the window.
#include "weather/sun_imagery/ui/sun_time_window_pill.h"

#include <QLabel>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "support/task_runner.h"
#include "weather/sun_imagery/sun_page_notifiers.h"

namespace orvane::weather {
namespace {

using base::Duration;

// Gives the tests a window with English messages, which the sheet and the pill need for their
// labels. It is provided before a test body builds either of them.
class SunTimeWindowPillTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  // The window is shared by the whole process. Back at one day, it lets the pill test expect "24h"
  // without setting it first.
  void TearDown() override {
    sunTimeWindow().setValue(Duration::days(1));
    ViewTest::TearDown();
  }
  QStringList labels(common::ChoiceListView* list) const {
    QStringList out;
    for (int i = 0; i < list->rowCount(); ++i) out << list->row(i).label;
    return out;
  }
};

TEST_F(SunTimeWindowPillTest, SheetOffersTheFiveWindowsAndAChoiceSetsTheSharedWindow) {
  // Two days is the third of the five choices, so the sheet must open with index 2 selected.
  sunTimeWindow().setValue(Duration::days(2));
  auto task = showTimeWindowSheet(home);
  settle();
  auto* list = window->findChild<common::ChoiceListView*>("choices");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(labels(list), (QStringList{"8h", "24h", "2d", "4d", "7d"}));
  EXPECT_EQ(list->selectedIndex(), 2);
  auto* title = window->findChild<QLabel*>("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Time range");
  // Clicks the middle of the first row, "8h". The point is worked out from the row's own top and
  // height, so it holds for other fonts too.
  click(list->viewport(), QPoint(list->viewport()->width() / 2, list->rowTop(0) + list->rowHeight(0) / 2));
  settle();
  // The sheet's task is run to its end after the click, and the shared window is read only then.
  orvane::testing::runTask(std::move(task));
  EXPECT_EQ(sunTimeWindow().value(), Duration::hours(8));
}

TEST_F(SunTimeWindowPillTest, PillLabelFollowsTheWindow) {
  auto* pill = dynamic_cast<common::DropdownPill*>(buildTimeWindowPill(home));
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->params().leadingIcon, std::optional<std::string>("history"));
  EXPECT_EQ(pill->params().label, "24h");
  sunTimeWindow().setValue(Duration::days(7));
  EXPECT_EQ(pill->params().label, "7d");
  delete pill;
  sunTimeWindow().setValue(Duration::days(4));  // the pill's listener went with it
}

}  // namespace
}  // namespace orvane::weather
