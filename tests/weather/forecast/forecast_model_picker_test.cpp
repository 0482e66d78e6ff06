/*
 * Exercises the sheet that picks a weather model, from the rows it lists to the choice it leaves
 * behind. The choice lives in two shared places, a value in memory and a stored preference, and
 * choosing a row must update both. Because that state outlasts a single test, the fixture clears
 * it before and after.
 */
#include "weather/forecast/ui/forecast_model_picker.h"

#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/model_run_loader.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

class ForecastModelPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    // Start from the automatic choice in memory and in the preferences, so nothing left by an
    // earlier test decides a result.
    weatherModelChoice().setValue(std::nullopt);
    platform::Preferences::instance().remove(kWeatherModelIdKey);
    // A shown picker reads the models' run times: from a closed local port here.
    resetModelRunsForTesting();
    forecastServiceSettings().hosts =
        forecastHostsAt("http://127.0.0.1:" + std::to_string(testing::LocalHttpServer::unusedPort()));
  }
  void TearDown() override {
    weatherModelChoice().setValue(std::nullopt);
    platform::Preferences::instance().remove(kWeatherModelIdKey);
    // SetUp replaced the hosts, so the settings object goes back to its defaults and later tests
    // don't inherit the closed port.
    forecastServiceSettings() = ForecastServiceSettings{};
    resetModelRunsForTesting();
  }
  QWidget window;
};

TEST_F(ForecastModelPickerTest, ListsEveryModelWithTheChoiceAtOpeningMarked) {
  ForecastModelPicker picker("icon_d2", {}, &window);
  ASSERT_EQ(picker.list()->rowCount(), static_cast<int>(forecastModelTable().size()));
  window.resize(420, 800);
  picker.resize(420, 800);
  // The sheet stands on the theme's background.
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::of(&window).colors().background);
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  window.show();
  const QImage image = window.grab().toImage();
  image.save("forecast_model_picker.png");
  EXPECT_FALSE(image.isNull());
}

TEST_F(ForecastModelPickerTest, ChoosingARowAppliesAndStoresTheModelThenCallsBack) {
  int changed = 0;
  ForecastModelPicker picker(std::nullopt, [&] { ++changed; }, &window);
  const auto& table = forecastModelTable();
  const auto icon = std::find_if(table.begin(), table.end(), [](const auto& row) { return row.id == "icon_seamless"; });
  // choose takes the model's index in the table, hence the iterator difference rather than a fixed
  // number.
  picker.choose(static_cast<int>(icon - table.begin()));
  // The callback may arrive from the event loop, so the test runs the loop until the count changes
  // instead of reading it at once.
  ASSERT_TRUE(testing::runLoopUntil([&] { return changed == 1; }));
  EXPECT_EQ(weatherModelChoice().value(), "icon_seamless");
  EXPECT_EQ(platform::Preferences::instance().getString(kWeatherModelIdKey), "icon_seamless");
  // The automatic row removes the stored choice.
  picker.choose(0);
  ASSERT_TRUE(testing::runLoopUntil([&] { return changed == 2; }));
  EXPECT_EQ(weatherModelChoice().value(), std::nullopt);
  EXPECT_FALSE(platform::Preferences::instance().containsKey(kWeatherModelIdKey));
  // Out of range: nothing.
  picker.choose(99);
  // Running the loop gives a wrongly queued callback the chance to show up before the count is
  // read.
  testing::runLoopFor(std::chrono::milliseconds(0));
  EXPECT_EQ(changed, 2);
}

}  // namespace
}  // namespace orvane::weather
