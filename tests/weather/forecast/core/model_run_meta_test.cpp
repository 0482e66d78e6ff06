/*
 * Checks how a model's run metadata is fetched by URL, parsed and shown. The parser separates two
 * failures: a body that is not JSON throws, while valid JSON without three usable numbers gives no
 * result. From a parsed run come the time of the next run and the hour text. Both count from the
 * initialisation time.
 */
#include "weather/forecast/core/model_run_meta.h"

#include <gtest/gtest.h>

#include "support/scoped_time_zone.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

// The next run is initialisation plus interval, 06:00 + 6 h = 12:00; counting from availability
// would give 16:00. The extra temporal_resolution_seconds member does no harm.
TEST(ModelRunMeta, ReadsTheThreeNumbersAsUtcRunTimes) {
  const auto info = parseModelRunMeta(
      R"({"last_run_initialisation_time":1717221600,"last_run_availability_time":1717236000.9,)"
      R"("update_interval_seconds":21600,"temporal_resolution_seconds":3600})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->initialisedAt, DateTime::utc(2024, 6, 1, 6));
  EXPECT_TRUE(info->initialisedAt.isUtc());
  EXPECT_EQ(info->availableAt, DateTime::utc(2024, 6, 1, 10)) << "a number is cut to whole seconds";
  EXPECT_EQ(info->updateInterval, Duration::hours(6));
  EXPECT_EQ(nextModelRunAt(*info), DateTime::utc(2024, 6, 1, 12));
  EXPECT_EQ(modelRunHourText(*info), "06Z");
}

// Each body is valid JSON, so none may throw. A number in quotes is not accepted as a number, and
// 1e300 is one but far too large for a count of seconds in a 64-bit integer.
TEST(ModelRunMeta, AnyFieldMissingOrNotANumberGivesNone) {
  for (const char* body : {
           R"({"last_run_initialisation_time":1717221600,"last_run_availability_time":1717236000,)"
           R"("update_interval_seconds":"21600"})",
           R"({"last_run_initialisation_time":1717221600,"update_interval_seconds":21600})",
           R"({"last_run_initialisation_time":null,"last_run_availability_time":1,"update_interval_seconds":1})",
           R"({"last_run_initialisation_time":1e300,"last_run_availability_time":1,"update_interval_seconds":1})",
           R"([1717221600, 1717236000, 21600])",
           R"("meta")",
       }) {
    EXPECT_EQ(parseModelRunMeta(body), std::nullopt) << body;
  }
}

// The last body breaks off after a key, as a cut transfer would; it must throw rather than pass
// for a missing field.
TEST(ModelRunMeta, ABodyThatIsNoJsonThrows) {
  for (const char* body : {"", "<html>502 Bad Gateway</html>", "{\"last_run_initialisation_time\":"}) {
    EXPECT_THROW(parseModelRunMeta(body), ModelRunMetaError) << body;
  }
}

// The key changes two things separately: the host, where a customer variant exists, and the apikey
// parameter, which is added on every host.
TEST(ModelRunMeta, UrlByHostKindAndKey) {
  ForecastRequestContext free;
  ForecastRequestContext keyed;
  keyed.weatherApiKey = "k3y";
  struct Case {
    OmMetaHost host;
    const ForecastRequestContext* context;
    std::string expected;
  };
  const Case cases[] = {
      {OmMetaHost::forecast, &free, "https://api.open-meteo.com/data/ncep_gfs013/static/meta.json"},
      {OmMetaHost::forecast, &keyed, "https://customer-api.open-meteo.com/data/ncep_gfs013/static/meta.json?apikey=k3y"},
      {OmMetaHost::ensemble, &free, "https://ensemble-api.open-meteo.com/data/ncep_gfs013/static/meta.json"},
      // The ensemble host has no customer variant; the key goes along all the same.
      {OmMetaHost::ensemble, &keyed, "https://ensemble-api.open-meteo.com/data/ncep_gfs013/static/meta.json?apikey=k3y"},
      {OmMetaHost::marine, &free, "https://marine-api.open-meteo.com/data/ncep_gfs013/static/meta.json"},
      {OmMetaHost::marine, &keyed,
       "https://customer-marine-api.open-meteo.com/data/ncep_gfs013/static/meta.json?apikey=k3y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modelRunMetaUrl({"ncep_gfs013", c.host}, *c.context), c.expected);
  }
}

// The reference hour is the UTC hour of the run, whatever zone the device is in.
TEST(ModelRunMeta, RunHourIsTheUtcHourInTwoDigitsAndZ) {
  // A June run at 06Z is 11:45 in Kathmandu and 23:00 of the day before in Los Angeles, so an hour
  // read from the local time would show up here.
  const struct {
    int utcHour;
    const char* text;
  } cases[] = {{0, "00Z"}, {6, "06Z"}, {9, "09Z"}, {12, "12Z"}, {18, "18Z"}, {23, "23Z"}};
  for (const char* zone : {"UTC", "Asia/Kathmandu", "America/Los_Angeles"}) {
    // The zone must be set before toLocal and stay set until the text is made, so the guard lives
    // for the whole inner loop.
    const testing::ScopedTimeZone scoped(zone);
    for (const auto& c : cases) {
      const ModelRunInfo info{.initialisedAt = DateTime::utc(2024, 6, 1, c.utcHour).toLocal()};
      EXPECT_EQ(modelRunHourText(info), c.text) << zone << " " << c.utcHour;
    }
  }
}

}  // namespace
}  // namespace orvane::weather
