/*
 * Checks how an icon code decides a marker's category and pin role, and how ratings become text.
 * The functions depend on their arguments alone, so plain tables of values suffice.
 */
#include "map/selection/public_marker/core/marker_category.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace orvane::map {
namespace {

TEST(MarkerCategory, FollowsTheIconCodeRanges) {
  // Values sit on both sides of each change within 200 to 299: 200, 201 and 216 to 220 are camera,
  // the rest travel. Codes outside the known ranges, negative ones included, fall back to general.
  const std::vector<std::pair<std::int64_t, MarkerCategory>> cases = {
      {99, MarkerCategory::general},   {100, MarkerCategory::terrain},  {150, MarkerCategory::terrain},
      {199, MarkerCategory::terrain},  {200, MarkerCategory::camera},   {201, MarkerCategory::camera},
      {202, MarkerCategory::travel},   {215, MarkerCategory::travel},   {216, MarkerCategory::camera},
      {220, MarkerCategory::camera},   {221, MarkerCategory::travel},   {299, MarkerCategory::travel},
      {300, MarkerCategory::building}, {450, MarkerCategory::nature},   {500, MarkerCategory::general},
      {-1, MarkerCategory::general},
  };
  for (const auto& [code, category] : cases) EXPECT_EQ(markerCategoryOf(code), category) << code;
}

TEST(MarkerPinKind, CameraSpotsAndScenes) {
  EXPECT_EQ(markerPinKind(200), MarkerPinRole::camera);
  EXPECT_EQ(markerPinKind(218), MarkerPinRole::camera);
  EXPECT_EQ(markerPinKind(150), MarkerPinRole::scene);
  EXPECT_EQ(markerPinKind(305), MarkerPinRole::scene);
  // Nature and travel codes have no pin role, so the result is empty.
  EXPECT_FALSE(markerPinKind(450));
  EXPECT_FALSE(markerPinKind(205));
}

TEST(MarkerRatings, OnlyPositiveOnesAreShown) {
  // Zeros are dropped and the order kept; with nothing left there is no text at all, not an empty
  // one.
  EXPECT_EQ(positiveRatingsText({0, 4, 0, 5}), "4 / 5");
  EXPECT_EQ(positiveRatingsText({3}), "3");
  EXPECT_FALSE(positiveRatingsText({0, 0}));
  EXPECT_FALSE(positiveRatingsText({}));
}

}  // namespace
}  // namespace orvane::map
