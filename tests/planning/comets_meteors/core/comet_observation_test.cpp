/*
 * Covers the path of comet observations from request to result: the address that asks for them,
 * the reading of their date texts, and the parsing of the answer into a list sorted by time.
 * Single unreadable entries are skipped, but a body of the wrong form throws CometDataError.
 */
#include "planning/comets_meteors/core/comet_observation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "planning/comets_meteors/core/comet_orbital_elements.h"

namespace orvane::planning {
namespace {

using base::DateTime;

// The first ten characters must be a real date, and a clock is read only from 16 characters on. A
// long enough text with a bad clock gives nothing and does not fall back to midnight.
TEST(ParseCobsDateTime, ReadsTheDateAndClockInUtc) {
  const std::pair<nlohmann::json, std::optional<DateTime>> cases[] = {
      {"2024-03-05 21:30:00", DateTime::utc(2024, 3, 5, 21, 30)},
      {"  2024-03-05 21:30 ", DateTime::utc(2024, 3, 5, 21, 30)},
      {"2024-03-05", DateTime::utc(2024, 3, 5)},
      {"2024-03-05 21:3", DateTime::utc(2024, 3, 5)},  // shorter than 16: midnight
      {nullptr, std::nullopt},
      {20240305, std::nullopt},
      {"2024-3-5", std::nullopt},
      {"2024-03-05T21-30", std::nullopt},
      {"2024-02-31 00:00", std::nullopt},
      {"2024-03-05 25:00", std::nullopt},
      {"yesterday at noon", std::nullopt},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(parseCobsDateTime(value), expected) << value.dump();
}

// The time of day is cut off, so 17:40 and 23:59 both become 00:00. The base address may end in a
// slash without doubling it.
TEST(CometObservationsUrl, AsksForTheFirstPageOfTheWindow) {
  EXPECT_EQ(cometObservationsUrl("https://cobs.example/", "C/2023 A3", DateTime::utc(2024, 3, 5, 17, 40),
                                 DateTime::utc(2024, 9, 1, 23, 59)),
            "https://cobs.example/api/obs_list.api?format=json&des=C%2F2023%20A3"
            "&from_date=2024-03-05%2000%3A00&to_date=2024-09-01%2000%3A00&exclude_faint=1&page=1");
}

TEST(ParseCometObservations, KeepsReadableEntriesOldestFirst) {
  const auto observations = parseCometObservations(R"({"info":{"count":6},"objects":[
      {"obs_date":"2024-03-07 20:00:00","magnitude":" 7.5 "},
      {"obs_date":"2024-03-05 19:10:00","magnitude":8.1},
      {"magnitude":7.0},
      {"obs_date":"2024-03-06 19:00:00","magnitude":"n/a"},
      "not an observation",
      {"obs_date":"2024-03-06 21:45:00","magnitude":7.9}
    ]})",
                                                   "COBS");
  ASSERT_EQ(observations.size(), 3u);
  EXPECT_EQ(observations[0].time, DateTime::utc(2024, 3, 5, 19, 10));
  EXPECT_EQ(observations[0].magnitude, 8.1);
  EXPECT_EQ(observations[1].time, DateTime::utc(2024, 3, 6, 21, 45));
  EXPECT_EQ(observations[2].magnitude, 7.5);
  // A missing "objects" is an empty result, whereas one that is not an array is an error.
  EXPECT_TRUE(parseCometObservations(R"({"info":{}})", "COBS").empty());
}

TEST(ParseCometObservations, ABodyOfAnotherFormNamesItsSource) {
  for (const char* text : {"<html>503</html>", R"({"objects":{"obs_date":"2024-03-05"}})"}) {
    try {
      parseCometObservations(text, "COBS observations");
      FAIL() << text;
    } catch (const CometDataError& error) {
      // rfind with position 0 matches only at the start, so the message must begin with the
      // source.
      EXPECT_EQ(std::string(error.what()).rfind("COBS observations: ", 0), 0u) << error.what();
    }
  }
}

}  // namespace
}  // namespace orvane::planning
