/*
 * Checks which category name each marker icon id gets, at the edges of the id ranges.
 */
#include <gtest/gtest.h>

#include "common/markers/core/marker_icon_category.h"

namespace orvane::common::inline markers {
namespace {

TEST(MarkerIconCategory, RangesAndTheCameraIdsInsideTravel) {
  struct Case {
    int id;
    const char* category;
  };
  // Low ids carry their number in the name up to 12, then share general_fallback until 99. Ids
  // 200, 201 and 216 to 220 are cut out of travel.
  const Case cases[] = {
      {0, "general_0"},   {12, "general_12"},  {13, "general_fallback"}, {99, "general_fallback"},
      {100, "terrain"},   {199, "terrain"},    {200, "camera"},          {201, "camera"},
      {202, "travel"},    {215, "travel"},     {216, "camera"},          {220, "camera"},
      {221, "travel"},    {299, "travel"},     {300, "building"},        {399, "building"},
      {400, "nature"},    {499, "nature"},     {500, "fallback"},        {-1, "fallback"},
  };
  for (const Case& c : cases) EXPECT_EQ(markerIconCategory(c.id), c.category) << c.id;
}

}  // namespace
}  // namespace orvane::common::markers
