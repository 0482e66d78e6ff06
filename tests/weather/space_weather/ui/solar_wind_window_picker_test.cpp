// The solar-wind window sheet: its five windows in order with their labels,
// the current one marked, and a choice set as the app-wide window.
#include "weather/space_weather/ui/solar_wind_window_picker.h"

#include <QLabel>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "support/task_runner.h"
#include "weather/space_weather/solar_wind_window_state.h"

namespace orvane::weather {
namespace {

using base::Duration;

// Opens the picker over the view-test page and keeps its list at hand, so a test can read the rows
// and then choose one or close the sheet.
class SolarWindWindowPickerTest : public common::testing::ViewTest {
 protected:
  // The window is process-wide, and the first test counts on finding one day selected.
  void TearDown() override {
    setSolarWindWindow(Duration::days(1));
    ViewTest::TearDown();
  }
  // Hands back the task still unfinished: it ends when the sheet closes. A test must therefore
  // choose a row or pop the sheet before it gives the task to runTask(). The messages are provided
  // first, as the sheet takes its texts from them.
  QCoro::Task<> open(const char* locale) {
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
    auto task = showSolarWindWindowPicker(home);
    settle();
    list = window->findChild<common::ChoiceListView*>("choices");
    return task;
  }
  QStringList labels() const {
    QStringList out;
    for (int i = 0; i < list->rowCount(); ++i) out << list->row(i).label;
    return out;
  }
  QString title() const {
    auto* label = window->findChild<QLabel*>("title");
    return label ? label->text() : QString();
  }

  // Set by open(), and null if no sheet came up, which is why the tests assert it before reading
  // rows.
  common::ChoiceListView* list = nullptr;
};

TEST_F(SolarWindWindowPickerTest, FiveWindowsTheCurrentMarkedAndAChoiceSetsTheWindow) {
  int changes = 0;
  const platform::ListenerHandle listener = solarWindWindow().addListener([&] { ++changes; });
  auto task = open("en");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(labels(), (QStringList{"2h", "6h", "24h", "3d", "7d"}));
  EXPECT_EQ(list->selectedIndex(), 2) << "1 day, the window every start begins with";
  EXPECT_EQ(title(), "Time range");
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/solar_wind_window_picker.png"));
  // Row 4 is the fifth and last, "7d"; the point is the middle of that row in the viewport's
  // coordinates.
  click(list->viewport(), QPoint(list->viewport()->width() / 2, list->rowTop(4) + list->rowHeight(4) / 2));
  settle();
  orvane::testing::runTask(std::move(task));
  EXPECT_EQ(solarWindWindow().value(), Duration::days(7));
  // One notification: the choice sets the window once.
  EXPECT_EQ(changes, 1);
}

TEST_F(SolarWindWindowPickerTest, LabelsAndTitleFollowTheLocale) {
  setSolarWindWindow(Duration::hours(6));
  auto task = open("zh");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(labels(), (QStringList{"2时", "6时", "24时", "3天", "7天"}));
  EXPECT_EQ(list->selectedIndex(), 1);
  EXPECT_EQ(title(), "时间范围");
  // Closes the sheet without a choice, so the task can end while the window keeps its six hours.
  navigator->pop();
  settle();
  orvane::testing::runTask(std::move(task));
  EXPECT_EQ(solarWindWindow().value(), Duration::hours(6)) << "closed without a choice";
}

}  // namespace
}  // namespace orvane::weather
