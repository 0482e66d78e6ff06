/*
 * Checks how the text of an upcoming-launch list becomes launch records. The body must be a JSON
 * object; the objects in its results list are turned into launches in the order given. Missing or
 * unreadable plain values fall back to a default or stay unset, but a nested value of the wrong
 * kind fails the whole list with an error that names the field. The smaller readers for numbers,
 * times, images, durations and timelines are also called directly, so their edge cases can be
 * tested without a full launch.
 */
#include "aerospace/rockets/core/rocket_launch.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::aerospace {
namespace {

using nlohmann::json;

// Goes straight to the parser of a single launch, so a case needs to state only the fields it
// looks at.
RocketLaunch launchOf(const std::string& objectText) { return parseLaunch(json::parse(objectText)); }

// An empty, missing or null list means no launches and is not an error, unlike a results value of
// another kind.
TEST(UpcomingLaunches, BodiesWithoutLaunchesGiveAnEmptyList) {
  EXPECT_TRUE(parseUpcomingLaunches(R"({"results": []})").empty());
  EXPECT_TRUE(parseUpcomingLaunches(R"({"count": 0})").empty());
  EXPECT_TRUE(parseUpcomingLaunches(R"({"results": null})").empty());
}

// The number 7 is skipped without an error, and both entries with id b stay: launches are not
// merged by id.
TEST(UpcomingLaunches, KeepsTheOrderAndSkipsNonObjects) {
  const auto launches = parseUpcomingLaunches(R"({"results": [{"id": "b"}, 7, {"id": "a"}, {"id": "b"}]})");
  ASSERT_EQ(launches.size(), 3u);
  EXPECT_EQ(launches[0].id, "b");
  EXPECT_EQ(launches[1].id, "a");
  EXPECT_EQ(launches[2].id, "b");
}

// Nested fields are named by a dotted path, and one bad launch fails the whole body. The id inside
// a timeline type must be a real number: the text "13" is refused, although pad coordinates may be
// given as text.
TEST(UpcomingLaunches, BodiesOfTheWrongShapeFailNamingTheList) {
  const struct {
    const char* body;
    const char* message;
  } cases[] = {
      {"not json", "launch list: not JSON"},
      {"[1]", "launch list: not an object"},
      {R"({"results": {}})", "launch list: \"results\" is not a list"},
      {R"({"results": [{"pad": 3}]})", "launch list: \"pad\" is not an object"},
      {R"({"results": [{"pad": {"location": "x"}}]})", "launch list: \"pad.location\" is not an object"},
      {R"({"results": [{"rocket": {"configuration": []}}]})", "launch list: \"rocket.configuration\" is not an object"},
      {R"({"results": [{"status": true}]})", "launch list: \"status\" is not an object"},
      {R"({"results": [{"launch_service_provider": 1}]})", "launch list: \"launch_service_provider\" is not an object"},
      {R"({"results": [{"mission": {"orbit": 2}}]})", "launch list: \"mission.orbit\" is not an object"},
      {R"({"results": [{"timeline": [{"type": "x", "relative_time": "PT1S"}]}]})",
       "launch list: \"timeline.type\" is not an object"},
      {R"({"results": [{"timeline": [{"type": {"id": "13", "abbrev": "A"}, "relative_time": "PT1S"}]}]})",
       "launch list: \"timeline.type.id\" is not a number"},
  };
  for (const auto& c : cases) {
    try {
      parseUpcomingLaunches(c.body);
      // Reached only when the call returns without throwing; without this line such a case would
      // pass unnoticed.
      ADD_FAILURE() << c.body;
    } catch (const LaunchListFormatError& error) {
      // rfind with position 0 gives 0 only when the text starts with the expected message, so
      // further detail may follow it.
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << c.body << " -> " << error.what();
    }
  }
}

// Null is treated as a missing object, where a number or a list in the same place would throw. The
// usual defaults then apply.
TEST(UpcomingLaunches, NullNestedObjectsCountAsAbsent) {
  const auto launch = launchOf(R"({"pad": null, "rocket": null, "status": null, "mission": {"orbit": null}})");
  EXPECT_FALSE(launch.padName);
  EXPECT_EQ(launch.vehicleName, "—");
  EXPECT_EQ(launch.statusName, "");
  EXPECT_FALSE(launch.orbitName);
}

TEST(UpcomingLaunches, ReadsEveryFieldOfADetailedLaunch) {
  // Some values test more than presence: padded name and image text to be trimmed, a latitude
  // given as text beside a numeric longitude, and both a full and a short vehicle name, of which
  // the full one wins.
  const auto launch = launchOf(R"({
    "id": "f3e0", "name": "  Falcon 9 | Starlink  ", "net": "2025-03-01T10:00:00Z",
    "net_precision": {"name": "Hour"},
    "status": {"name": "Go for Launch", "abbrev": "Go"},
    "pad": {"name": "SLC-40", "latitude": "28.5618571", "longitude": -80.577,
            "location": {"name": "Cape Canaveral, FL, USA", "timezone_name": "America/New_York"}},
    "rocket": {"configuration": {"full_name": "Falcon 9 Block 5", "name": "Falcon 9", "length": 70}},
    "launch_service_provider": {"name": "SpaceX"},
    "mission": {"description": "Satellites", "orbit": {"name": "Low Earth Orbit"}},
    "image": " https://img/x.jpg ", "vid_urls": [{"url": "https://v/1"}],
    "window_start": "2025-03-01T09:30:00+00:00", "window_end": "2025-03-01T13:30:00Z",
    "probability": 99.5, "weather_concerns": "Cumulus", "flightclub_url": "https://fc/x"})");
  EXPECT_EQ(launch.id, "f3e0");
  EXPECT_EQ(launch.name, "Falcon 9 | Starlink");
  ASSERT_TRUE(launch.net);
  EXPECT_EQ(*launch.net, base::DateTime::utc(2025, 3, 1, 10));
  EXPECT_EQ(launch.netPrecision, "Hour");
  EXPECT_EQ(launch.statusName, "Go for Launch");
  EXPECT_EQ(launch.statusAbbrev, "Go");
  EXPECT_EQ(launch.padName, "SLC-40");
  EXPECT_EQ(launch.padLocationName, "Cape Canaveral, FL, USA");
  EXPECT_DOUBLE_EQ(launch.padLatitude.value(), 28.5618571);
  EXPECT_DOUBLE_EQ(launch.padLongitude.value(), -80.577);
  EXPECT_EQ(launch.vehicleName, "Falcon 9 Block 5");
  EXPECT_EQ(launch.providerName, "SpaceX");
  EXPECT_EQ(launch.missionDescription, "Satellites");
  EXPECT_EQ(launch.orbitName, "Low Earth Orbit");
  EXPECT_EQ(launch.imageUrl, "https://img/x.jpg");
  EXPECT_EQ(launch.videoUrl, "https://v/1");
  EXPECT_EQ(launch.windowStart, base::DateTime::utc(2025, 3, 1, 9, 30));
  EXPECT_EQ(launch.windowEnd, base::DateTime::utc(2025, 3, 1, 13, 30));
  // 99.5 is rounded to the nearest whole percent.
  EXPECT_EQ(launch.probabilityPercent, 100);
  EXPECT_EQ(launch.weatherConcerns, "Cumulus");
  EXPECT_EQ(launch.flightClubUrl, "https://fc/x");
  EXPECT_EQ(launch.padTimeZoneName, "America/New_York");
  EXPECT_DOUBLE_EQ(launch.vehicleLengthM.value(), 70);
  // The list supplies no such value; it comes from the server parameters when they are applied to
  // a launch.
  EXPECT_FALSE(launch.stageSeparationOverrideS);
}

TEST(UpcomingLaunches, DefaultsOfAnEmptyLaunch) {
  const auto launch = launchOf("{}");
  EXPECT_EQ(launch.id, "");
  EXPECT_EQ(launch.name, "—");
  EXPECT_EQ(launch.vehicleName, "—");
  EXPECT_EQ(launch.statusName, "");
  EXPECT_EQ(launch.statusAbbrev, "");
  EXPECT_EQ(launch.providerName, "");
  EXPECT_FALSE(launch.net);
  EXPECT_TRUE(launch.timeline.empty());
  // A numeric id is turned into text, so records can be compared by one type of id.
  EXPECT_EQ(launchOf(R"({"id": 1234, "name": "   ", "net": ""})").id, "1234");
  EXPECT_EQ(launchOf(R"({"name": "   "})").name, "—");
  EXPECT_FALSE(launchOf(R"({"net": ""})").net);
  EXPECT_EQ(launchOf(R"({"rocket": {"configuration": {"name": "Electron"}}})").vehicleName, "Electron");
  // The precision is accepted as plain text as well as an object with a name.
  EXPECT_EQ(launchOf(R"({"net_precision": " Day "})").netPrecision, "Day");
}

TEST(UpcomingLaunches, LooseNumbersAndProbability) {
  EXPECT_DOUBLE_EQ(readLooseNumber(json("28.5618571")).value(), 28.5618571);
  EXPECT_FALSE(readLooseNumber(json("abc")));
  EXPECT_FALSE(readLooseNumber(json(nullptr)));
  const struct {
    json value;
    std::optional<int> percent;
  } cases[] = {{99.5, 100}, {0.5, 1}, {100, 100}, {0, 0}, {100.4, std::nullopt},
               {-1, std::nullopt}, {"n/a", std::nullopt}, {nullptr, std::nullopt}, {"42", 42}};
  for (const auto& c : cases) EXPECT_EQ(readProbabilityPercent(c.value), c.percent) << c.value.dump();
}

// The expected value is built from the same local clock time, so the case holds whatever zone the
// tests run in. The result must be in UTC already.
TEST(UpcomingLaunches, TimesWithoutAZoneAreDeviceLocal) {
  const auto local = parseLaunchTime(json("2025-03-01T10:00:00"));
  ASSERT_TRUE(local);
  EXPECT_TRUE(local->isUtc());
  EXPECT_EQ(*local, base::DateTime::local(2025, 3, 1, 10).toUtc());
  EXPECT_FALSE(parseLaunchTime(json("tomorrow")));
}

// When both are given, image_url wins over url. Addresses are trimmed, and a value that is neither
// text nor object gives no image.
TEST(UpcomingLaunches, ImageAndVideoRules) {
  EXPECT_EQ(readLaunchImageUrl(json::parse(R"({"url": " https://a "})")), "https://a");
  EXPECT_EQ(readLaunchImageUrl(json::parse(R"({"thumbnail_url": "https://t"})")), "https://t");
  EXPECT_EQ(readLaunchImageUrl(json::parse(R"({"image_url": "https://i", "url": "https://a"})")), "https://i");
  EXPECT_FALSE(readLaunchImageUrl(json(5)));
  // An empty "vid_urls" does not fall back to "vidURLs".
  EXPECT_FALSE(launchOf(R"({"vid_urls": [], "vidURLs": ["https://v"]})").videoUrl);
  // Blank entries are passed over until one gives an address, and an entry may be plain text or an
  // object with a url.
  EXPECT_EQ(launchOf(R"({"vidURLs": ["  ", {"url": "https://v/2"}]})").videoUrl, "https://v/2");
  // Null counts as missing, so the other key is used, unlike with the empty list above.
  EXPECT_EQ(launchOf(R"({"vid_urls": null, "vidURLs": ["https://v/3"]})").videoUrl, "https://v/3");
}

// Days count as 86400 s, so P1DT0.5S gives 86400.5, and a leading minus makes the whole duration
// negative. Weeks, years and lowercase letters are refused. P and PT with no parts give 0, while
// empty text gives no value.
TEST(UpcomingLaunches, IsoDurations) {
  const struct {
    const char* text;
    std::optional<double> seconds;
  } cases[] = {{"-PT10S", -10}, {"PT1H30M", 5400}, {"P1DT0.5S", 86400.5}, {"P", 0}, {" PT2M ", 120},
               {"P1W", std::nullopt}, {"pt1h", std::nullopt}, {"P1Y", std::nullopt}, {"PT", 0},
               {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(parseIsoDurationSeconds(std::string(c.text)), c.seconds) << c.text;
  EXPECT_FALSE(parseIsoDurationSeconds(std::nullopt));
  EXPECT_FALSE(parseIsoDurationSeconds(std::string(5000, 'P')));
}

// Output follows the time, not the input: -10, 5, 60. A missing id becomes -1, but an item without
// an abbreviation or with an unreadable duration, such as P1W, is dropped.
TEST(UpcomingLaunches, TimelineIsSortedAndDropsIncompleteItems) {
  const auto events = parseLaunchTimeline(json::parse(R"([
    {"type": {"id": 2, "abbrev": "Late"}, "relative_time": "PT60S"},
    {"type": {"id": 13, "abbrev": "Early"}, "relative_time": "-PT10S"},
    {"type": {"abbrev": "Mid"}, "relative_time": "PT5S"},
    {"type": {"id": 5}, "relative_time": "PT7S"},
    {"type": {"id": 6, "abbrev": "Week"}, "relative_time": "P1W"},
    "not an object"])"));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], (LaunchTimelineEvent{13, "Early", -10}));
  EXPECT_EQ(events[1], (LaunchTimelineEvent{-1, "Mid", 5}));
  EXPECT_EQ(events[2], (LaunchTimelineEvent{2, "Late", 60}));
  // A value that is not a list gives an empty timeline without an error.
  EXPECT_TRUE(parseLaunchTimeline(json("x")).empty());
}

}  // namespace
}  // namespace orvane::aerospace
