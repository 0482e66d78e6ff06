/*
 * Feeds JSON texts to readActiveAlerts() with a fixed time and checks which features become
 * alerts, in what order, with which values, or with which error. Whole answers come from fixture
 * files, while single rules are tried on one feature that readOne() wraps. Two kinds of outcome
 * are kept apart: a feature that is cancelled, not actual or expired is dropped quietly, but a
 * value of the wrong type in a text property fails the whole answer with WeatherAlertError.
 */
#include "weather/alerts/core/weather_alert_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "weather/alerts/core/weather_alert_error.h"

namespace orvane::weather {
namespace {

using base::DateTime;

// A file that can't be opened gives an empty string, so a wrong path shows up as the reader's
// "Invalid JSON from NWS" and not as a file error.
std::string fixture(const std::string& name) {
  std::ifstream file(std::string(ORVANE_ALERT_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Fixed, because the expiries in the fixtures and in the cases below are written around this
// instant; with the real clock they would all pass in time.
const DateTime kNow = DateTime::utc(2026, 7, 4, 12, 0, 0);

std::vector<std::string> eventsOf(const std::vector<WeatherAlert>& alerts) {
  std::vector<std::string> events;
  for (const auto& alert : alerts) events.push_back(alert.event);
  return events;
}

// What the text gives with `properties` as the only feature's properties.
std::vector<WeatherAlert> readOne(const std::string& properties) {
  // The argument is pasted in as it stands and so must be a complete JSON object:
  // {"status":"Test"} becomes {"features":[{"type":"Feature","properties":{"status":"Test"}}]}.
  return readActiveAlerts(R"({"features":[{"type":"Feature","properties":)" + properties + "}]}", kNow);
}

TEST(WeatherAlertReaderTest, AnswerKeepsTheActualAlertsInForceMostSevereFirst) {
  const auto alerts = readActiveAlerts(fixture("active_alerts.json"), kNow);
  // Dropped: an expired alert, an exercise, a test, a cancel, and features
  // with null or no properties. The Severe one expires at `now` exactly and
  // stays; lower-case "severe" ranks after "Unknown".
  EXPECT_EQ(eventsOf(alerts),
            (std::vector<std::string>{"Tornado Warning", "Severe Thunderstorm Warning", "Dense Fog Advisory",
                                      "Rip Current Statement", "Weather Alert", "Heat Advisory"}));
}

TEST(WeatherAlertReaderTest, FieldsAreReadAsTheAnswerGivesThemOrTakeTheirDefaults) {
  const auto alerts = readActiveAlerts(fixture("active_alerts.json"), kNow);
  // Has to stop the test on failure, as fixed positions up to 4 are read below.
  ASSERT_EQ(alerts.size(), 6u);
  const WeatherAlert& minor = alerts[3];
  EXPECT_EQ(minor.severity, "Minor");
  EXPECT_EQ(minor.urgency, "Expected");
  EXPECT_EQ(minor.headline, "Rip Current Statement issued July 4 at 6:00AM EDT");
  EXPECT_EQ(minor.description, "Dangerous rip currents; surf 4–6 ft, water 68°F.");
  EXPECT_EQ(minor.areaDesc, "Coastal Kings; Coastal Queens");
  // The offset is honoured: 06:00 at -04:00 is 10:00 UTC.
  ASSERT_TRUE(minor.effective);
  EXPECT_EQ(*minor.effective, DateTime::utc(2026, 7, 4, 10, 0, 0));
  EXPECT_EQ(*minor.expires, DateTime::utc(2026, 7, 5, 0, 0, 0));

  const WeatherAlert& defaults = alerts[4];
  // Comparing the whole struct also proves the members not named here: they must equal their
  // defaults, so there is no text made up for a missing headline and no invented time.
  EXPECT_EQ(defaults, (WeatherAlert{.event = "Weather Alert", .severity = "Unknown", .urgency = "Unknown"}));
  // An unparsable expiry reads as none, so that alert is never expired.
  EXPECT_FALSE(alerts[2].expires);
}

// The two properties work in opposite ways. For `status` just the exact "Actual", null or a
// missing value keeps the feature, so an unfamiliar status drops it. For `messageType` the exact
// "Cancel" drops it and the other values tried are kept, even lower-case "cancel".
TEST(WeatherAlertReaderTest, StatusAndMessageTypeDecideWhetherAFeatureGivesAnAlert) {
  struct Case {
    const char* properties;
    bool kept;
  };
  const Case cases[] = {
      {R"({"status":"Actual"})", true},
      {R"({})", true},
      {R"({"status":null})", true},
      {R"({"status":"actual"})", false},
      {R"({"status":"Exercise"})", false},
      {R"({"status":"System"})", false},
      {R"({"status":"Test"})", false},
      {R"({"status":"Draft"})", false},
      {R"({"messageType":"Cancel"})", false},
      {R"({"messageType":"cancel"})", true},
      {R"({"messageType":"Alert"})", true},
      {R"({"messageType":"Update"})", true},
      {R"({"messageType":"Ack"})", true},
  };
  for (const auto& c : cases) EXPECT_EQ(readOne(c.properties).size(), c.kept ? 1u : 0u) << c.properties;
}

// Compares instants to the microsecond and not as texts: 07:59:59 at -04:00 is 11:59:59 UTC, one
// second before `now`, so it is dropped. An expiry that is no readable time keeps the alert, and
// unlike the text properties a number here raises no error.
TEST(WeatherAlertReaderTest, AnExpiryIsPassedOnlyAfterItsInstant) {
  struct Case {
    const char* expires;
    bool kept;
  };
  const Case cases[] = {
      {R"("2026-07-04T12:00:00Z")", true},          // now exactly
      {R"("2026-07-04T12:00:00.000001Z")", true},   // just after now
      {R"("2026-07-04T11:59:59.999999Z")", false},  // just before now
      {R"("2026-07-04T08:00:00-04:00")", true},     // now, written with an offset
      {R"("2026-07-04T07:59:59-04:00")", false},
      {R"("yesterday")", true},
      {R"(20260704)", true},
      {R"(null)", true},
  };
  for (const auto& c : cases) {
    // The cases bring their own JSON quotes, which lets the number and null go in unquoted.
    EXPECT_EQ(readOne(std::string(R"({"expires":)") + c.expires + "}").size(), c.kept ? 1u : 0u) << c.expires;
  }
}

// Null or empty features mean that nothing is in force, which must stay distinct from an
// unreadable answer.
TEST(WeatherAlertReaderTest, AnAnswerWithoutFeaturesHasNoAlerts) {
  EXPECT_TRUE(readActiveAlerts(fixture("no_features.json"), kNow).empty());
  EXPECT_TRUE(readActiveAlerts(R"({"features":null})", kNow).empty());
  EXPECT_TRUE(readActiveAlerts(R"({"features":[]})", kNow).empty());
}

// Valid JSON whose top level is an array or a string gets the same message as broken text. Type
// errors name the place by a zero-based index, so "feature 1" is the second one.
TEST(WeatherAlertReaderTest, UnreadableAnswersFailWithTheirReason) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"", "Invalid JSON from NWS"},
      {"<html>Service Unavailable</html>", "Invalid JSON from NWS"},
      {R"({"features":[)", "Invalid JSON from NWS"},
      {R"([{"properties":{}}])", "Invalid JSON from NWS"},
      {R"("features")", "Invalid JSON from NWS"},
      {std::string(200, '[') + std::string(200, ']'), "Invalid JSON from NWS"},
      {R"({"features":{"properties":{}}})", R"(NWS alerts: "features" is object, not a list)"},
      {R"({"features":[{"properties":{}}, 7]})", "NWS alerts, feature 1: the feature is number, not an object"},
      {R"({"features":[{"properties":"x"}]})", R"(NWS alerts, feature 0: "properties" is string, not an object)"},
      {R"({"features":[{"properties":{"severity":2}}]})", R"(NWS alerts, feature 0: "severity" is number, not a text)"},
      {R"({"features":[{"properties":{"status":true}}]})", R"(NWS alerts, feature 0: "status" is boolean, not a text)"},
      {R"({"features":[{"properties":{"messageType":[]}}]})",
       R"(NWS alerts, feature 0: "messageType" is array, not a text)"},
      {R"({"features":[{"properties":{"areaDesc":{}}}]})", R"(NWS alerts, feature 0: "areaDesc" is object, not a text)"},
  };
  for (const auto& c : cases) {
    // Written with try and catch because EXPECT_THROW can't compare the message. Reaching the line
    // after the call means that nothing was thrown, which is a failure too.
    try {
      readActiveAlerts(c.text, kNow);
      ADD_FAILURE() << "read: " << c.text;
    } catch (const WeatherAlertError& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.text;
    }
  }
}

// The first feature is good and the second has 1.5 as one of its texts. The throw shows that the
// good alert is not returned on its own, so a caller never takes part of an answer for the full
// list.
TEST(WeatherAlertReaderTest, EveryTextPropertyOfAnotherTypeFailsTheWholeAnswer) {
  for (const char* key : {"event", "severity", "urgency", "headline", "description", "areaDesc"}) {
    const std::string text = std::string(R"({"features":[{"properties":{"event":"A"}},{"properties":{")") + key +
                             R"(":1.5}}]})";
    EXPECT_THROW(readActiveAlerts(text, kNow), WeatherAlertError) << key;
  }
}

}  // namespace
}  // namespace orvane::weather
