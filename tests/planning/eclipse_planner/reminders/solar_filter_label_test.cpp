/*
 * Checks the text shown for a solar filter. The messages of a locale are looked up first and
 * passed to the labelling call with the filter, so one filter can read differently in each
 * language. The cases go from the built-in list, through hand-made filters without a label, to
 * German.
 */
#include "planning/eclipse_planner/reminders/solar_filter_label.h"

#include <gtest/gtest.h>

#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

TEST(SolarFilterLabelTest, EveryFilterOfTheListIsNamed) {
  const auto en = root::lookupCardMessages(common::parseLocaleName("en"));
  const std::map<std::string_view, std::string> expected = {
      {"none", "No filter"},     {"nd1", "1-stop"},        {"nd3", "3-stop"},
      {"nd6", "6-stop"},         {"nd10", "10-stop"},      {"nd11", "11-stop"},
      {"nd12", "12-stop"},       {"baader_photo", "Baader 3.8"}, {"nd13", "13-stop"},
      {"nd14", "14-stop"},       {"nd15", "15-stop"},      {"nd16", "16-stop"},
      {"baader_visual", "Baader 5.0"}, {"solar", "Solar filter"}, {"nd17", "17-stop"},
  };
  // Equal sizes together with the lookup by id make the two lists match: a filter added without an
  // entry here fails, and at() throws on an id that is not expected.
  ASSERT_EQ(kExposureFilters.size(), expected.size());
  for (const ExposureFilter& filter : kExposureFilters) {
    EXPECT_EQ(solarFilterLabel(*en, filter), expected.at(filter.id)) << filter.id;
  }
  // Stops without a label and an id of no known film are written trimmed.
  EXPECT_EQ(solarFilterLabel(*en, ExposureFilter{"custom", 12.6, std::nullopt}), "12.6-stop");
  EXPECT_EQ(solarFilterLabel(*en, ExposureFilter{"custom", 9.0, std::nullopt}), "9-stop");
  // Other languages have their own words.
  const auto de = root::lookupCardMessages(common::parseLocaleName("de"));
  EXPECT_EQ(solarFilterLabel(*de, ndFilterById("nd16")), "16 Blenden");
  EXPECT_EQ(solarFilterLabel(*de, ndFilterById("solar")), "Sonnenfilter");
}

}  // namespace
}  // namespace orvane::planning
