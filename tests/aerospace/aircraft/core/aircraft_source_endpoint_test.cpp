// A custom source's stored endpoint: reading with its defaults and type
// errors, and writing it back.
#include <gtest/gtest.h>

#include "aerospace/aircraft/core/aircraft_source_endpoint.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;

// The template loses its outer spaces. A header whose value is a number is dropped, while one with
// an empty text is kept. The minimum of 12.6 seconds is rounded to 13.
TEST(AircraftSourceEndpoint, ReadsEveryFieldAndWritesItBack) {
  const json stored = json::parse(R"({"urlTemplate": "  https://feed.test/v2/lat/{lat}/lon/{lon}/dist/{radius}  ",
      "headers": {"api-auth": "{key}", "x-count": 3, "x-empty": ""}, "format": "aeroapi", "apiKey": "k1",
      "globalDump": true, "viaWebview": true, "minPollSeconds": 12.6})");
  const auto endpoint = aircraftSourceEndpointFromJson(stored);
  ASSERT_TRUE(endpoint);
  EXPECT_EQ(endpoint->urlTemplate, "https://feed.test/v2/lat/{lat}/lon/{lon}/dist/{radius}");
  EXPECT_EQ(endpoint->headers, (std::map<std::string, std::string>{{"api-auth", "{key}"}, {"x-empty", ""}}));
  EXPECT_EQ(endpoint->format, AircraftFeedFormat::aeroapi);
  EXPECT_EQ(endpoint->apiKey, "k1");
  EXPECT_TRUE(endpoint->globalDump);
  EXPECT_TRUE(endpoint->viaWebview);
  EXPECT_EQ(endpoint->minPollSeconds, 13);
  // Writing and reading again must give an equal endpoint, so a new field has to be added to both
  // directions.
  EXPECT_EQ(aircraftSourceEndpointFromJson(aircraftSourceEndpointToJson(*endpoint)), endpoint);

  // An endpoint with only an address shows the written defaults. The unset minimum is left out
  // rather than written as null, and comparing the whole object also catches an extra key.
  AircraftSourceEndpoint plain{.urlTemplate = "http://x"};
  const json written = aircraftSourceEndpointToJson(plain);
  EXPECT_FALSE(written.contains("minPollSeconds"));
  EXPECT_EQ(written, json::parse(R"({"urlTemplate": "http://x", "headers": {}, "format": "adsb", "apiKey": "",
      "globalDump": false, "viaWebview": false})"));
}

// A list in place of the headers, a format in the wrong case and flags that are not JSON booleans
// do not fail the read; each falls back to its default. The number 1 and the text "true" are not
// taken as true.
TEST(AircraftSourceEndpoint, MissingOrOddValuesTakeTheDefaults) {
  const auto endpoint = aircraftSourceEndpointFromJson(json::parse(
      R"({"urlTemplate": "u", "headers": ["a"], "format": "ADSB", "globalDump": 1, "viaWebview": "true"})"));
  ASSERT_TRUE(endpoint);
  EXPECT_TRUE(endpoint->headers.empty());
  EXPECT_EQ(endpoint->format, AircraftFeedFormat::adsb);
  EXPECT_EQ(endpoint->apiKey, "");
  EXPECT_FALSE(endpoint->globalDump);
  EXPECT_FALSE(endpoint->viaWebview);
  // The values are pasted in as raw JSON, so the second is a text and the others are numbers or
  // null. Zero, negative, null and values far too large for an int all leave the minimum unset,
  // which is not the same as a minimum of 0.
  for (const char* poll : {"0", "\"-5\"", "-3", "null", "1e300"}) {
    const auto read = aircraftSourceEndpointFromJson(json::parse(std::string(R"({"urlTemplate": "u", "minPollSeconds": )") + poll + "}"));
    ASSERT_TRUE(read) << poll;
    EXPECT_EQ(read->minPollSeconds, std::nullopt) << poll;
  }
  // A positive minimum below half a second is one second, not 0.
  for (const char* poll : {"0.5", "0.26", "1e-9", "1.49"}) {
    // 0.26 would round to 0 and is raised to 1, whereas 1.49 rounds to 1 without help.
    const auto read = aircraftSourceEndpointFromJson(json::parse(std::string(R"({"urlTemplate": "u", "minPollSeconds": )") + poll + "}"));
    EXPECT_EQ(read->minPollSeconds, 1) << poll;
  }
}

// Callers must handle two outcomes. Without a usable address, or when the stored value is not an
// object, there is simply no endpoint. With an address, a format or key of the wrong JSON type
// throws. An unknown format name is milder than a number: it only takes the default.
TEST(AircraftSourceEndpoint, UnreadableAndMistypedStoredEndpoints) {
  for (const char* text : {R"({"urlTemplate": "  "})", R"({"urlTemplate": 5})", R"({})", R"([])", R"("u")"}) {
    EXPECT_EQ(aircraftSourceEndpointFromJson(json::parse(text)), std::nullopt) << text;
  }
  EXPECT_THROW(aircraftSourceEndpointFromJson(json::parse(R"({"urlTemplate": "u", "format": 1})")),
               AircraftSourceEndpointTypeError);
  EXPECT_THROW(aircraftSourceEndpointFromJson(json::parse(R"({"urlTemplate": "u", "apiKey": {}})")),
               AircraftSourceEndpointTypeError);
}

// Upper and lower case matter and a missing name gives no format, so the choice of a default is
// left to the caller.
TEST(AircraftSourceEndpoint, FeedFormatNamesAreExact) {
  EXPECT_EQ(parseAircraftFeedFormat("adsb"), AircraftFeedFormat::adsb);
  EXPECT_EQ(parseAircraftFeedFormat("aeroapi"), AircraftFeedFormat::aeroapi);
  EXPECT_EQ(parseAircraftFeedFormat("AeroAPI"), std::nullopt);
  EXPECT_EQ(parseAircraftFeedFormat(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace orvane::aerospace
