/*
 * Parses comet lists written as JSON and checks which entries survive, how they find their orbital
 * elements and which brightness law they end up with. The law is checked through cometMagnitudeAt,
 * by asking for the magnitude on the days whose values the list gave. tableWith() supplies a table
 * of one comet, and tests that need no orbit pass a null table. `now` is fixed in each test
 * because the choice of entries depends on the days to the peak.
 */
#include "planning/comets_meteors/core/comet_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astronomy/engine/astro_time.h"
#include "base/zoned_date_time.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

// Builds a table with a single entry. The orbit is the same whatever the name, so only the lookup
// depends on `key`, which must already be in normalized form, such as "C/2023A3" without the
// blank.
CometElementsTable tableWith(const std::string& key, const std::string& fullName) {
  CometElementsTable table;
  CometOrbitalElements elements;
  elements.orbit = {2460421.62, 0.7808, 0.9546, 198.99, 255.86, 74.19};
  elements.m1 = 4.9;
  elements.k1 = 14.8;
  elements.fullName = fullName;
  table.insert_or_assign(key, elements);
  return table;
}

// Two of seven entries remain. The first is bright now; the second is at 14.2, but peaks at 2.0 in
// 222 days. The third peaks 671 days ahead, which is too far, and the others are inactive, have a
// text as their active flag, are no object, or carry an unreadable magnitude and no peak.
// Magnitudes may come as numbers or as text.
TEST(CometList, KeepsActiveCometsBrightNowOrPeakingSoon) {
  const DateTime now = DateTime::utc(2024, 3, 1, 12);
  const std::string text = R"j({"objects":[
    {"name":"12P/Pons-Brooks","fullname":"12P/Pons-Brooks","mpc_name":"12P","is_active":true,
     "current_mag":"6.4","peak_mag":4.5,"peak_mag_date":"2024-04-21 00:00:00","perihelion_date":"2024-04-21"},
    {"name":"C/2023 A3","fullname":"C/2023 A3 (Tsuchinshan-ATLAS)","is_active":true,
     "current_mag":14.2,"peak_mag":"2.0","peak_mag_date":"2024-10-09 12:00"},
    {"name":"C/2099 Z9","is_active":true,"current_mag":15,"peak_mag":9,"peak_mag_date":"2026-01-01"},
    {"name":"29P","is_active":false,"current_mag":11},
    {"name":"Odd","is_active":"yes","current_mag":3},
    "not a map",
    {"name":"C/2024 G3","is_active":true,"current_mag":"bright"}
  ]})j";
  const CometElementsTable table = tableWith("12P", "12P/Pons-Brooks");
  const auto comets = parseCometList(text, "test list", 12, now, &table);
  ASSERT_TRUE(comets);
  ASSERT_EQ(comets->size(), 2u);
  const CometEntry& pons = (*comets)[0];
  EXPECT_EQ(pons.shortName, "12P/Pons-Brooks");
  EXPECT_EQ(pons.currentMagnitude, 6.4);
  EXPECT_EQ(pons.peakDate, DateTime::utc(2024, 4, 21));
  EXPECT_EQ(pons.perihelionDate, DateTime::utc(2024, 4, 21));
  ASSERT_TRUE(pons.elements);
  // Today's and the peak's magnitudes fix the law in place of the elements' H and K.
  const double nowDay = astro::julianDay(base::ZonedDateTime(now));
  const double peakDay = astro::julianDay(base::ZonedDateTime(DateTime::utc(2024, 4, 21)));
  EXPECT_NEAR(cometMagnitudeAt(pons, std::nullopt, std::nullopt, nowDay).value_or(0), 6.4, 0.01);
  EXPECT_NEAR(cometMagnitudeAt(pons, std::nullopt, std::nullopt, peakDay).value_or(0), 4.5, 0.01);
  // 14.8 is the K of the elements, which must give way to the K worked out from the two
  // magnitudes.
  EXPECT_NE(pons.slope, 14.8);
  const CometEntry& atlas = (*comets)[1];
  EXPECT_EQ(atlas.fullName, "C/2023 A3 (Tsuchinshan-ATLAS)");
  EXPECT_FALSE(atlas.elements);
  // Without elements there are no distances to solve the law with, so H and K take the defaults 8
  // and 10, although both magnitudes are known.
  EXPECT_EQ(atlas.absoluteMagnitude, 8);
  EXPECT_EQ(atlas.slope, 10);
}

// The four entries share one name and one orbit and differ only in the magnitudes given, so each
// takes another path to its law. They also show that repeated names are not merged.
TEST(CometList, TheLawGoesThroughThePerihelionMagnitudeBeforeThePeak) {
  const DateTime now = DateTime::utc(2024, 3, 1, 12);
  const std::string text = R"j({"objects":[
    {"name":"12P","is_active":true,"current_mag":6.4,"peak_mag":4.5,"peak_mag_date":"2024-05-21",
     "perihelion_mag":" 4.0 ","perihelion_date":"2024-04-21"},
    {"name":"12P","is_active":true,"current_mag":6.4,"peak_mag":4.5,"peak_mag_date":"2024-05-21",
     "perihelion_date":"2024-04-21"},
    {"name":"12P","is_active":true,"current_mag":6.4},
    {"name":"12P","is_active":true,"peak_mag":4.5,"peak_mag_date":"2024-05-21"}
  ]})j";
  const CometElementsTable table = tableWith("12P", "12P/Pons-Brooks");
  const auto comets = parseCometList(text, "test list", 12, now, &table);
  ASSERT_TRUE(comets);
  ASSERT_EQ(comets->size(), 4u);
  const double nowDay = astro::julianDay(base::ZonedDateTime(now));
  const double perihelionDay = astro::julianDay(base::ZonedDateTime(DateTime::utc(2024, 4, 21)));
  const double peakDay = astro::julianDay(base::ZonedDateTime(DateTime::utc(2024, 5, 21)));
  const auto magnitudeOf = [](const CometEntry& comet, double day) {
    // A missing magnitude becomes 0, far from each expected value, so the check fails instead of
    // reading an empty optional.
    return cometMagnitudeAt(comet, std::nullopt, std::nullopt, day).value_or(0);
  };
  EXPECT_NEAR(magnitudeOf((*comets)[0], nowDay), 6.4, 0.01);
  EXPECT_NEAR(magnitudeOf((*comets)[0], perihelionDay), 4.0, 0.01);
  // Without a perihelion magnitude the peak is the second point.
  EXPECT_NEAR(magnitudeOf((*comets)[1], peakDay), 4.5, 0.01);
  // One point only: K is 10 and H goes through today's magnitude.
  EXPECT_EQ((*comets)[2].slope, 10);
  EXPECT_NEAR(magnitudeOf((*comets)[2], nowDay), 6.4, 0.01);
  // No magnitude today: the elements' H with K 10.
  EXPECT_EQ((*comets)[3].slope, 10);
  // H comes from the elements' 4.9, while their K of 14.8 is not used.
  EXPECT_EQ((*comets)[3].absoluteMagnitude, 4.9);
}

// B sits exactly on the limit of 12 and has no peak, so it drops out. D's flag is the text "true",
// not the JSON value. F's peak date has no day and cannot be read, which leaves it without a
// usable peak.
TEST(CometList, TheLimitIsStrictAndOnlyTheJsonTrueIsActive) {
  const DateTime now = DateTime::utc(2024, 3, 1, 12);
  const std::string text = R"j({"objects":[
    {"name":"A","is_active":true,"current_mag":11.9},
    {"name":"B","is_active":true,"current_mag":12.0},
    {"name":"C","is_active":true,"current_mag":12.0,"peak_mag":9,"peak_mag_date":"2024-03-01 00:00"},
    {"name":"D","is_active":"true","current_mag":5},
    {"name":"E","is_active":true,"current_mag":" 9.5 "},
    {"name":"F","is_active":true,"peak_mag":9,"peak_mag_date":"2024-10"}
  ]})j";
  const auto comets = parseCometList(text, "test list", 12, now, nullptr);
  ASSERT_TRUE(comets);
  std::vector<std::string> names;
  for (const CometEntry& comet : *comets) names.push_back(comet.shortName);
  // C peaks less than a day ago, which counts as 0 days.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "E"}));
  // The blanks around the text " 9.5 " are ignored.
  EXPECT_EQ((*comets)[2].currentMagnitude, 9.5);
}

// The whole name normalizes to "C/2023A3B", which is not in the table; the part before the hyphen
// gives "C/2023A3", which is.
TEST(CometList, FindsElementsByNameAndNameBeforeTheHyphen) {
  const DateTime now = DateTime::utc(2024, 3, 1);
  const std::string text = R"({"objects":[{"name":"C/2023 A3-B","is_active":true,"current_mag":9}]})";
  const CometElementsTable table = tableWith("C/2023A3", "C/2023 A3 (Tsuchinshan-ATLAS)");
  const auto comets = parseCometList(text, "test list", 12, now, &table);
  ASSERT_TRUE(comets && comets->size() == 1);
  EXPECT_TRUE((*comets)[0].elements);
  // The list has no "fullname" here, so the entry falls back to its own name and does not take the
  // one stored with the elements.
  EXPECT_EQ((*comets)[0].fullName, "C/2023 A3-B");
}

// Callers must handle two outcomes: valid JSON of another shape returns an empty optional, while
// text that is no JSON throws an error that carries the source label.
TEST(CometList, AnswersOfTheWrongFormGiveNoneAndNoJsonAnError) {
  const DateTime now = DateTime::utc(2024, 3, 1);
  EXPECT_FALSE(parseCometList("[1,2]", "test list", 12, now, nullptr));
  EXPECT_FALSE(parseCometList(R"({"objects":{}})", "test list", 12, now, nullptr));
  EXPECT_FALSE(parseCometList(R"({"count":0})", "test list", 12, now, nullptr));
  try {
    parseCometList("<html>", "test list", 12, now, nullptr);
    FAIL() << "no error";
  } catch (const CometDataError& error) {
    EXPECT_NE(std::string(error.what()).find("test list"), std::string::npos);
  }
}

}  // namespace
}  // namespace orvane::planning
