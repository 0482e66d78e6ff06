/*
 * Checks how place candidates from several geocoders become one ranked list without duplicates.
 * Distance and text score are tested first as plain functions, then PlaceMerge, which is fed lists
 * of candidates and keeps its entries between calls. A candidate either joins an entry with a
 * matching name, a compatible kind and a near position, or starts a new one. After freeze() the
 * entries present count as delivered: their best candidate and their place in the order no longer
 * change, while later entries queue up behind them.
 */
#include "home/search/core/place_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::home {
namespace {

// Two candidates built with the defaults differ in title and position alone, so a test names
// further arguments just where kind, source or score matter.
PlaceCandidate candidate(std::string title, double latitude, double longitude, PlaceKind kind = PlaceKind::town,
                         PlaceSource source = PlaceSource::nominatim, double providerScore = 0.5,
                         std::vector<std::string> altNames = {}) {
  return PlaceCandidate{.result = PlaceResult{.title = std::move(title), .point = {latitude, longitude}},
                        .source = source,
                        .kind = kind,
                        .providerScore = providerScore,
                        .altNames = std::move(altNames)};
}

std::vector<std::string> titles(const PlaceMerge& merge) {
  std::vector<std::string> out;
  for (const PlaceResult& result : merge.results()) out.push_back(result.title);
  return out;
}

TEST(PlaceDistanceKm, IsTheHaversineDistance) {
  // One degree along the equator is 6371 km × π / 180, about 111.195 km. The merge cases below use
  // the same scale for latitude steps.
  EXPECT_NEAR(placeDistanceKm({0, 0}, {0, 1}), 111.195, 0.001);
  EXPECT_NEAR(placeDistanceKm({48.8566, 2.3522}, {51.5074, -0.1278}), 343.5, 0.5);
  EXPECT_EQ(placeDistanceKm({10, 10}, {10, 10}), 0);
}

TEST(PlaceTextScore, RanksExactThenFoldedThenPrefixThenContained) {
  struct Case {
    const char* query;
    std::vector<std::string> names;
    double score;
  };
  // The best score over the names counts. 3 needs equality apart from case, 2.6 equality after
  // folding, 1.6 a prefix, 1.0 a match inside the name, and 0.5 is the floor for no match. The
  // last row is also a prefix match, but 黄山风景区 folds to 黄山, so the higher 2.6 applies.
  const Case cases[] = {
      {"Paris", {"paris"}, 3},
      {"saint etienne", {"Saint-Étienne"}, 2.6},
      {"saint etienne", {"Saint-Étienne", "Saint Etienne"}, 3},  // an alternative name may be exact
      {"par", {"Paris"}, 1.6},
      {"aris", {"Paris"}, 1.0},
      {"lyon", {"Paris"}, 0.5},
      {"!!", {"Paris"}, 0.5},  // nothing to compare
      {"黄山", {"黄山风景区"}, 2.6},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(placeTextScore(c.query, c.names), c.score) << c.query;
}

TEST(PlaceMerge, MergesOnePlaceNamedByTwoGeocoders) {
  struct Case {
    const char* what;
    PlaceCandidate first;
    PlaceCandidate second;
    std::size_t entries;
  };
  // Latitude steps give the distances: 0.027° is about 3 km, 0.27° about 30 km, 0.135° about 15 km
  // and 0.0027° about 300 m. How far apart two places may be depends on their kind: 3 km still
  // joins two towns, while 300 m already separates two pois. A poi and a town stay apart even at
  // the same point.
  const Case cases[] = {
      {"two towns 3 km apart", candidate("Paris", 48.8566, 2.3522), candidate("Paris", 48.8836, 2.3522), 1},
      {"two towns 30 km apart", candidate("Paris", 48.8566, 2.3522), candidate("Paris", 49.1266, 2.3522), 2},
      {"a poi never merges with a town", candidate("Paris", 48.8566, 2.3522, PlaceKind::poi),
       candidate("Paris", 48.8566, 2.3522, PlaceKind::town), 2},
      {"a town and an area 15 km apart", candidate("Paris", 48.8566, 2.3522, PlaceKind::town),
       candidate("Paris", 48.9916, 2.3522, PlaceKind::area), 1},
      {"two pois 300 m apart", candidate("Tower", 35.6586, 139.7454, PlaceKind::poi),
       candidate("Tower", 35.6613, 139.7454, PlaceKind::poi), 2},
      {"folded names agree", candidate("Zürich", 47.37, 8.54), candidate("ZURICH", 47.38, 8.54), 1},
      {"an alternative name is a match key", candidate("Mumbai", 19.07, 72.87, PlaceKind::town,
                                                       PlaceSource::nominatim, 0.5, {"Bombay"}),
       candidate("Bombay", 19.08, 72.88), 1},
      {"different names stay apart", candidate("Paris", 48.8566, 2.3522), candidate("Lutetia", 48.8566, 2.3522),
       2},
  };
  for (const Case& c : cases) {
    PlaceMerge merge("paris", std::nullopt);
    merge.mergeCandidates({c.first});
    // A second call, so the candidate is compared with an entry kept from the first one, as when
    // two geocoders answer one after the other.
    merge.mergeCandidates({c.second});
    EXPECT_EQ(merge.entries().size(), c.entries) << c.what;
  }
}

TEST(PlaceMerge, MatchesAgainstEntriesOfTheSameList) {
  PlaceMerge merge("paris", std::nullopt);
  // The second candidate has to see the entry that the first one has just created, so matching
  // cannot be limited to the entries present before the call.
  merge.mergeCandidates({candidate("Paris", 48.8566, 2.3522), candidate("Paris", 48.86, 2.35)});
  EXPECT_EQ(merge.entries().size(), 1u);
}

TEST(PlaceMerge, PrefersTheBetterSourceUntilTheEntryIsDelivered) {
  PlaceMerge merge("paris", std::nullopt);
  // The titles differ in case or punctuation alone and fold to the same key, so the title in the
  // results reveals which candidate is the current best.
  merge.mergeCandidates({candidate("Paris", 48.8566, 2.3522, PlaceKind::town, PlaceSource::photon)});
  merge.mergeCandidates({candidate("paris", 48.857, 2.353, PlaceKind::town, PlaceSource::nominatim)});
  EXPECT_EQ(merge.results().at(0).title, "paris");
  EXPECT_EQ(merge.entries().at(0).best.source, PlaceSource::nominatim);
  // A worse source never replaces the best candidate.
  merge.mergeCandidates({candidate("PARIS", 48.857, 2.353, PlaceKind::town, PlaceSource::photon)});
  EXPECT_EQ(merge.results().at(0).title, "paris");

  merge.freeze();
  merge.mergeCandidates({candidate("Paris!", 48.857, 2.353, PlaceKind::town, PlaceSource::chinaTable)});
  EXPECT_EQ(merge.results().at(0).title, "paris") << "a delivered entry keeps its best candidate";
  // The late candidate joined the entry instead of starting another, and its folded name added no
  // second key.
  EXPECT_EQ(merge.entries().at(0).nameKeys.size(), 1u);
}

TEST(PlaceMerge, RanksByScoreThenFirstAppearanceBehindDeliveredEntries) {
  PlaceMerge merge("springfield", std::nullopt);
  // Listed first, the lake still ranks second: its title merely starts with the query (1.6), while
  // the town's equals it (3).
  merge.mergeCandidates({candidate("Springfield Lake", 10, 10, PlaceKind::natural, PlaceSource::photon, 0.1),
                         candidate("Springfield", 20, 20, PlaceKind::town, PlaceSource::photon, 0.1)});
  EXPECT_EQ(titles(merge), (std::vector<std::string>{"Springfield", "Springfield Lake"}));

  merge.freeze();
  // Scores higher than both delivered entries, yet stays behind them.
  merge.mergeCandidates({candidate("Old Town", 30, 30, PlaceKind::poi, PlaceSource::nominatim, 0.0),
                         candidate("springfield", 40, 40, PlaceKind::poi, PlaceSource::nominatim, 1.0)});
  // The new poi shares its name with the delivered town but is far away and of another kind, so it
  // gets an entry of its own. The lower-case title tells the two apart.
  EXPECT_EQ(titles(merge), (std::vector<std::string>{"Springfield", "Springfield Lake", "springfield", "Old Town"}));
}

TEST(PlaceMerge, EqualScoresKeepTheOrderOfFirstAppearance) {
  PlaceMerge merge("x", std::nullopt);
  // No title matches the query, the other inputs are equal and there is no centre point, so the
  // scores tie. B before A shows that ties are not broken by name.
  merge.mergeCandidates({candidate("B", 1, 1), candidate("A", 2, 2), candidate("C", 3, 3)});
  EXPECT_EQ(titles(merge), (std::vector<std::string>{"B", "A", "C"}));
}

TEST(PlaceMerge, ProviderScoreIsClampedAndProximityFavoursNearPlaces) {
  PlaceMerge merge("x", common::GeoPoint{0, 0});
  // Far's 7.0 earns no more than Near's 1.0, so proximity alone separates them: about 0.999 at
  // 0.11 km against 0.01 at 10,008 km. Nan lies 111 km away, worth about 0.47, and would beat Far
  // if its score counted as 1.0; it ranks last, so NaN must not pass as a full score.
  merge.mergeCandidates({candidate("Far", 0, 90, PlaceKind::town, PlaceSource::nominatim, 7.0),
                         candidate("Near", 0, 0.001, PlaceKind::town, PlaceSource::nominatim, 1.0),
                         candidate("Nan", 0, 1, PlaceKind::town, PlaceSource::nominatim, std::nan(""))});
  EXPECT_EQ(titles(merge), (std::vector<std::string>{"Near", "Far", "Nan"}));
  EXPECT_NEAR(merge.entries().at(0).score, 0.5 + 3.0 + 1.0, 2e-3);
  EXPECT_NEAR(merge.entries().at(1).score, 0.5 + 3.0 + 1.0 / (placeDistanceKm({0, 0}, {0, 90}) / 100 + 1), 1e-9);
}

}  // namespace
}  // namespace orvane::home
