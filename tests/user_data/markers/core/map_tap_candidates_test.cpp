/*
 * Checks what a tap on the map can hit: the markers within 28 pixels of the tap, the ranking of
 * the candidates, and the local markers to hide because their shared copy is loaded. Small helpers
 * place items at an exact pixel distance and build candidates from just the fields a rule looks
 * at. The comparison answers whether its first argument comes before its second, so each pair is
 * tried both ways round.
 */
#include "user_data/markers/core/map_tap_candidates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/geo/web_mercator.h"

namespace orvane::user_data {
namespace {

struct Item {
  std::string id;
  double latitude;
  double longitude;
};

// The longitude `pixels` world pixels east of `longitude` at `zoom`.
double eastBy(double longitude, double pixels, double zoom) {
  // The world is 256 * 2^zoom pixels wide for 360 degrees. At zoom 12 that is 1,048,576 pixels, so
  // 28 pixels are about 0.0096 degrees.
  return longitude + pixels * 360.0 / (256.0 * std::pow(2.0, zoom));
}

std::vector<std::string> idsNear(const std::vector<Item>& items, const common::GeoPoint& tap,
                                 std::optional<double> zoom) {
  std::vector<std::string> ids;
  // The item type is free: markersNearTap reads the coordinates through the two accessors.
  for (const Item& item : markersNearTap(
           items, [](const Item& i) { return i.latitude; }, [](const Item& i) { return i.longitude; }, tap, zoom)) {
    ids.push_back(item.id);
  }
  return ids;
}

TEST(MarkersNearTap, TwentyEightPixelsInclusiveAndZoomDoublesTheDistance) {
  // Tap and items all lie on the equator, so the distance is purely horizontal and eastBy gives it
  // exactly in pixels.
  const common::GeoPoint tap{0, 10};
  const double zoom = 12;
  const std::vector<Item> items{{"at28", 0, eastBy(10, 28, zoom)},
                                {"at28.1", 0, eastBy(10, 28.1, zoom)},
                                {"west27", 0, eastBy(10, -27.9, zoom)},
                                {"at13", 0, eastBy(10, 13, zoom)}};
  // The limit itself counts as near, and 28.1 is already too far. The result keeps the order of
  // the input: at13 is the nearest but comes last.
  EXPECT_EQ(idsNear(items, tap, zoom), (std::vector<std::string>{"at28", "west27", "at13"}));
  EXPECT_EQ(idsNear(items, tap, zoom + 1), (std::vector<std::string>{"at13"})) << "13 px become 26, 28 become 56";
  EXPECT_TRUE(idsNear(items, tap, std::nullopt).empty()) << "no zoom, no view";
}

MapTapCandidate candidate(std::string id, std::vector<int> ratings, std::optional<double> size,
                          MapTapSource source = MapTapSource::local, double latitude = 0, double longitude = 0) {
  return {.source = source, .id = std::move(id), .latitude = latitude, .longitude = longitude,
          .summary = {std::move(ratings), size}};
}

TEST(CompareTapCandidates, EachRuleInTurn) {
  struct Case {
    const char* name;
    MapTapCandidate first;
    MapTapCandidate second;
  };
  // Rules are listed by priority. In the rows before the last, the winner has the later id "b", so
  // comparing ids alone would fail. Ratings go position by position: {0, 1} against {} ties at 0,
  // then 1 beats the missing value, even though the other candidate has a size.
  const Case cases[] = {
      {"higher first rating", candidate("b", {3}, std::nullopt), candidate("a", {2, 5}, 10.0)},
      {"a missing rating counts as 0", candidate("b", {0, 1}, std::nullopt), candidate("a", {}, 10.0)},
      {"a later position decides", candidate("b", {1, 0, 2}, std::nullopt), candidate("a", {1, 0, 1}, 9.0)},
      {"a size before none", candidate("b", {}, 0.0), candidate("a", {}, std::nullopt)},
      {"the larger size", candidate("b", {}, 12.0), candidate("a", {}, 3.0)},
      {"local before shared", candidate("b", {}, 3.0), candidate("a", {}, 3.0, MapTapSource::shared)},
      {"smaller latitude", candidate("b", {}, std::nullopt, MapTapSource::shared, 1),
       candidate("a", {}, std::nullopt, MapTapSource::shared, 2)},
      {"smaller longitude", candidate("b", {}, std::nullopt, MapTapSource::local, 1, 1),
       candidate("a", {}, std::nullopt, MapTapSource::local, 1, 2)},
      {"the id", candidate("a", {}, std::nullopt), candidate("b", {}, std::nullopt)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(compareTapCandidates(c.first, c.second)) << c.name;
    EXPECT_FALSE(compareTapCandidates(c.second, c.first)) << c.name;
  }
  // Equal candidates must not come before each other; std::sort requires this of a comparison.
  EXPECT_FALSE(compareTapCandidates(candidate("a", {}, 1.0), candidate("a", {}, 1.0)));
}

TEST(PublishedLocalMarkerSids, HiddenOnlyWhenTheSharedCopyIsLoaded) {
  const std::vector<PublishedLocalMarker> locals{{"s1", "OBJ1"}, {"s2", "OBJ2"}, {"s3", ""}};
  // s1 is hidden because OBJ1 is loaded. OBJ2 is not, so hiding s2 would leave no copy of it on
  // the map.
  EXPECT_EQ(publishedLocalMarkerSids(locals, {"OBJ1", "OTHER"}, false), (std::set<std::string>{"s1"}));
  EXPECT_TRUE(publishedLocalMarkerSids(locals, {"OBJ1"}, true).empty()) << "both copies shown";
  EXPECT_TRUE(publishedLocalMarkerSids(locals, {}, false).empty());
}

}  // namespace
}  // namespace orvane::user_data
