/*
 * Parses short JSON answers and hands them to three readers, each returning an optional. An answer
 * of the wrong shape, or a value that cannot be used, has to come back empty instead of throwing.
 */
#include "weather/sun_imagery/core/solar_summary.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

using nlohmann::json;

TEST(SolarSummaryReaders, XrayClasses) {
  EXPECT_EQ(readXrayClasses(json::parse(R"({"current_class": "C2.3", "max_class": "M1.0"})")),
            (XrayClasses{"C2.3", "M1.0"}));
  // A null or missing class empties just its own field; the result as a whole is absent when the
  // answer is a list, as below.
  EXPECT_EQ(readXrayClasses(json::parse(R"({"current_class": null})")), (XrayClasses{std::nullopt, std::nullopt}));
  EXPECT_EQ(readXrayClasses(json::parse(R"({"current_class": 5, "max_class": "X1"})")), (XrayClasses{"5", "X1"}));
  EXPECT_FALSE(readXrayClasses(json::parse("[]")));
}

// The last entry decides: a usable Kp of 1 followed by a bare list still gives nothing.
TEST(SolarSummaryReaders, LatestKp) {
  const struct {
    const char* answer;
    std::optional<double> kp;
  } cases[] = {
      {R"([{"time_tag": "a", "Kp": 2.33}, {"time_tag": "b", "Kp": 3.67}])", 3.67},
      {R"([{"Kp": "4.00"}])", 4.0},
      {R"([{"Kp": " 4 "}])", 4.0},
      {R"([{"Kp": 1}, ["time_tag", "Kp"]])", std::nullopt},
      {R"([])", std::nullopt},
      {R"([{"kp_index": 3}])", std::nullopt},
      {R"([{"Kp": "n/a"}])", std::nullopt},
      {R"({"Kp": 3})", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(readLatestKp(json::parse(c.answer)), c.kp) << c.answer;
}

// Numbers are rounded, 187.5 up to 188, but text must hold a whole number, so "190.5" gives
// nothing. 1e300 does not fit an int.
TEST(SolarSummaryReaders, RadioFlux) {
  const struct {
    const char* answer;
    std::optional<int> flux;
  } cases[] = {
      {R"({"flux": 187.6})", 188}, {R"({"flux": 187.5})", 188}, {R"({"flux": "190"})", 190},
      {R"({"flux": "190.5"})", std::nullopt}, {R"({})", std::nullopt}, {R"([{"flux": 1}])", std::nullopt},
      {R"({"flux": 1e300})", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(readRadioFlux(json::parse(c.answer)), c.flux) << c.answer;
}

}  // namespace
}  // namespace orvane::weather
