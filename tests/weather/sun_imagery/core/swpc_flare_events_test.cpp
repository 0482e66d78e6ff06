/*
 * Checks how the SWPC event list becomes solar flares. Times are read first, as UTC unless they
 * carry an offset; then X-ray events are filtered by class, time and window, and reports of one
 * region in one minute are merged into the strongest. The result keeps the order of the list, so
 * the checks below go by index. An unusable event is dropped by itself, while an answer that is
 * not a list throws.
 */
#include "weather/sun_imagery/core/swpc_flare_events.h"

#include <gtest/gtest.h>

#include "solar_flare_expect.h"

#include "weather/sun_imagery/core/sun_data_format_error.h"

namespace orvane::weather {
namespace {

using base::DateTime;

// An offset is subtracted to reach UTC, with or without its colon: 06:27 at +02:00 is 04:27, and
// at -0130 it is 07:57. Missing seconds are accepted, a missing date is not.
TEST(ParseSwpcTime, ReadsZoneOffsetsAndTakesTheRestAsUtc) {
  const struct {
    std::optional<std::string_view> text;
    std::optional<DateTime> time;
  } cases[] = {
      {"2024-05-10T06:27:00", DateTime::utc(2024, 5, 10, 6, 27)},
      {"2024-05-10T06:27:00Z", DateTime::utc(2024, 5, 10, 6, 27)},
      {"2024-05-10T06:27:00+02:00", DateTime::utc(2024, 5, 10, 4, 27)},
      {"2024-05-10T06:27:00+0200", DateTime::utc(2024, 5, 10, 4, 27)},
      {"2024-05-10T06:27:00-0130", DateTime::utc(2024, 5, 10, 7, 57)},
      {"2024-05-10 06:27", DateTime::utc(2024, 5, 10, 6, 27)},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
      {"06:27", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto time = parseSwpcTime(c.text);
    EXPECT_EQ(time, c.time) << c.text.value_or("(none)");
    if (time) EXPECT_TRUE(time->isUtc());
  }
}

TEST(FlareEvents, XrayEventsInsideTheWindowOnePerRegionAndMinute) {
  const auto answer = nlohmann::json::parse(R"([
    {"type": "XRA", "region": 3664, "particulars1": "M1.0", "begin_datetime": "2024-05-10T06:10:00",
     "max_datetime": "2024-05-10T06:27:00", "end_datetime": "2024-05-10T06:40:00"},
    {"type": "FLA", "region": 3664, "particulars1": "2B", "max_datetime": "2024-05-10T06:27:00"},
    {"type": "XRA", "region": 3663, "particulars1": "C5.0", "begin_datetime": "2024-05-10T07:00:00"},
    {"type": "XRA", "region": 3664, "particulars1": "M2.1", "max_datetime": "2024-05-10T06:27:40"},
    {"type": "XRA", "particulars1": "M2.1", "max_datetime": "2024-05-10T06:27:10"},
    {"type": "XRA", "region": 3664, "particulars1": "M2.1", "max_datetime": "2024-05-10T06:27:50"},
    {"type": "XRA", "region": 0, "particulars1": "C1.0", "max_datetime": "2024-05-10T08:00:00+01:00"},
    {"type": "XRA", "region": "3665", "particulars1": "C1.1", "max_datetime": "2024-05-10T09:00:00"},
    {"type": "XRA", "region": 3666, "particulars1": "", "max_datetime": "2024-05-10T09:00:00"},
    {"type": "XRA", "region": 3666, "particulars1": "C1.0"},
    {"type": "XRA", "region": 3666, "particulars1": "X1.0", "max_datetime": "2024-05-09T23:59:59"},
    {"type": "XRA", "region": 3666, "particulars1": "B1.0", "max_datetime": "2024-05-10T00:00:00"}
  ])");
  // Six of the twelve events give a flare of their own. Two merge into the first, and four drop
  // out: the FLA type, the empty class, the one without times, and the X1.0 a second before the
  // window.
  const auto flares = parseFlareEvents(answer, DateTime::utc(2024, 5, 10), DateTime::utc(2024, 5, 10, 12));
  ASSERT_EQ(flares.size(), 6u);
  {
    SCOPED_TRACE("the larger flux of the same minute takes the first one's place; an equal one does not");
    // The stronger report replaces the whole record, so the begin and end times of the M1.0 are
    // gone. The M2.1 at 06:27:50 has an equal flux and changes nothing, which leaves the peak at
    // 06:27:40.
    testing::expectFlare(flares[0], SolarFlare{.peakTime = DateTime::utc(2024, 5, 10, 6, 27, 40),
                                   .flareClass = "M2.1",
                                   .peakFlux = 2.1e-5,
                                   .region = 3664});
  }
  EXPECT_EQ(flares[1].peakTime, DateTime::utc(2024, 5, 10, 7)) << "no max time: the begin time";
  EXPECT_EQ(flares[1].region, 3663);
  EXPECT_EQ(flares[2].region, std::nullopt) << "a flare without region has a key of its own";
  EXPECT_EQ(flares[2].flareClass, "M2.1");
  // 08:00 at +01:00 is 07:00 UTC, the same minute as the C5.0 of region 3663; the differing region
  // keeps the two apart.
  EXPECT_EQ(flares[3].peakTime, DateTime::utc(2024, 5, 10, 7)) << "region 0 is none";
  EXPECT_EQ(flares[3].region, std::nullopt);
  EXPECT_EQ(flares[4].region, std::nullopt) << "a region given as text is none";
  EXPECT_EQ(flares[5].peakTime, DateTime::utc(2024, 5, 10)) << "an event exactly at the window start stays";
  // An object in place of the list is a format error, so that a caller can tell it from a list
  // without flares.
  EXPECT_THROW(parseFlareEvents(nlohmann::json::object(), DateTime::utc(2024, 5, 10), DateTime::utc(2024, 5, 11)),
               SunDataFormatError);
}

// An end time that cannot be read leaves that field empty without costing the flare. A fractional
// region is cut, not rounded: 3664.7 gives 3664.
TEST(FlareEvents, KeepsBeginAndEndTimes) {
  const auto flares = parseFlareEvents(
      nlohmann::json::parse(R"([{"type": "XRA", "region": 3664.7, "particulars1": "X1.2",
        "begin_datetime": "2024-05-10T06:10:00", "max_datetime": "2024-05-10T06:27:00", "end_datetime": "later"}])"),
      DateTime::utc(2024, 5, 10), DateTime::utc(2024, 5, 11));
  ASSERT_EQ(flares.size(), 1u);
  EXPECT_EQ(flares[0].beginTime, DateTime::utc(2024, 5, 10, 6, 10));
  EXPECT_FALSE(flares[0].endTime);
  EXPECT_EQ(flares[0].region, 3664);
  EXPECT_DOUBLE_EQ(flares[0].peakFlux, 1.2e-4);
}

}  // namespace
}  // namespace orvane::weather
