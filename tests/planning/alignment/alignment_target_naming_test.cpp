/*
 * Checks how a nearby place gives an alignment target its name: how far a name reaches, which of
 * several candidates wins and how a list of places is ordered.
 */
#include "planning/alignment/alignment_target_naming.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

// Elevation, height and score keep their defaults; the sorting test fills them in itself.
AlignTargetCandidate place(const char* title, AlignTargetSource source, double distance,
                           std::optional<double> width = std::nullopt) {
  AlignTargetCandidate c;
  c.title = title;
  c.source = source;
  c.distance = distance;
  c.width = width;
  return c;
}

TEST(AlignmentTargetNamingTest, APlaceNamesTheTargetWithinItsReach) {
  // A width extends the reach: a marker 60 wide still names at 35 m but not at 45 m, while a point
  // stops between 25 and 26 m. A width of 0 gives no extra reach, so 30 m is too far.
  const struct {
    AlignTargetCandidate place;
    bool names;
  } cases[] = {
      {place("wide marker at 35 m", AlignTargetSource::parseMarker, 35, 60.0), true},
      {place("wide marker at 45 m", AlignTargetSource::parseMarker, 45, 60.0), false},
      {place("point at 25 m", AlignTargetSource::peak, 25), true},
      {place("point at 26 m", AlignTargetSource::peak, 26), false},
      {place("no width at 30 m", AlignTargetSource::localMarker, 30, 0.0), false},
  };
  for (const auto& c : cases) EXPECT_EQ(namesTargetAt(c.place), c.names) << c.place.title;
}

TEST(AlignmentTargetNamingTest, TheNearestWinsAndTiesGoByKind) {
  EXPECT_EQ(nearestNamingPlace({}), std::nullopt);
  // Being the nearest is not enough: a place out of reach gives no name at all.
  EXPECT_EQ(nearestNamingPlace({place("far", AlignTargetSource::peak, 100)}), std::nullopt);
  // At equal distance a landmark beats a peak, although the peak is listed first.
  EXPECT_EQ(nearestNamingPlace({place("Peak", AlignTargetSource::peak, 12), place("Tower", AlignTargetSource::landmark, 12)})
                ->title,
            "Tower");
  EXPECT_EQ(nearestNamingPlace({place("Mine", AlignTargetSource::localMarker, 12),
                                place("Shared", AlignTargetSource::parseMarker, 12)})
                ->title,
            "Mine");
  // B and C are equal in distance and kind, so the one listed first wins.
  EXPECT_EQ(nearestNamingPlace({place("A", AlignTargetSource::peak, 20), place("B", AlignTargetSource::peak, 8),
                                place("C", AlignTargetSource::peak, 8)})
                ->title,
            "B");
}

TEST(AlignmentTargetNamingTest, PlacesSortByHeightPopularityThenDistance) {
  std::vector<AlignTargetCandidate> places{place("low near", AlignTargetSource::landmark, 5),
                                           place("peak", AlignTargetSource::peak, 50),
                                           place("popular", AlignTargetSource::landmark, 40),
                                           place("tall", AlignTargetSource::landmark, 90),
                                           place("low far", AlignTargetSource::landmark, 30)};
  places[1].elevation = 2500;  // a peak ranks by its elevation
  places[1].height = 1;
  places[2].score = 8;
  places[3].height = 120;
  std::vector<std::string> order;
  // 2500 beats 120, though the peak's own height is only 1. The other three have no height: the
  // score of 8 goes first despite the distance of 40, then 5 comes before 30.
  sortNamedPlaces(places);
  for (const auto& p : places) order.push_back(p.title);
  EXPECT_EQ(order, (std::vector<std::string>{"peak", "tall", "popular", "low near", "low far"}));
}

}  // namespace
}  // namespace orvane::planning
