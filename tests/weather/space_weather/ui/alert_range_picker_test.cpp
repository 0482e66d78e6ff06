// The alert range sheet: its five choices in order, the current range marked
// only when it is one of them, and a choice stored in the app-wide range.
#include "weather/space_weather/ui/alert_range_picker.h"

#include <QLabel>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "support/task_runner.h"
#include "weather/space_weather/alert_range.h"

namespace orvane::weather {
namespace {

using base::Duration;

class AlertRangePickerTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // The range is one value for the whole app and outlives a test, so each test starts from 7
    // days and TearDown puts 7 days back for whatever runs next in the process.
    spaceWeatherAlertRange().setValue(Duration::days(7));
  }
  void TearDown() override {
    spaceWeatherAlertRange().setValue(Duration::days(7));
    ViewTest::TearDown();
  }
  // Returns the picker's task unfinished: the caller first closes the sheet, by a choice or a pop,
  // and then runs the task to its end. `list` is null if no list named "choices" was found, so the
  // tests assert on it before use.
  QCoro::Task<> open(const char* locale) {
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
    auto task = showAlertRangePicker(home);
    settle();
    list = window->findChild<common::ChoiceListView*>("choices");
    return task;
  }
  QStringList labels() const {
    QStringList out;
    for (int i = 0; i < list->rowCount(); ++i) out << list->row(i).label;
    return out;
  }
  void choose(int index) {
    // The middle of the row: half the viewport across, and the row's top plus half its height.
    click(list->viewport(), QPoint(list->viewport()->width() / 2, list->rowTop(index) + list->rowHeight(index) / 2));
    settle();
  }

  common::ChoiceListView* list = nullptr;
};

TEST_F(AlertRangePickerTest, FiveChoicesTheCurrentMarkedAndAllLastStoredAsZero) {
  int changes = 0;
  // Added after SetUp has stored the 7 days, so the one change counted below is the choice alone.
  const platform::ListenerHandle listener = spaceWeatherAlertRange().addListener([&] { ++changes; });
  auto task = open("en");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(labels(), (QStringList{"1d", "3d", "7d", "14d", "All"}));
  EXPECT_EQ(list->selectedIndex(), 2);
  auto* title = window->findChild<QLabel*>("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Date Range");
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/alert_range_picker.png"));
  // Row 4 is "All", which is stored as a zero duration.
  choose(4);
  orvane::testing::runTask(std::move(task));
  EXPECT_EQ(spaceWeatherAlertRange().value(), Duration());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(navigator->routes().size(), 1u) << "the sheet closed";
}

TEST_F(AlertRangePickerTest, ARangeThatIsNoChoiceMarksNoneAndAChoiceReplacesIt) {
  // Two days falls between the 1d and 3d rows, so the selection must be empty and not the nearest
  // row.
  spaceWeatherAlertRange().setValue(Duration::days(2));
  auto task = open("de");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->selectedIndex(), std::nullopt);
  EXPECT_EQ(list->rowCount(), 5);
  choose(0);
  orvane::testing::runTask(std::move(task));
  EXPECT_EQ(spaceWeatherAlertRange().value(), Duration::days(1));
}

TEST_F(AlertRangePickerTest, ClosingWithoutAChoiceKeepsTheRange) {
  auto task = open("en");
  ASSERT_NE(list, nullptr);
  // Nothing is chosen here, yet the task must still finish and the 7 days from SetUp must remain.
  navigator->pop();
  settle();
  orvane::testing::runTask(std::move(task));
  EXPECT_EQ(spaceWeatherAlertRange().value(), Duration::days(7));
}

}  // namespace
}  // namespace orvane::weather
