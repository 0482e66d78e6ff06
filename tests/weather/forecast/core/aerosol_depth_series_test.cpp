/*
 * Checks the three steps of an aerosol depth lookup: the key that groups nearby places, the
 * request URL, and the reading of the hourly answer. Nothing is sent; the URL is compared as text
 * and the answers are literal JSON. Hours and depths stay parallel lists, so a missing depth keeps
 * its slot as an empty value.
 */
#include "weather/forecast/core/aerosol_depth_series.h"

#include <gtest/gtest.h>

#include "base/json_parse.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using nlohmann::json;

TEST(AerosolDepthSeries, ThePlaceKeyIsTheTwentiethDegreeCell) {
  // Degrees times 20, rounded: 47.37 gives 947.4 and so 947, 8.54 gives 170.8 and so 171.
  EXPECT_EQ(aerosolPlaceKey(47.37, 8.54), "947_171");
  EXPECT_EQ(aerosolPlaceKey(-0.025, -179.975), "-1_-3600") << "halves go away from zero";
  // Places about 1 km apart in one cell.
  EXPECT_EQ(aerosolPlaceKey(46.5, 8.0), aerosolPlaceKey(46.509, 8.0));
}

TEST(AerosolDepthSeries, TheRequestAsksForYesterdayAndFiveDaysInUtc) {
  ForecastRequestContext context;
  context.hosts.airQuality = "http://free";
  context.hosts.airQualityCustomer = "http://customer";
  EXPECT_EQ(aerosolDepthUrl(context, 46.5, -8.12345),
            "http://free/v1/air-quality?latitude=46.500&longitude=-8.123&hourly=aerosol_optical_depth&past_days=1"
            "&forecast_days=5&timezone=UTC");
  // A key changes two things at once: the customer host is used and the key is appended.
  context.weatherApiKey = "k1";
  EXPECT_EQ(aerosolDepthUrl(context, 0, 0).rfind("http://customer/v1/air-quality?latitude=0.000&", 0), 0u);
  EXPECT_NE(aerosolDepthUrl(context, 0, 0).find("&apikey=k1"), std::string::npos);
}

TEST(AerosolDepthSeries, HoursAreReadAsUtcWithNullDepthsAbsent) {
  const json answer = base::parseJson(R"({"hourly":{"time":["2027-01-03T23:00","2027-01-04T00:00","2027-01-04T01:00"],)"
                                      R"("aerosol_optical_depth":[0.12,null,"x"]}})");
  const std::optional<AerosolHours> hours = parseAerosolHours(answer);
  ASSERT_TRUE(hours);
  ASSERT_EQ(hours->hours.size(), 3u);
  EXPECT_EQ(hours->hours[1], DateTime::utc(2027, 1, 4));
  EXPECT_TRUE(hours->hours[1].isUtc());
  // Text in place of a number is treated like null, so one bad value does not cost the other
  // hours.
  EXPECT_EQ(hours->depth, (std::vector<std::optional<double>>{0.12, std::nullopt, std::nullopt}));

  const json withoutDepth = base::parseJson(R"({"hourly":{"time":["2027-01-04T00:00"]}})");
  EXPECT_EQ(parseAerosolHours(withoutDepth)->depth, (std::vector<std::optional<double>>{std::nullopt}));
  // Without a readable list of times the whole answer is refused, whereas a missing depth list
  // above was not.
  for (const char* unread : {R"({})", R"({"hourly":{}})", R"({"hourly":{"time":"2027"}})",
                             R"({"hourly":{"time":["yesterday"]}})", R"([1,2])"}) {
    EXPECT_EQ(parseAerosolHours(base::parseJson(unread)), std::nullopt) << unread;
  }
}

}  // namespace
}  // namespace orvane::weather
