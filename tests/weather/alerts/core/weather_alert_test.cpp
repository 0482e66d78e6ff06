/*
 * Checks the small functions around an alert: severity rank, time parsing and expiry on one side,
 * the request's query and the charset of its answer on the other. They take odd input without
 * throwing and fall back to a fixed result: the last rank, no time, or a default charset.
 */
#include "weather/alerts/core/weather_alert.h"

#include <gtest/gtest.h>

#include "weather/alerts/core/nws_alert_request.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using nlohmann::json;

// A lower rank is more severe. Anything but the five exact words shares rank 5, behind "Unknown"
// at 4, so a change of case or a trailing space is enough to send an alert to the end.
TEST(WeatherAlertTest, SeverityRanksAreExact) {
  struct Case {
    const char* severity;
    int rank;
  };
  const Case cases[] = {{"Extreme", 0}, {"Severe", 1},  {"Moderate", 2}, {"Minor", 3},  {"Unknown", 4},
                        {"severe", 5},  {"EXTREME", 5}, {"", 5},         {"Minor ", 5}, {"Catastrophic", 5}};
  for (const auto& c : cases) EXPECT_EQ(alertSeverityRank(c.severity), c.rank) << c.severity;
}

// The function takes a pointer so that a property that isn't there can be passed as null. Both
// good texts give one instant, as 07:40 at -04:00 is 11:40 UTC.
TEST(WeatherAlertTest, AlertTimesAreInstantsOfIsoTextsOnly) {
  // Being const, this object can't add a key on lookup, so each key used below must be listed
  // here.
  const json texts = {{"z", "2026-07-04T11:40:00Z"},
                      {"offset", "2026-07-04T07:40:00-04:00"},
                      {"bad", "July 4"},
                      {"empty", ""},
                      {"number", 1783165200},
                      {"null", nullptr}};
  EXPECT_EQ(parseAlertTime(&texts["z"]), DateTime::utc(2026, 7, 4, 11, 40));
  EXPECT_EQ(parseAlertTime(&texts["offset"]), DateTime::utc(2026, 7, 4, 11, 40));
  EXPECT_FALSE(parseAlertTime(&texts["bad"]));
  EXPECT_FALSE(parseAlertTime(&texts["empty"]));
  EXPECT_FALSE(parseAlertTime(&texts["number"]));
  EXPECT_FALSE(parseAlertTime(&texts["null"]));
  EXPECT_FALSE(parseAlertTime(nullptr));
}

// The comparison is strict, so an alert still holds at its very expiry and is over one microsecond
// later. Without an expiry it never runs out.
TEST(WeatherAlertTest, AnAlertIsExpiredOnlyAfterItsExpiry) {
  const DateTime expiry = DateTime::utc(2026, 7, 4, 12);
  const WeatherAlert alert{.expires = expiry};
  EXPECT_FALSE(isAlertExpired(alert, expiry.subtract(base::Duration::microseconds(1))));
  EXPECT_FALSE(isAlertExpired(alert, expiry));
  EXPECT_TRUE(isAlertExpired(alert, expiry.add(base::Duration::microseconds(1))));
  EXPECT_FALSE(isAlertExpired(WeatherAlert{}, DateTime::utc(9999, 1, 1)));
}

// Four decimals are written even for whole numbers, and the sign survives rounding: -0.00001 gives
// "-0.0000". Rounding half to even, as printf commonly does, would turn 0.03125 into 0.0312 and
// fail the halfway case.
TEST(NwsAlertRequestTest, ThePointIsWrittenWithFourDecimals) {
  struct Case {
    double latitude;
    double longitude;
    const char* query;
  };
  const Case cases[] = {
      {40.7128, -74.006, "/alerts/active?point=40.7128,-74.0060&status=actual"},
      {0, 0, "/alerts/active?point=0.0000,0.0000&status=actual"},
      {21.30694444, -157.85833333, "/alerts/active?point=21.3069,-157.8583&status=actual"},
      // 1/32 lies exactly halfway between two 4-decimal texts: away from zero.
      {0.03125, -0.03125, "/alerts/active?point=0.0313,-0.0313&status=actual"},
      {61.2, -149.9, "/alerts/active?point=61.2000,-149.9000&status=actual"},
      {-0.00001, 64.5, "/alerts/active?point=-0.0000,64.5000&status=actual"},
  };
  for (const auto& c : cases) EXPECT_EQ(activeAlertsPathAndQuery(c.latitude, c.longitude), c.query) << c.query;
}

// A declared charset wins and comes back in lower case, without quotes or the spaces around "=".
// An empty one counts as not declared, so "application/json; charset=" still gives utf-8. The bare
// "+json" and "text/+json" don't pass for JSON types and get iso-8859-1 like other types.
TEST(NwsAlertRequestTest, TheBodyIsReadInTheDeclaredCharsetOrTheMediaTypesOwn) {
  struct Case {
    const char* contentType;
    const char* charset;
  };
  const Case cases[] = {
      {"application/geo+json", "utf-8"},
      {"application/json", "utf-8"},
      {"Application/JSON", "utf-8"},
      {"application/ld+json; profile=x", "utf-8"},
      {"application/json; charset=ISO-8859-1", "iso-8859-1"},
      {"application/geo+json;charset=\"utf-16\"", "utf-16"},
      {"text/html; charset = windows-1252", "windows-1252"},
      {"text/plain", "iso-8859-1"},
      {"application/xml", "iso-8859-1"},
      {"+json", "iso-8859-1"},
      {"text/+json", "iso-8859-1"},
      {"", "iso-8859-1"},
      {"application/json; charset=", "utf-8"},
  };
  for (const auto& c : cases) EXPECT_EQ(alertBodyCharset(c.contentType), c.charset) << c.contentType;
}

}  // namespace
}  // namespace orvane::weather
