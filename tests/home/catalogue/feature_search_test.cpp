/*
 * Checks the ranking behind the feature search on the fixture's tree. Visible leaves are scored
 * against the normalised query and sorted by score, then by whether they have a tour, then by
 * their place in the catalogue, and the list is cut to the limit. Sections give context as
 * ancestors but are not hits themselves.
 */
#include "home/catalogue/feature_search.h"

#include <gtest/gtest.h>

#include <set>

#include "home/catalogue/feature_catalog_fixture.h"

namespace orvane::home {
namespace {

using testing::FeatureCatalogFixture;

std::vector<std::string> idsOf(const std::vector<FeatureCatalogHit>& hits) {
  std::vector<std::string> ids;
  for (const FeatureCatalogHit& hit : hits) ids.push_back(hit.entry->id);
  return ids;
}

TEST_F(FeatureCatalogFixture, RanksByScoreThenCatalogueOrder) {
  // Spaces and case are ignored. Language is the last of the three in the catalogue but comes
  // first, so its score must be better.
  EXPECT_EQ(idsOf(rankFeatureMatchesIn(tree, context, "  LA ")),
            (std::vector<std::string>{"settings.language", "vr_settings.overlays.celestial.planet", "explore.vr"}));
  // All seven visible leaves match. Tracks is third in the catalogue but falls to the end on its
  // weaker score; the others tie and keep their order.
  EXPECT_EQ(idsOf(rankFeatureMatchesIn(tree, context, "n")),
            (std::vector<std::string>{"vr_settings.overlays.celestial.sun_moon", "vr_settings.overlays.celestial.planet",
                                      "library.undecided", "explore.vr", "settings.units", "settings.language",
                                      "library.tracks"}));
}

TEST_F(FeatureCatalogFixture, AFeatureWithATourComesFirstAtEqualScore) {
  // The transparent comparison lets contains take a string_view without building a string.
  const std::set<std::string, std::less<>> tours{"settings.units", "library.tracks"};
  const FeatureTourTest hasTour = [&](std::string_view id) { return tours.contains(id); };
  // Units moves up from fifth place to first among its equals, while tracks stays last despite its
  // tour: a tour breaks ties and does not outweigh a score.
  EXPECT_EQ(idsOf(rankFeatureMatchesIn(tree, context, "n", 12, hasTour)),
            (std::vector<std::string>{"settings.units", "vr_settings.overlays.celestial.sun_moon",
                                      "vr_settings.overlays.celestial.planet", "library.undecided", "explore.vr",
                                      "settings.language", "library.tracks"}));
}

TEST_F(FeatureCatalogFixture, HitsCarryTheirAncestors) {
  const auto hits = rankFeatureMatchesIn(tree, context, "sun");
  ASSERT_EQ(hits.size(), 1u);
  ASSERT_EQ(hits[0].ancestors.size(), 2u);
  EXPECT_EQ(hits[0].ancestors[0]->id, "vr_settings");
  EXPECT_EQ(hits[0].ancestors[1]->id, "vr_settings.overlays.celestial");
}

TEST_F(FeatureCatalogFixture, SectionsAndHiddenEntriesAreNeverHits) {
  // The section's children are not hits either, because an entry is matched by its own texts and
  // not by those of its ancestors.
  EXPECT_TRUE(rankFeatureMatchesIn(tree, context, "settings").empty());
  EXPECT_TRUE(rankFeatureMatchesIn(tree, context, "library").empty());
  // The child itself is visible, but its hidden parent keeps it out.
  EXPECT_TRUE(rankFeatureMatchesIn(tree, context, "visible child").empty());
  EXPECT_EQ(idsOf(rankFeatureMatchesIn(tree, context, "ar")), (std::vector<std::string>{}));
  // The vr_settings section is passed over here as well, leaving the one leaf.
  EXPECT_EQ(idsOf(rankFeatureMatchesIn(tree, context, "vr")), (std::vector<std::string>{"explore.vr"}));
  EXPECT_TRUE(rankFeatureMatchesIn(tree, context, "staff").empty());
  staff = true;
  EXPECT_EQ(idsOf(rankFeatureMatchesIn(tree, context, "staff")), (std::vector<std::string>{"library.staff_tool"}));
}

TEST_F(FeatureCatalogFixture, KeepsWithinTheLimitAndIgnoresBlankQueries) {
  EXPECT_TRUE(rankFeatureMatchesIn(tree, context, "n", 0).empty());
  // A negative limit acts like zero and must not wrap round to a huge count.
  EXPECT_TRUE(rankFeatureMatchesIn(tree, context, "n", -3).empty());
  EXPECT_EQ(rankFeatureMatchesIn(tree, context, "n", 2).size(), 2u);
  // A limit above the number of matches returns just the seven there are.
  EXPECT_EQ(rankFeatureMatchesIn(tree, context, "n", 100).size(), 7u);
  EXPECT_TRUE(rankFeatureMatchesIn(tree, context, " \t").empty());
}

TEST_F(FeatureCatalogFixture, AKeywordEqualToTheQueryWinsOverALabelPrefix) {
  EXPECT_EQ(idsOf(rankFeatureMatchesIn(tree, context, "gpx")), (std::vector<std::string>{"library.tracks"}));
}

}  // namespace
}  // namespace orvane::home
