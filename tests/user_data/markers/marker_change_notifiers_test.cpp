#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "user_data/markers/marker_change_notifiers.h"

namespace orvane::user_data {
namespace {

TEST(MarkerChangeNotifiersTest, ADeletionIsHeardEvenForTheSameSidTwice) {
  MarkerChangeNotifiers& notifiers = markerChangeNotifiers();
  const int before = notifiers.markersChanged.value();
  std::vector<std::string> heard;
  auto handle = notifiers.deletedMarker.addListener([&] {
    if (const auto& sid = notifiers.deletedMarker.value()) heard.push_back(*sid);
  });
  notifyMarkerDeleted("m1");
  notifyMarkerDeleted("m1");
  EXPECT_EQ(heard, (std::vector<std::string>{"m1", "m1"}));
  EXPECT_EQ(notifiers.markersChanged.value(), before + 2);
}

TEST(MarkerChangeNotifiersTest, ChangesAndDeletionsShareTheCounter) {
  MarkerChangeNotifiers& notifiers = markerChangeNotifiers();
  const int before = notifiers.markersChanged.value();
  notifyMarkerChanged("m2");
  notifyMarkerDeleted("m3");
  EXPECT_EQ(notifiers.markersChanged.value(), before + 2);
  EXPECT_EQ(notifiers.changedMarker.value(), "m2");
  EXPECT_EQ(notifiers.deletedMarker.value(), "m3");
}

}  // namespace
}  // namespace orvane::user_data
