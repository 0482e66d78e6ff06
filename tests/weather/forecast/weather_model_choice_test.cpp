/*
 * Checks how the chosen weather model is set, stored and restored. The choice lives in two places,
 * the observable weatherModelChoice() and the preference under kWeatherModelIdKey, and the tests
 * compare both. Setting it is a task, run through runTask before the results are checked, while a
 * listener counts how often the observable reports a change.
 */
#include "weather/forecast/weather_model_choice.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "support/task_runner.h"

namespace orvane::weather {
namespace {

class WeatherModelChoiceTest : public ::testing::Test {
 protected:
  // The choice and the preference outlive a test, so both are cleared first. The listener comes
  // last, which keeps the clearing out of the count.
  void SetUp() override {
    weatherModelChoice().setValue(std::nullopt);
    platform::Preferences::instance().remove(kWeatherModelIdKey);
    listening = weatherModelChoice().addListener([this] { ++told; });
  }
  std::optional<std::string> stored() const { return platform::Preferences::instance().getString(kWeatherModelIdKey); }

  int told = 0;
  platform::ListenerHandle listening;
};

TEST_F(WeatherModelChoiceTest, TheAutomaticRowClearsAChoiceAndDoesNothingWithoutOne) {
  orvane::testing::runTask(setWeatherModel(std::nullopt));
  EXPECT_EQ(told, 0);
  orvane::testing::runTask(setWeatherModel("gfs_seamless"));
  EXPECT_EQ(stored(), "gfs_seamless");
  orvane::testing::runTask(setWeatherModel(std::nullopt));
  EXPECT_EQ(weatherModelChoice().value(), std::nullopt);
  EXPECT_FALSE(platform::Preferences::instance().containsKey(kWeatherModelIdKey));
  // One notice for setting gfs_seamless and one for clearing it; the first call, made with nothing
  // chosen, added none.
  EXPECT_EQ(told, 2);
}

TEST_F(WeatherModelChoiceTest, TheSameModelTwiceIsStoredOnce) {
  orvane::testing::runTask(setWeatherModel("ecmwf_ifs025"));
  EXPECT_EQ(stored(), "ecmwf_ifs025");
  // Changed behind the choice's back: a second, equal choice writes nothing.
  platform::Preferences::instance().setString(kWeatherModelIdKey, "elsewhere");
  orvane::testing::runTask(setWeatherModel("ecmwf_ifs025"));
  EXPECT_EQ(stored(), "elsewhere");
  EXPECT_EQ(told, 1);
}

TEST_F(WeatherModelChoiceTest, StartUpReadsTheStoredIdAndDropsTheRetiredOnes) {
  struct Case {
    std::optional<std::string> stored;
    std::optional<std::string> choice;
    bool keyKept;
  };
  // An id can fail to become a choice in two ways: "__best_match__" keeps its key, while the key
  // of "apple_weather" is removed.
  const Case cases[] = {{std::nullopt, std::nullopt, false},
                        {"", std::nullopt, true},
                        {"__best_match__", std::nullopt, true},
                        {"apple_weather", std::nullopt, false},
                        {"icon_seamless", "icon_seamless", true}};
  for (const Case& c : cases) {
    // No case expects this value, so a restore that leaves the choice alone fails even where an
    // empty choice is wanted.
    weatherModelChoice().setValue("before");
    if (c.stored) {
      platform::Preferences::instance().setString(kWeatherModelIdKey, *c.stored);
    } else {
      platform::Preferences::instance().remove(kWeatherModelIdKey);
    }
    restoreWeatherModelChoice();
    EXPECT_EQ(weatherModelChoice().value(), c.choice) << c.stored.value_or("(none)");
    EXPECT_EQ(platform::Preferences::instance().containsKey(kWeatherModelIdKey), c.keyKept)
        << c.stored.value_or("(none)");
  }
}

TEST_F(WeatherModelChoiceTest, APickerRowAppliesItsModelThenCallsBack) {
  std::optional<std::string> seen;
  orvane::testing::runTask(chooseWeatherModelRow(nullptr, "meteofrance_seamless",
                                                 [&seen] { seen = weatherModelChoice().value(); }));
  // The callback read the choice while it ran, so a match proves the model was set before the
  // call.
  EXPECT_EQ(seen, "meteofrance_seamless");
  EXPECT_EQ(stored(), "meteofrance_seamless");
}

}  // namespace
}  // namespace orvane::weather
