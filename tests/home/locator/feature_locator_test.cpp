/*
 * Checks which features can be pointed out by a tour, which can be opened in place, and how
 * feature search ranks and describes its hits. The two answers are separate: a feature may have a
 * tour without opening directly. Search builds on the first answer, because a tour breaks ties
 * between equally good matches.
 */
#include "home/locator/feature_locator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/catalogue/feature_catalog.h"
#include "home/shell/paste_candidates.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"

namespace orvane::home {
namespace {

struct LocatorCase {
  const char* id;
  bool tour;
  bool direct;
};

TEST(FeatureLocator, WhichFeaturesHaveATourAndWhichOpenDirectly) {
  // Paste depends on this shared list, so it is emptied first; the "general.paste" row expects
  // false only because there is nothing to paste.
  pasteCandidates().setValue({});
  const std::vector<LocatorCase> cases{
      {"planning.astro.meteors", true, true},
      {"planning", true, false},
      {"settings.appearance", true, true},
      {"settings.units", true, false},
      {"library.plans", true, true},
      {"learn.tutorials", true, false},
      {"home.rail.locate", true, true},
      {"home.rail.compass", true, false},
      {"home.datetime.slider", true, true},
      // The marker plan only points at the add-marker button.
      {"home.selection.marker.actions", false, false},
      {"home.selection.point", false, false},
      // Never visible, so never located.
      {"explore.ar", false, false},
      {"general.paste", false, false},
      {"Settings.units", false, false},
      {"no.such.feature", false, false},
  };
  for (const LocatorCase& c : cases) {
    EXPECT_EQ(hasFeatureTour(c.id), c.tour) << c.id;
    EXPECT_EQ(canLocateInPlace(c.id), c.direct) << c.id;
  }
}

// The same id changes its answer with the candidates, so the result must not be cached across
// changes. The list is emptied again at the end.
TEST(FeatureLocator, PasteIsLocatedOnlyWithSomethingToPaste) {
  pasteCandidates().setValue({"48.8584, 2.2945"});
  EXPECT_TRUE(hasFeatureTour("general.paste"));
  EXPECT_TRUE(canLocateInPlace("general.paste"));
  pasteCandidates().setValue({});
  EXPECT_FALSE(hasFeatureTour("general.paste"));
}

class FeatureSearchResults : public ::testing::Test {
 protected:
  FeatureLabelContext context{l10n::viviz::makeLocaleMessages("en"), l10n::cards::makeLocaleMessages("en")};
};

TEST_F(FeatureSearchResults, RowsCarryTitleBreadcrumbAndPicture) {
  // Surrounding blanks and capitals do not matter: this finds the same feature as "meteor" would.
  const auto results = searchFeatures(context, "  Meteor ");
  ASSERT_FALSE(results.empty());
  const FeatureSearchResult& first = results.front();
  EXPECT_EQ(first.hit.entry->id, "planning.astro.meteors");
  EXPECT_EQ(first.title, first.hit.entry->label(context));
  ASSERT_EQ(first.hit.ancestors.size(), 2u);
  // Ancestors run from the outermost section inwards, and the feature's own label is left out of
  // the breadcrumb.
  EXPECT_EQ(first.breadcrumb,
            first.hit.ancestors[0]->label(context) + " > " + first.hit.ancestors[1]->label(context));
  EXPECT_EQ(first.icon, first.hit.entry->icon);
  EXPECT_LE(results.size(), 12u) << "the default limit";
}

TEST_F(FeatureSearchResults, NothingForAnEmptyQueryOrOnlySectionLabels) {
  EXPECT_TRUE(searchFeatures(context, "   ").empty());
  // A limit of 0 gives an empty result even for a query that has matches.
  EXPECT_TRUE(rankFeatureMatchesWithTours(context, "meteor", 0).empty());
  // "Exploring" is only the explore section's own label.
  EXPECT_TRUE(searchFeatures(context, "exploring").empty());
}

TEST_F(FeatureSearchResults, AtEqualScoreAFeatureWithATourComesFirst) {
  const auto ranked = rankFeatureMatchesWithTours(context, "a", 200);
  ASSERT_FALSE(ranked.empty());
  // Sort keys never decrease: score x 2, plus one without a tour.
  int previous = -1;
  for (const FeatureCatalogHit& hit : ranked) {
    // Lower scores rank first. With score 3 a feature with a tour gets key 6 and one without gets
    // 7, both ahead of score 4 with a tour at 8, so a tour never outweighs a better score.
    const int key = featureMatchScore(context, *hit.entry, "a") * 2 + (hasFeatureTour(hit.entry->id) ? 0 : 1);
    EXPECT_GE(key, previous) << hit.entry->id;
    previous = key;
  }
  const auto all = rankFeatureMatchesWithTours(context, "a", 1000);
  // The limit cuts the list to exactly 5 here, while raising it from 1000 to 2000 adds nothing
  // because all matches already fit.
  EXPECT_EQ(rankFeatureMatchesWithTours(context, "a", 5).size(), 5u);
  EXPECT_EQ(all.size(), rankFeatureMatchesWithTours(context, "a", 2000).size()) << "a larger limit gives all";
}

}  // namespace
}  // namespace orvane::home
