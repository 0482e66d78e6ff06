/*
 * Checks how a seeker query and its result rows turn into JSON and back. Queries are parsed from
 * one sample text, changed key by key and read, and a read query is written out and read again.
 * Rows are stricter than queries: a query takes a whole number for an angle, while a row wants a
 * floating-point value there. Bad input has to surface as a SeekerMapError, and where its text is
 * compared it names the offending key.
 */
#include "planning/milky_way/core/milky_way_seeker_query.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::planning {
namespace {

// sunMax is absent here, so a plain read shows the default limit. lng is written as the integer
// -110, which a query accepts as a number.
const char* kQuery = R"({"lat": 30.5, "lng": -110, "ref": 1760000000000, "start": 1760000000000,
                         "end": 1790000000000, "lst": 18.25})";

TEST(MilkyWaySeekerQuery, ReadsEveryFieldAndTheSunLimitWhenAbsentOrNullIsMinus18) {
  const MilkyWaySeekerQuery query = readSeekerQuery(nlohmann::json::parse(kQuery));
  EXPECT_EQ(query, (MilkyWaySeekerQuery{30.5, -110, 1760000000000, 1760000000000, 1790000000000, 18.25, -18}));
  nlohmann::json map = nlohmann::json::parse(kQuery);
  map["sunMax"] = nullptr;
  EXPECT_EQ(readSeekerQuery(map).sunAltitudeLimit, -18);
  map["sunMax"] = -12;
  EXPECT_EQ(readSeekerQuery(map).sunAltitudeLimit, -12);
  map["sunMax"] = -15.5;
  EXPECT_EQ(readSeekerQuery(map).sunAltitudeLimit, -15.5);
  EXPECT_EQ(readSeekerQuery(seekerQueryToMap(readSeekerQuery(map))), readSeekerQuery(map));
}

TEST(MilkyWaySeekerQuery, AMissingOrMistypedKeyFailsNamingIt) {
  struct Case {
    const char* key;
    nlohmann::json value;  // null: removed
    std::string message;
  };
  const Case cases[] = {
      {"lat", nullptr, "Seeker query key \"lat\" is missing"},
      {"lng", "east", "Seeker query key \"lng\" is not a number"},
      {"ref", 1.5, "Seeker query key \"ref\" is not an integer"},
      {"start", nullptr, "Seeker query key \"start\" is missing"},
      {"end", "soon", "Seeker query key \"end\" is not an integer"},
      {"lst", true, "Seeker query key \"lst\" is not a number"},
      {"sunMax", "low", "Seeker query key \"sunMax\" is not a number"},
  };
  for (const Case& c : cases) {
    nlohmann::json json = nlohmann::json::parse(kQuery);
    if (c.value.is_null()) {
      json.erase(c.key);
    } else {
      json[c.key] = c.value;
    }
    try {
      readSeekerQuery(json);
      // Without this, a read that throws nothing would pass the case unnoticed.
      ADD_FAILURE() << c.key << " was accepted";
    } catch (const SeekerMapError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
  EXPECT_THROW(readSeekerQuery(nlohmann::json::array()), SeekerMapError);
}

TEST(MilkyWaySeekerRowMap, HoldsAllFifteenKeysInOrderAndReadsBackEqual) {
  const astro::MilkyWayCompositionRow row{1, 2, 3, 4, 5, 0.5, 380000, 90, 10, -20, 180, 30, 140, 15, 300};
  const nlohmann::ordered_json map = seekerRowToMap(row);
  // The text fixes types as well as order: the angle 2 has to come out as 2.0, because
  // readSeekerRow refuses an integer there, while timeMs stays an integer.
  EXPECT_EQ(map.dump(),
            R"({"timeMs":1,"mwcAlt":2.0,"mwcAz":3.0,"moonAlt":4.0,"moonAz":5.0,"moonIllum":0.5,"moonDistKm":380000.0,)"
            R"("moonPa":90.0,"gap":10.0,"sunAlt":-20.0,"sunAz":180.0,"sArE":30.0,"sArA":140.0,"wArE":15.0,"wArA":300.0})");
  // Plain nlohmann::json sorts its keys, so the equal text below also shows that the writer, not
  // the input, sets the order.
  const astro::MilkyWayCompositionRow back = readSeekerRow(nlohmann::json::parse(map.dump()));
  EXPECT_EQ(seekerRowToMap(back).dump(), map.dump());
}

TEST(MilkyWaySeekerRowMap, RefusesAnIntegerValuedAngleAndAFractionalTime) {
  nlohmann::json map = seekerRowToMap({1, 2, 3, 4, 5, 0.5, 380000, 90, 10, -20, 180, 30, 140, 15, 300});
  map["gap"] = 10;
  try {
    readSeekerRow(map);
    ADD_FAILURE() << "an integer gap was accepted";
  } catch (const SeekerMapError& error) {
    EXPECT_STREQ(error.what(), "Seeker row key \"gap\" is not a floating-point number");
  }
  // Restores the gap, so that the fractional time is the one fault left to refuse.
  map["gap"] = 10.0;
  map["timeMs"] = 1.5;
  EXPECT_THROW(readSeekerRow(map), SeekerMapError);
  map["timeMs"] = 1;
  map.erase("wArA");
  EXPECT_THROW(readSeekerRow(map), SeekerMapError);
}

}  // namespace
}  // namespace orvane::planning
