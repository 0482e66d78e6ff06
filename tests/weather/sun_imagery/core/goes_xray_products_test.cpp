/*
 * Checks the reading of GOES X-ray data: a flare class turned into a peak flux, flux samples
 * picked from a JSON list, and flare events picked from another. Both list readers take a start
 * and an end, skip records they cannot use and return an empty list when the answer is no array.
 * They differ in order: samples are sorted by time, flares stay as listed.
 */
#include "weather/sun_imagery/core/goes_xray_products.h"

#include <gtest/gtest.h>

#include "solar_flare_expect.h"

namespace orvane::weather {
namespace {

using base::DateTime;

// The letter sets the base (A 1e-8, B 1e-7, C 1e-6, M 1e-5, X 1e-4) and the rest multiplies it, so
// X1.2 is 1.2e-4. Lower case is accepted, a missing factor counts as 1, and an unknown letter or
// an empty text uses the base 1e-9.
TEST(FlareClassPeakFlux, BaseByLetterTimesTheFactor) {
  const struct {
    const char* flareClass;
    double flux;
  } cases[] = {
      {"X1.2", 1.2e-4}, {"m5", 5e-5}, {"B", 1e-7}, {"Q3", 3e-9}, {"M1.5", 1.5e-5}, {"C", 1e-6},
      {"A2", 2e-8},     {"C1.x", 1e-6}, {"", 1e-9},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(flareClassPeakFlux(c.flareClass), c.flux) << c.flareClass;
}

// The window includes both ends: 10:00:00 and 12:00:00 stay, while one second outside either end
// is dropped. The 0.05-0.4nm record, the flux given as a string and the records without a readable
// time go too. An integer flux (4) is a valid number.
TEST(XrayFluxSamples, LongChannelInsideTheWindowOldestFirst) {
  const auto answer = nlohmann::json::parse(R"([
    {"time_tag": "2024-05-10T11:00:00Z", "satellite": 16, "flux": 2.5e-6, "energy": "0.1-0.8nm"},
    {"time_tag": "2024-05-10T11:00:00Z", "satellite": 16, "flux": 1e-7, "energy": "0.05-0.4nm"},
    {"time_tag": "2024-05-10T10:00:00Z", "flux": 1.5e-6, "energy": "0.1-0.8nm"},
    {"time_tag": "2024-05-10T10:30:00Z", "flux": "3e-6", "energy": "0.1-0.8nm"},
    {"time_tag": "2024-05-10T09:59:59Z", "flux": 9e-6, "energy": "0.1-0.8nm"},
    {"time_tag": "2024-05-10T12:00:01Z", "flux": 9e-6, "energy": "0.1-0.8nm"},
    {"time_tag": "yesterday", "flux": 9e-6, "energy": "0.1-0.8nm"},
    {"flux": 9e-6, "energy": "0.1-0.8nm"},
    [1, 2],
    {"time_tag": "2024-05-10T12:00:00Z", "flux": 4, "energy": "0.1-0.8nm"}
  ])");
  const DateTime start = DateTime::utc(2024, 5, 10, 10);
  const DateTime end = DateTime::utc(2024, 5, 10, 12);
  const auto samples = readXrayFluxSamples(answer, start, end);
  ASSERT_EQ(samples.size(), 3u);
  EXPECT_EQ(samples[0], (XrayFluxSample{start, 1.5e-6})) << "a sample exactly at the window start stays";
  EXPECT_EQ(samples[1], (XrayFluxSample{DateTime::utc(2024, 5, 10, 11), 2.5e-6}));
  EXPECT_EQ(samples[2], (XrayFluxSample{end, 4.0}));
  EXPECT_TRUE(readXrayFluxSamples(nlohmann::json::object(), start, end).empty());
}

// The peak time alone decides whether a flare is in the window. A missing, null or empty class
// drops the record, but an unreadable begin time (12) only leaves that field empty. The 11:30
// flare stays ahead of the 10:30 one because the list is not sorted.
TEST(GoesFlares, PeakInsideTheWindowInTheListsOrder) {
  const auto answer = nlohmann::json::parse(R"([
    {"max_class": "M1.5", "max_time": "2024-05-10T11:30:00Z", "begin_time": "2024-05-10T11:20:00Z", "end_time": null},
    {"max_class": "C2.0", "max_time": "2024-05-10T10:30:00Z", "begin_time": "2024-05-10T10:20:00Z", "end_time": "2024-05-10T10:40:00Z"},
    {"max_class": "X1.0", "max_time": null},
    {"max_class": "", "max_time": "2024-05-10T11:00:00Z"},
    {"max_class": null, "max_time": "2024-05-10T11:00:00Z"},
    {"max_time": "2024-05-10T11:00:00Z"},
    {"max_class": "X2", "max_time": "2024-05-09T11:00:00Z"},
    {"max_class": 7, "max_time": "2024-05-10T11:40:00Z", "begin_time": 12}
  ])");
  const auto flares = readGoesFlares(answer, DateTime::utc(2024, 5, 10, 4), DateTime::utc(2024, 5, 10, 12));
  // Stops the test before the indexed reads below if a flare is missing.
  ASSERT_EQ(flares.size(), 3u);
  {
    SCOPED_TRACE("a null end time stays none");
    testing::expectFlare(flares[0], SolarFlare{.peakTime = DateTime::utc(2024, 5, 10, 11, 30),
                                   .flareClass = "M1.5",
                                   .peakFlux = 1.5e-5,
                                   .beginTime = DateTime::utc(2024, 5, 10, 11, 20)});
  }
  EXPECT_EQ(flares[1].flareClass, "C2.0");
  EXPECT_EQ(flares[1].endTime, DateTime::utc(2024, 5, 10, 10, 40));
  EXPECT_EQ(flares[2].flareClass, "7") << "a class that is no text is read as its text";
  EXPECT_FALSE(flares[2].beginTime);
  EXPECT_TRUE(readGoesFlares(nlohmann::json("x"), DateTime::utc(2024, 5, 10), DateTime::utc(2024, 5, 11)).empty());
}

}  // namespace
}  // namespace orvane::weather
