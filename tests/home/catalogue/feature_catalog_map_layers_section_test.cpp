/*
 * Checks the map layers section of the application's catalogue: its groups, the entries that
 * depend on the home map provider, its search words and the texts it shares with other entries.
 * The provider is global state, so a test sets it through the notifier and then asks the catalogue
 * again, and the fixture puts it back afterwards. Searches run through the same ranking as the
 * catalogue's own, with English messages.
 */
#include <gtest/gtest.h>

#include "geodata/imagery/home_map_provider.h"
#include "home/catalogue/core/feature_match_score.h"
#include "home/catalogue/feature_catalog.h"
#include "home/catalogue/feature_search.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"

namespace orvane::home {
namespace {

using geodata::HomeMapProvider;
using Hits = std::vector<std::pair<std::string, int>>;

class MapLayersSectionTest : public ::testing::Test {
 protected:
  // Runs after each test, even when an assertion has failed, so a provider set by one test does
  // not leak into the next.
  ~MapLayersSectionTest() override { geodata::homeMapProviderNotifier().setValue(HomeMapProvider::google); }

  FeatureLabelContext context{l10n::viviz::makeLocaleMessages("en"), l10n::cards::makeLocaleMessages("en")};

  Hits search(std::string_view query) {
    Hits found;
    for (const FeatureCatalogHit& hit : rankFeatureMatches(context, query, 200)) {
      found.emplace_back(hit.entry->id, featureMatchScore(context, *hit.entry, normalizeFeatureQuery(query)));
    }
    return found;
  }

  // Tells whether an entry is among the hits, whatever its rank or score. This suits words that
  // may also match other entries.
  bool listed(std::string_view query, std::string_view id) {
    for (const auto& [found, score] : search(query)) {
      if (found == id) return true;
    }
    return false;
  }
};

TEST_F(MapLayersSectionTest, ThePanelsGroupsInOrder) {
  std::vector<std::pair<std::string, std::size_t>> groups;
  for (const FeatureCatalogEntry& group : findFeatureEntry("map_layers")->entry->children) {
    // Takes the full number of children, hidden ones included, so the count does not depend on the
    // visibility rules.
    groups.emplace_back(group.id, group.children.size());
  }
  EXPECT_EQ(groups, (std::vector<std::pair<std::string, std::size_t>>{{"map_layers.providers", 0},
                                                                       {"map_layers.tile_sources", 0},
                                                                       {"map_layers.overlays", 24},
                                                                       {"map_layers.aerospace", 3},
                                                                       {"map_layers.windy", 1}}));
  // On the desktop the provider choice and the imagery sources are offered.
  EXPECT_TRUE(featureCatalogContains("map_layers.providers"));
  EXPECT_TRUE(featureCatalogContains("map_layers.tile_sources"));
}

// Goes through providers with and without models and expects lookup and search to agree. With
// windy, both model entries are absent and "shadow" does not list the model shadows; with mapbox
// they are back.
TEST_F(MapLayersSectionTest, ModelsFollowTheHomeMapProvider) {
  const struct {
    HomeMapProvider provider;
    bool drawsModels;
  } cases[] = {
      {HomeMapProvider::windy, false}, {HomeMapProvider::apple, false}, {HomeMapProvider::kakao, false},
      {HomeMapProvider::raster, false}, {HomeMapProvider::amap, true},   {HomeMapProvider::mapbox, true},
      {HomeMapProvider::google, true},
  };
  for (const auto& c : cases) {
    // The enum value is reported as a number, so a failure shows which provider was set.
    SCOPED_TRACE(static_cast<int>(c.provider));
    geodata::homeMapProviderNotifier().setValue(c.provider);
    EXPECT_EQ(featureCatalogContains("map_layers.overlays.models"), c.drawsModels);
    EXPECT_EQ(featureCatalogContains("map_layers.overlays.model_shadows"), c.drawsModels);
    EXPECT_EQ(listed("shadow", "map_layers.overlays.model_shadows"), c.drawsModels);
    // The plans entry serves as a control: it has to stay whichever provider is set, so a change
    // that hides the whole group would be noticed.
    EXPECT_TRUE(featureCatalogContains("map_layers.overlays.plans"));
  }
}

TEST_F(MapLayersSectionTest, SearchWordsOfTheLayers) {
  const struct {
    const char* query;
    Hits best;
  } cases[] = {
      {"高德", {{"map_layers.providers", 0}}},
      {"terminator", {{"map_layers.overlays.day_night", 0}}},
      {"finder", {{"map_layers.overlays.sun_sweep", 0}, {"map_layers.overlays.moon_sweep", 0}}},
      {"overpass", {{"map_layers.overlays.osm_pois", 0}}},
      {"cape", {{"map_layers.windy", 0}}},
      {"云图", {{"map_layers.overlays.visible_clouds", 0}}},
      {"ecmwf", {{"map_layers.windy.model", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    Hits hits = search(c.query);
    // Cuts the list to the expected length without padding a shorter one. Weaker hits may follow,
    // but the leading ones must match in id, score and order, such as the sun before the moon for
    // "finder".
    hits.resize(std::min(hits.size(), c.best.size()));
    EXPECT_EQ(hits, c.best);
  }
}

TEST_F(MapLayersSectionTest, BorrowedAndSharedTexts) {
  EXPECT_EQ(findFeatureEntry("map_layers.overlays.sun")->entry->label(context), "Sun");
  // Compares two entries with each other instead of a fixed text, so the wording may change as
  // long as both change together.
  EXPECT_EQ(findFeatureEntry("map_layers.overlays.my_published_markers")->entry->description(context),
            findFeatureEntry("map_layers.overlays.my_markers")->entry->description(context));
  EXPECT_EQ(findFeatureEntry("map_layers.overlays.rainbow")->entry->label(context),
            findFeatureEntry("vr_settings.overlays.celestial.rainbow")->entry->label(context));
  // No row of the panel has a picture of its own.
  for (const FeatureCatalogEntry* leaf : visibleFeatureLeaves()) {
    // The leaves come from the whole catalogue. The trailing dot keeps the entries below this
    // section and skips the others.
    if (!leaf->id.starts_with("map_layers.")) continue;
    EXPECT_FALSE(leaf->icon || leaf->badgeText || leaf->iconBuilder) << leaf->id;
  }
}

}  // namespace
}  // namespace orvane::home
