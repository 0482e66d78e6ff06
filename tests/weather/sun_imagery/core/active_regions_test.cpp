/*
 * Checks how a parsed NOAA-style JSON answer becomes active regions, how the same sort of list
 * becomes combined flare probabilities, and how regions add up to a sunspot number. Both parsers
 * narrow the list to its latest observed_date before using the records, so older days in the test
 * data must leave no trace. Odd single records are mostly skipped, while an answer that is no list
 * throws SunDataFormatError. The tests feed inline JSON to the parsers and share only the fixed
 * time kNow and numbersOf.
 */
#include "weather/sun_imagery/core/active_regions.h"

#include <gtest/gtest.h>

#include "weather/sun_imagery/core/sun_data_format_error.h"

namespace orvane::weather {
namespace {

using base::DateTime;

// Deliberately not a noon: a readable day is stamped 12:00 UTC, so a result equal to kNow can only
// come from the fallback for an unreadable date.
const DateTime kNow = DateTime::utc(2024, 5, 11, 3);

// Keeps the order of the regions, so comparing its result checks order as well as content.
std::vector<int> numbersOf(const std::vector<ActiveRegion>& regions) {
  std::vector<int> numbers;
  for (const auto& region : regions) numbers.push_back(region.regionNumber);
  return numbers;
}

// The latest day here is 2024-05-10: the record of the 9th is dropped, and neither the numeric
// date 20240511 nor the bare string counts as a newer day. Region 3664 occurs twice on that day.
// Its values come from the second record (W12, 44 spots) but it keeps the first one's position,
// hence 3664 before 3663.
TEST(ActiveRegions, OnlyTheLatestDayAndTheFirstPlaceOfANumber) {
  const auto answer = nlohmann::json::parse(R"([
    {"observed_date": "2024-05-09", "region": 3660, "location": "N10W40", "number_spots": 3, "spot_class": "Dao"},
    {"observed_date": "2024-05-10", "region": 3664, "location": "S18W10", "number_spots": 41, "spot_class": "Fkc"},
    {"observed_date": "2024-05-10", "region": 3663, "location": "N26W05", "number_spots": 12, "spot_class": "Eai"},
    {"observed_date": "2024-05-10", "region": 3664, "location": "S18W12", "number_spots": 44, "spot_class": "Fkc"},
    {"observed_date": 20240511, "region": 3670, "location": "N01E01"},
    "not a region"
  ])");
  const auto regions = parseActiveRegions(answer, kNow);
  EXPECT_EQ(numbersOf(regions), (std::vector<int>{3664, 3663}));
  EXPECT_EQ(regions[0], (ActiveRegion{.regionNumber = 3664,
                                      .latitude = -18,
                                      .longitude = 12,
                                      .observedAt = DateTime::utc(2024, 5, 10, 12),
                                      .hasSpots = true,
                                      .spotCount = 44}))
      << "the later record replaces the earlier in its place";
}

// A number may be a JSON number or a padded numeric string, and a fraction is cut, not rounded:
// 3664.9 gives 3664. "number" wins over "region", which is used when "number" is null or absent. A
// value that cannot be an int, such as 1e300, yields no number.
TEST(ActiveRegions, NumberReadings) {
  const struct {
    const char* fields;
    std::optional<int> number;
  } cases[] = {
      {R"("number": " 3664 ")", 3664},
      {R"("number": 3664.0)", 3664},
      {R"("number": 3664.9)", 3664},
      {R"("number": "3664.5")", 3664},
      {R"("number": null, "region": 3665)", 3665},
      {R"("region": "13666")", 13666},
      {R"("number": 3667, "region": 1)", 3667},
      {R"("number": "AR3664")", std::nullopt},
      {R"("number": 1e300)", std::nullopt},
      {R"("spots": 3)", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string text =
        std::string(R"([{"observed_date": "2024-05-10", "location": "N10W10", )") + c.fields + "}]";
    const auto regions = parseActiveRegions(nlohmann::json::parse(text), kNow);
    // Without a usable number the whole record is dropped, so the list is empty instead of holding
    // a region with a default number.
    if (c.number) {
      ASSERT_EQ(regions.size(), 1u) << c.fields;
      EXPECT_EQ(regions[0].regionNumber, *c.number) << c.fields;
    } else {
      EXPECT_TRUE(regions.empty()) << c.fields;
    }
  }
}

// South and east are negative, so S05E12 reads as -5, -12. Outer blanks are trimmed, but inner
// blanks, lower-case letters, three latitude digits or four longitude digits make the text
// unreadable, and the region is dropped. The -0.0 for E000 compares equal to 0.0, so the sign of
// zero is not checked.
TEST(ActiveRegions, LocationReadings) {
  const struct {
    const char* location;  // JSON value, or nullptr for none
    std::optional<std::pair<double, double>> latLon;
  } cases[] = {
      {R"("S05E12")", std::pair{-5.0, -12.0}}, {R"("N15W030")", std::pair{15.0, 30.0}},
      {R"(" N15W030 ")", std::pair{15.0, 30.0}}, {R"("N00E000")", std::pair{0.0, -0.0}},
      {R"("n15e30")", std::nullopt},           {R"("N123E10")", std::nullopt},
      {R"("N15W1234")", std::nullopt},         {R"("N15 W30")", std::nullopt},
      {"null", std::nullopt},                  {nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    std::string text = R"([{"observed_date": "2024-05-10", "region": 3664)";
    // A nullptr leaves the key out altogether, which is a different input from the JSON value
    // null; both must drop the region.
    if (c.location) text += std::string(R"(, "location": )") + c.location;
    text += "}]";
    const auto regions = parseActiveRegions(nlohmann::json::parse(text), kNow);
    const std::string label = c.location ? c.location : "(absent)";
    if (c.latLon) {
      ASSERT_EQ(regions.size(), 1u) << label;
      EXPECT_EQ(regions[0].latitude, c.latLon->first) << label;
      EXPECT_EQ(regions[0].longitude, c.latLon->second) << label;
    } else {
      EXPECT_TRUE(regions.empty()) << label;
    }
  }
}

// hasSpots needs a non-null class and a count above zero, yet spotCount is kept on its own: a null
// class with 4 spots gives false and 4. The count is cut like the region number (4.7 gives 4), but
// a string such as "4" counts as 0 here, although region numbers may be strings.
TEST(ActiveRegions, SpotsNeedAClassAndAtLeastOneSpot) {
  const struct {
    const char* fields;
    bool hasSpots;
    int spotCount;
  } cases[] = {
      {R"("spot_class": null, "number_spots": 4)", false, 4},
      {R"("spot_class": "Dao", "number_spots": 0)", false, 0},
      {R"("spot_class": "Dao", "number_spots": 4.7)", true, 4},
      {R"("spot_class": "Dao", "number_spots": "4")", false, 0},
      {R"("spot_class": "Dao")", false, 0},
  };
  for (const auto& c : cases) {
    const std::string text =
        std::string(R"([{"observed_date": "2024-05-10", "region": 3664, "location": "N10W10", )") + c.fields + "}]";
    const auto regions = parseActiveRegions(nlohmann::json::parse(text), kNow);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].hasSpots, c.hasSpots) << c.fields;
    EXPECT_EQ(regions[0].spotCount, c.spotCount) << c.fields;
  }
}

// An unreadable date does not cost the region its place; it is stamped with the time passed in. A
// location of the wrong type (5) throws, unlike a null or malformed text, which only drops the
// record. An empty list is valid and gives no regions.
TEST(ActiveRegions, AnUnreadableDayFallsBackToNowAndBadShapesFail) {
  const auto regions =
      parseActiveRegions(nlohmann::json::parse(R"([{"observed_date": "soon", "region": 1, "location": "N1W1"}])"), kNow);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0].observedAt, kNow);
  EXPECT_THROW(parseActiveRegions(nlohmann::json::object(), kNow), SunDataFormatError);
  EXPECT_THROW(parseActiveRegions(nlohmann::json::parse(R"([{"observed_date": "2024-05-10", "region": 1, "location": 5}])"), kNow),
               SunDataFormatError);
  EXPECT_TRUE(parseActiveRegions(nlohmann::json::array(), kNow).empty());
}

// Probabilities combine as the chance of at least one flare, 1 minus the product of (1 - p). C
// gives 1 - 0.5 * 0.5 = 75 %, M gives 1 - 0.8 * 0.9 = 28 %. The -5 must count as 0, since used as
// it stands it would pull X from 5 % down to about 0. The string, the null and missing keys add
// nothing.
TEST(RegionFlareOdds, CombinesTheLatestDaysRegions) {
  const auto answer = nlohmann::json::parse(R"([
    {"observed_date": "2024-05-09", "c_flare_probability": 99, "m_flare_probability": 99, "x_flare_probability": 99},
    {"observed_date": "2024-05-10", "c_flare_probability": 50, "m_flare_probability": 20, "x_flare_probability": 5},
    {"observed_date": "2024-05-10", "c_flare_probability": 50, "m_flare_probability": 10, "x_flare_probability": -5},
    {"observed_date": "2024-05-10", "c_flare_probability": "90", "m_flare_probability": null}
  ])");
  EXPECT_EQ(parseRegionFlareOdds(answer), (RegionFlareOdds{75, 28, 5}));
  // 1 - 0.995 = 0.5 %: a half rounds away from zero.
  EXPECT_EQ(parseRegionFlareOdds(nlohmann::json::parse(
                R"([{"observed_date": "2024-05-10", "c_flare_probability": 0.5, "m_flare_probability": 0.49}])")),
            (RegionFlareOdds{1, 0, 0}));
}

// A non-empty list in which no record has a date is an error here, not odds of zero.
TEST(RegionFlareOdds, FailsWithoutALatestDayOrAList) {
  try {
    parseRegionFlareOdds(nlohmann::json::parse(R"([{"region": 1}, 4])"));
    // Reached only when nothing was thrown; without it the test would pass silently in that case.
    FAIL();
  } catch (const SunDataFormatError& error) {
    EXPECT_NE(std::string(error.what()).find("no regions for latest date"), std::string::npos);
  }
  EXPECT_THROW(parseRegionFlareOdds(nlohmann::json::object()), SunDataFormatError);
}

// The sum is 10 for each spotted region plus its spots: three regions with 5 + 2 + 1 spots give 30
// + 8 = 38. A region without hasSpots adds neither part, even with a non-zero count, so the last
// case is 10 + 5 = 15.
TEST(ActiveRegions, SunspotNumberCountsSpottedRegionsOnly) {
  const auto region = [](bool hasSpots, int spots) {
    return ActiveRegion{.regionNumber = 1, .hasSpots = hasSpots, .spotCount = spots};
  };
  struct Case {
    std::vector<ActiveRegion> regions;
    int expected;
  };
  const Case cases[] = {
      {{}, 0},
      {{region(true, 5), region(true, 2), region(true, 1)}, 38},
      {{region(false, 0), region(false, 3)}, 0},
      {{region(true, 5), region(false, 4)}, 15},
  };
  for (const Case& c : cases) EXPECT_EQ(sunspotNumber(c.regions), c.expected) << c.regions.size() << " regions";
}

}  // namespace
}  // namespace orvane::weather
