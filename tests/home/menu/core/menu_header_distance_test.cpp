/*
 * Pins the text of a distance at each change of unit: the unit follows the unrounded metres, so
 * 999.6 reads "1000 m" and 9999 reads "10.0 km", while a half rounds up, 12500 giving "13 km".
 */
#include "home/menu/core/menu_header_distance.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

TEST(MenuHeaderDistance, MetresBelowAKilometreThenKilometres) {
  const struct {
    double metres;
    const char* text;
  } cases[] = {
      {0, "0 m"},       {12.4, "12 m"},      {999.4, "999 m"},   {999.6, "1000 m"}, {1000, "1.0 km"},
      {1049, "1.0 km"}, {1050, "1.1 km"}, {9949, "9.9 km"},    {9999, "10.0 km"},  {10000, "10 km"},  {12345, "12 km"},
      {12500, "13 km"}, {250000, "250 km"},
  };
  for (const auto& c : cases) EXPECT_EQ(menuHeaderDistanceText(c.metres), c.text) << c.metres;
}

}  // namespace
}  // namespace orvane::home
