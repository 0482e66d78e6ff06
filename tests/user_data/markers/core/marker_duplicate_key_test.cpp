#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "user_data/markers/core/marker_duplicate_key.h"

namespace orvane::user_data {
namespace {

TEST(MarkerDuplicateKeyTest, SameTitleAtTheSamePlaceToAMillionthOfADegree) {
  const std::string key = markerDuplicateKey("Hut", 46.5, 7.9);
  struct Case {
    const char* title;
    double latitude;
    double longitude;
    bool same;
  };
  for (const Case& c : {
           Case{"Hut", 46.5, 7.9, true},
           Case{"Hut", 46.5000004, 7.8999996, true},  // rounding noise of a file written again
           Case{"Hut", 46.500002, 7.9, false},        // about 0.2 m north: another spot
           Case{"hut", 46.5, 7.9, false},
           Case{"Hut ", 46.5, 7.9, false},
       }) {
    EXPECT_EQ(markerDuplicateKey(c.title, c.latitude, c.longitude) == key, c.same) << c.title << " " << c.latitude;
  }
  EXPECT_EQ(markerDuplicateKey("", -0.0, 0.0), markerDuplicateKey("", 0.0, -0.0));
}

TEST(MarkerDuplicateKeyTest, AStoredMarkerIsKeyedByItsTitle) {
  EXPECT_EQ(storedMarkerDuplicateKey({{"title", "Hut"}, {"icon", 3}}, 46.5, 7.9), markerDuplicateKey("Hut", 46.5, 7.9));
  // No title, or one of the wrong type, counts as an empty one.
  EXPECT_EQ(storedMarkerDuplicateKey({{"title", 5}}, 1, 2), markerDuplicateKey("", 1, 2));
  EXPECT_EQ(storedMarkerDuplicateKey(nlohmann::json::array(), 1, 2), markerDuplicateKey("", 1, 2));
}

}  // namespace
}  // namespace orvane::user_data
