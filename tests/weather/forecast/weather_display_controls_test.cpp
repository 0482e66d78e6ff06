/*
 * Drives the weather display controls with simulated mouse clicks and checks what they show and
 * report. Each control gets a callback that appends to a local vector, so a test sees both the
 * values and how often they were reported. The mode button and the mode toggle offer the same two
 * modes, and the category picker goes through a choice sheet opened elsewhere in the window.
 * Labels are compared through their message keys, so the tests do not depend on the wording.
 */
#include "weather/forecast/ui/weather_display_controls.h"

#include <gtest/gtest.h>

#include <QTest>

#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "weather/forecast/ui/weather_panel_controls.h"

namespace orvane::weather {
namespace {

using common::testing::ViewTest;

class WeatherDisplayControlsTest : public ViewTest {};

TEST_F(WeatherDisplayControlsTest, ModeButtonSwitchesToTheOtherModeAndNamesIt) {
  std::vector<WeatherForecastMode> chosen;
  auto* button = new WeatherModeButton(WeatherForecastMode::icons, [&](WeatherForecastMode m) { chosen.push_back(m); },
                                       home);
  button->show();
  settle();
  EXPECT_EQ(button->size(), QSize(33, 33));
  // The tooltip names the mode now in force, not the one a click would bring: icons carries the
  // summarized text, and after the click numbers carries the raw one.
  EXPECT_EQ(button->toolTip(), common::viewMessage(button, "weather_mode_summarized"));
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  EXPECT_EQ(chosen, std::vector<WeatherForecastMode>{WeatherForecastMode::numbers});
  EXPECT_EQ(button->mode(), WeatherForecastMode::numbers);
  EXPECT_EQ(button->toolTip(), common::viewMessage(button, "weather_mode_raw"));
  // With two modes, a second click leads back to the first.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(chosen.back(), WeatherForecastMode::icons);
}

TEST_F(WeatherDisplayControlsTest, ModeToggleSegmentsSelectTheirMode) {
  std::vector<WeatherForecastMode> chosen;
  WeatherModeToggle toggle(WeatherForecastMode::icons, [&](WeatherForecastMode m) { chosen.push_back(m); }, home);
  toggle.resize(300, 33);
  toggle.show();
  settle();
  EXPECT_EQ(toggle.height(), 33);
  EXPECT_TRUE(toggle.segment(WeatherForecastMode::icons)->selected());
  EXPECT_EQ(toggle.segment(WeatherForecastMode::icons)->text(), common::viewMessage(&toggle, "weather_mode_summarized"));
  EXPECT_EQ(toggle.segment(WeatherForecastMode::numbers)->text(), common::viewMessage(&toggle, "weather_mode_raw"));
  // The segments share the width equally, whatever the length of their texts.
  EXPECT_EQ(toggle.segment(WeatherForecastMode::icons)->width(), toggle.segment(WeatherForecastMode::numbers)->width());
  QTest::mouseClick(toggle.segment(WeatherForecastMode::numbers), Qt::LeftButton);
  EXPECT_EQ(chosen, std::vector<WeatherForecastMode>{WeatherForecastMode::numbers});
  // The callback merely records the choice, so the toggle must have moved the selection by itself.
  EXPECT_TRUE(toggle.segment(WeatherForecastMode::numbers)->selected());
  EXPECT_FALSE(toggle.segment(WeatherForecastMode::icons)->selected());
}

TEST_F(WeatherDisplayControlsTest, CategoryLabelsOfEveryCategory) {
  // One table serves two checks: the message key of each category and, through its row order, the
  // order in which categories are offered.
  const std::pair<WeatherForecastCategory, const char*> table[] = {
      {WeatherForecastCategory::all, "weather_category_all"},
      {WeatherForecastCategory::basic, "weather_category_basic"},
      {WeatherForecastCategory::photography, "weather_category_photography"},
      {WeatherForecastCategory::airQuality, "weather_category_air_quality"},
      {WeatherForecastCategory::advanced, "weather_category_advanced"},
  };
  std::vector<WeatherForecastCategory> order;
  for (const auto& [category, key] : table) {
    EXPECT_STREQ(weatherCategoryKey(category), key);
    order.push_back(category);
  }
  EXPECT_EQ(weatherCategoryOrder(), order);
}

TEST_F(WeatherDisplayControlsTest, CategoryPickerOpensTheChoiceSheetAndReportsTheChoice) {
  std::vector<WeatherForecastCategory> chosen;
  auto* picker = new WeatherCategoryPicker(WeatherForecastCategory::photography,
                                           [&](WeatherForecastCategory c) { chosen.push_back(c); }, home);
  picker->show();
  settle();
  EXPECT_EQ(picker->pill()->params().label, common::viewMessage(picker, "weather_category_photography"));
  EXPECT_EQ(picker->pill()->params().leadingIcon, std::optional<std::string>("filter_list"));
  QTest::mouseClick(picker->pill(), Qt::LeftButton);
  settle();
  // The list is looked up from the window by object name, since the sheet is not reached through
  // the picker. The assertions stop the test before a null list or a missing row is used.
  auto* list = window->findChild<common::ChoiceListView*>("choices");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rowCount(), 5);
  // Rows count from 0 in category order, so row 3 is air quality, after all, basic and
  // photography.
  EXPECT_EQ(list->row(3).label, common::viewMessage(picker, "weather_category_air_quality"));
  // The middle of row 3: half the viewport's width across, and half a row below the row's top.
  const QPoint row(list->viewport()->width() / 2, list->rowTop(3) + list->rowHeight(3) / 2);
  click(list->viewport(), row);
  settle();
  // Comparing the whole vector also shows that opening the sheet reported nothing and the choice
  // was reported once.
  EXPECT_EQ(chosen, std::vector<WeatherForecastCategory>{WeatherForecastCategory::airQuality});
}

}  // namespace
}  // namespace orvane::weather
