#include "planning/comets_meteors/core/comet_list.h"

#include <gtest/gtest.h>

#include <string>

#include "astronomy/engine/astro_time.h"
#include "base/zoned_date_time.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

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
  EXPECT_NE(pons.slope, 14.8);
  const CometEntry& atlas = (*comets)[1];
  EXPECT_EQ(atlas.fullName, "C/2023 A3 (Tsuchinshan-ATLAS)");
  EXPECT_FALSE(atlas.elements);
  EXPECT_EQ(atlas.absoluteMagnitude, 8);
  EXPECT_EQ(atlas.slope, 10);
}

TEST(CometList, FindsElementsByNameAndNameBeforeTheHyphen) {
  const DateTime now = DateTime::utc(2024, 3, 1);
  const std::string text = R"({"objects":[{"name":"C/2023 A3-B","is_active":true,"current_mag":9}]})";
  const CometElementsTable table = tableWith("C/2023A3", "C/2023 A3 (Tsuchinshan-ATLAS)");
  const auto comets = parseCometList(text, "test list", 12, now, &table);
  ASSERT_TRUE(comets && comets->size() == 1);
  EXPECT_TRUE((*comets)[0].elements);
  EXPECT_EQ((*comets)[0].fullName, "C/2023 A3-B");
}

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
