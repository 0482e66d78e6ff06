#include "user_data/home_map_camera/core/focus_distance_parameter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvane::user_data {
namespace {

TEST(FocusDistanceParameter, FiniteNumbers) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {" 25 ", 25},    {"2.5e1", 25},        {"-3", -3},           {"+4", 4},           {"0", 0},
      {"far", std::nullopt}, {"", std::nullopt}, {"12m", std::nullopt}, {"inf", std::nullopt},
      {"nan", std::nullopt}, {"1e999", std::nullopt}, {"+-1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseFiniteNumber(c.text), c.value) << c.text;
}

TEST(FocusDistanceParameter, LinkValues) {
  const FocusDistanceRequest follow{.followScene = true};
  struct Case {
    std::optional<std::string> value;
    std::optional<FocusDistanceRequest> request;
  };
  const Case cases[] = {
      {"Scene", follow},
      {" SUBJECT ", follow},
      {"25", FocusDistanceRequest{.followScene = false, .fixedMetres = 25}},
      {"0", std::nullopt},
      {"-3", std::nullopt},
      {"far", std::nullopt},
      {"  ", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readFocusDistanceParameter(c.value), c.request) << c.value.value_or("(none)");
  }
}

}  // namespace
}  // namespace orvane::user_data
