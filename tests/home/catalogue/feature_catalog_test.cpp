/*
 * Checks the lookups, visibility rules and match scores of the feature catalogue, first on the
 * fixture's small tree and then on the application's own catalogue. The fixture tests share one
 * tree, one label context and a staff flag that its visibility predicates read, so flipping the
 * flag changes later results without rebuilding the tree. The second half walks the real catalogue
 * recursively and checks the rules that new entries must keep: ids unique and nested under their
 * parent, at most one picture, and texts in each listed locale.
 */
#include "home/catalogue/feature_catalog.h"

#include <gtest/gtest.h>

#include <set>

#include "home/catalogue/feature_catalog_fixture.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"

namespace orvane::home {
namespace {

using testing::FeatureCatalogFixture;

// Compares entries by id, since the walks return pointers into the tree and a list of ids is
// readable when a check fails.
std::vector<std::string> idsOf(const std::vector<const FeatureCatalogEntry*>& entries) {
  std::vector<std::string> ids;
  for (const FeatureCatalogEntry* entry : entries) ids.push_back(entry->id);
  return ids;
}

TEST_F(FeatureCatalogFixture, FindsAnEntryWithItsAncestorsAlongTheIdsPrefixes) {
  const auto hit = findFeatureEntryIn(tree, "vr_settings.overlays.celestial.sun_moon");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entry->id, "vr_settings.overlays.celestial.sun_moon");
  // Celestial follows vr_settings directly: "vr_settings.overlays" is a prefix of the id but no
  // entry, so it adds no ancestor.
  EXPECT_EQ(idsOf(hit->ancestors), (std::vector<std::string>{"vr_settings", "vr_settings.overlays.celestial"}));

  const auto section = findFeatureEntryIn(tree, "settings");
  ASSERT_TRUE(section);
  // Comparing addresses shows that a hit points at the tree's own entry and not at a copy, so the
  // tree must outlive its hits.
  EXPECT_EQ(section->entry, &tree.back());
  EXPECT_TRUE(section->ancestors.empty());
}

TEST_F(FeatureCatalogFixture, FindsNothingForAbsentOrHiddenIds) {
  // Each id misses for its own reason: wrong case, a prefix without an entry, a level below a
  // leaf, a longer word without a dot, an empty id, a hidden entry, and children that stay
  // unreachable because their parent is hidden.
  for (const char* id : {"settings.Units", "vr_settings.overlays", "settings.units.metric", "settingsx", "",
                         "explore.ar", "explore.ar.child", "library.hidden_parent.visible_child"}) {
    EXPECT_FALSE(findFeatureEntryIn(tree, id)) << id;
  }
  EXPECT_TRUE(findFeatureEntryIn(tree, "settings.units"));
}

TEST_F(FeatureCatalogFixture, VisibilityFollowsThePredicateAtEveryWalk) {
  EXPECT_FALSE(findFeatureEntryIn(tree, "library.staff_tool"));
  // The tree stays as it is; the same lookup now succeeds because the predicate is asked again
  // during each walk.
  staff = true;
  EXPECT_TRUE(findFeatureEntryIn(tree, "library.staff_tool"));
  // A predicate that answers nothing leaves the entry visible.
  EXPECT_TRUE(findFeatureEntryIn(tree, "library.undecided"));
}

TEST_F(FeatureCatalogFixture, VisibleLeavesSkipHiddenSubtrees) {
  EXPECT_EQ(idsOf(visibleFeatureLeavesIn(tree)),
            (std::vector<std::string>{"vr_settings.overlays.celestial.sun_moon", "vr_settings.overlays.celestial.planet",
                                      "library.tracks", "library.undecided", "explore.vr", "settings.units",
                                      "settings.language"}));
  staff = true;
  // The seven leaves above plus library.staff_tool.
  EXPECT_EQ(visibleFeatureLeavesIn(tree).size(), 8u);
}

TEST_F(FeatureCatalogFixture, ScoresAnEntryByItsTextsInTheContextsLocale) {
  // The reference stays valid after the temporary hit is gone, because the entry belongs to the
  // tree.
  const FeatureCatalogEntry& tracks = *findFeatureEntryIn(tree, "library.tracks")->entry;
  // A lower score is a better match: 0 is the keyword equal to the query, 1 the beginning of the
  // label.
  EXPECT_EQ(featureMatchScore(context, tracks, "gpx"), 0);
  EXPECT_EQ(featureMatchScore(context, tracks, "trac"), 1);
  EXPECT_EQ(featureMatchScore(context, tracks, "walks"), 4);
}

// The application's catalogue itself.

TEST(FeatureCatalog, HasTheElevenSectionsInOrder) {
  std::vector<std::string> ids;
  for (const FeatureCatalogEntry& section : featureCatalog()) ids.push_back(section.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"home", "learn", "library", "explore", "planning", "shooting", "cards",
                                           "general", "map_layers", "vr_settings", "settings"}));
  // Both calls must return the same object, so that pointers to entries taken from one call still
  // fit the next.
  EXPECT_EQ(&featureCatalog(), &featureCatalog());
  const auto settings = findFeatureEntry("settings");
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->ancestors.empty());
  EXPECT_TRUE(featureCatalogContains("vr_settings"));
  EXPECT_FALSE(featureCatalogContains("Settings"));
}

// Recurses with the entry's own id as the next parentId; sections pass an empty one and skip the
// prefix check. The set of ids is shared by the whole walk, so a repeat in a distant section is
// found too.
void checkEntry(const FeatureCatalogEntry& entry, const std::string& parentId, std::set<std::string>& ids,
                const std::vector<FeatureLabelContext>& contexts) {
  // The traces nest with the recursion, so a failure prints the chain of ids down to the entry.
  SCOPED_TRACE(entry.id);
  EXPECT_TRUE(ids.insert(entry.id).second) << "id used twice";
  if (!parentId.empty()) {
    // The added dot keeps "settingsx" from passing as a child of "settings", while extra segments,
    // as in "vr_settings.overlays.celestial", are allowed.
    EXPECT_TRUE(entry.id.starts_with(parentId + ".")) << "outside " << parentId;
  }
  // Each term is 0 or 1, so the sum allows one kind of picture or none.
  EXPECT_LE(int(entry.icon.has_value()) + int(entry.badgeText.has_value()) + int(bool(entry.iconBuilder)), 1);
  for (const FeatureLabelContext& context : contexts) {
    // Throws for a key a locale's catalogue lacks.
    EXPECT_FALSE(entry.label(context).empty());
    EXPECT_FALSE(entry.description(context).empty());
  }
  for (const FeatureCatalogEntry& child : entry.children) checkEntry(child, entry.id, ids, contexts);
}

TEST(FeatureCatalog, EveryEntryHasAUniqueIdUnderItsParentAndTextsInEveryLocale) {
  std::vector<FeatureLabelContext> contexts;
  for (const char* locale : {"ar", "cs", "de", "el", "en", "es", "fr", "he", "hu", "it", "ja",
                             "ko", "nb", "pl", "pt", "ru", "sk", "sv", "th", "tr", "zh", "zh_Hant"}) {
    // Built once per locale before the walk, because every entry is checked against all of them.
    contexts.push_back({l10n::viviz::makeLocaleMessages(locale), l10n::cards::makeLocaleMessages(locale)});
  }
  std::set<std::string> ids;
  for (const FeatureCatalogEntry& section : featureCatalog()) checkEntry(section, "", ids, contexts);
}

}  // namespace
}  // namespace orvane::home
