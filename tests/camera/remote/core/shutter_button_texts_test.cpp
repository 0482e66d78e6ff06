#include "camera/remote/core/shutter_button_texts.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

TEST(ShutterButtonTexts, ATimedExposureReadsTenthsBelowAMinuteThenMinutesAndSeconds) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0.0"},        {12'340, "12.3"},     {12'350, "12.4"},     {59'940, "59.9"},
      {59'950, "60.0"},  {59'999, "60.0"},     {60'000, "1:00"},     {125'000, "2:05"},
      {125'999, "2:05"}, {3'599'000, "59:59"}, {3'600'000, "60:00"}, {-20, "0.0"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(timedExposureText(ms), text) << ms;
}

TEST(ShutterButtonTexts, ACountdownIsSecondsBelow100ThenMinutesThenHoursRoundedUp) {
  const struct {
    std::int64_t seconds;
    const char* english;
    const char* simplified;
    const char* traditional;
  } cases[] = {
      {0, "0", "0", "0"},         {99, "99", "99", "99"},     {100, "2m", "2分", "2分"},
      {120, "2m", "2分", "2分"},  {121, "3m", "3分", "3分"},  {5940, "99m", "99分", "99分"},
      {5941, "2h", "2时", "2時"}, {7200, "2h", "2时", "2時"}, {7201, "3h", "3时", "3時"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compactCountdownText(c.seconds, "en"), c.english) << c.seconds;
    EXPECT_EQ(compactCountdownText(c.seconds, "zh"), c.simplified) << c.seconds;
    EXPECT_EQ(compactCountdownText(c.seconds, "zh_Hant"), c.traditional) << c.seconds;
  }
  EXPECT_EQ(compactCountdownText(5941, "ja"), "2h");
}

}  // namespace
}  // namespace orvane::camera
