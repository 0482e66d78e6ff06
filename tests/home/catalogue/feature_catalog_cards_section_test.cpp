/*
 * Checks the cards section of the feature catalogue: its topics and their order, which entries are
 * visible to whom, its search words, its pictures and the tool card behind an entry id. The first
 * fixture reads the application's own catalogue through the global lookups and searches it with
 * English messages. The last fixture fills the tool card port with its own answers first and then
 * builds a separate section, so glyphs and visibility rules can be controlled. Visibility is
 * worked out at lookup time, so signing a user in or flipping a flag takes effect without a
 * rebuild.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "common/backend/ports.h"
#include "home/catalogue/core/feature_match_score.h"
#include "home/catalogue/feature_catalog.h"
#include "home/catalogue/feature_catalog_sections.h"
#include "home/catalogue/feature_search.h"
#include "home/catalogue/ports.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "support/scoped_port_fill.h"

namespace orvane::home {
namespace {

using Hits = std::vector<std::pair<std::string, int>>;

class CardsSectionTest : public ::testing::Test {
 protected:
  FeatureLabelContext context{l10n::viviz::makeLocaleMessages("en"), l10n::cards::makeLocaleMessages("en")};

  // Returns ids with their scores in ranked order. A hit is used for its entry, so the score is
  // computed again here, from the normalized query that featureMatchScore is given.
  Hits search(std::string_view query) {
    Hits found;
    for (const FeatureCatalogHit& hit : rankFeatureMatches(context, query, 200)) {
      found.emplace_back(hit.entry->id, featureMatchScore(context, *hit.entry, normalizeFeatureQuery(query)));
    }
    return found;
  }

  static Hits bestOf(Hits hits, std::size_t count) {
    // The minimum keeps resize from growing a short list, which would pad it with empty ids of
    // score 0.
    hits.resize(std::min(hits.size(), count));
    return hits;
  }

  // Counts the children that pass their visibility rule. The children list itself also holds the
  // hidden ones, so its size can be larger: "cards.measure" has 6 children, of which 5 are
  // visible.
  static int visibleChildren(std::string_view id) {
    int count = 0;
    for (const FeatureCatalogEntry& child : findFeatureEntry(id)->entry->children) {
      count += isFeatureEntryVisible(child) ? 1 : 0;
    }
    return count;
  }
};

TEST_F(CardsSectionTest, TopicsInMenuOrderWithTheirToolCards) {
  const auto cards = findFeatureEntry("cards");
  ASSERT_TRUE(cards);
  std::vector<std::pair<std::string, std::size_t>> topics;
  for (const FeatureCatalogEntry& topic : cards->entry->children) topics.emplace_back(topic.id, topic.children.size());
  EXPECT_EQ(topics, (std::vector<std::pair<std::string, std::size_t>>{{"cards.photo", 5},
                                                                       {"cards.exposure", 2},
                                                                       {"cards.sun_moon", 3},
                                                                       {"cards.star", 4},
                                                                       {"cards.tide", 3},
                                                                       {"cards.weather", 3},
                                                                       {"cards.aurora", 12},
                                                                       {"cards.measure", 6}}));
  // Only the aurora topic is drawn.
  const FeatureCatalogEntry& aurora = *findFeatureEntry("cards.aurora")->entry;
  // A drawn entry carries a builder and leaves the glyph name unset, while the star topic names a
  // glyph.
  EXPECT_TRUE(aurora.iconBuilder);
  EXPECT_FALSE(aurora.icon);
  EXPECT_EQ(findFeatureEntry("cards.star")->entry->icon, "star_outline_rounded");
  EXPECT_EQ(findFeatureEntry("cards.measure")->entry->label(context), "Measure");
}

TEST_F(CardsSectionTest, TheVrFitCardIsNeverOffered) {
  EXPECT_FALSE(featureCatalogContains("cards.measure.vr_fit"));
  EXPECT_TRUE(search("vr fit").empty());
  EXPECT_EQ(visibleChildren("cards.measure"), 5);
  EXPECT_TRUE(featureCatalogContains("cards.measure.two_station"));
}

// The entry stays in the tree for everyone, so the topic has 3 children throughout. Its rule hides
// it until a user of level 30 is signed in, which moves the visible count from 2 to 3.
TEST_F(CardsSectionTest, HorizonSunAndMoonIsAStaffTool) {
  EXPECT_FALSE(featureCatalogContains("cards.weather.horizon_bodies"));
  EXPECT_EQ(visibleChildren("cards.weather"), 2);
  const testing::ScopedPortFill<common::BackendUserDataPort> staff(
      common::backendUserDataPort, [](common::BackendUserDataPort& port) {
        port.signedInUser = [] { return common::SignedInUser{"user1", "", 30}; };
      });
  EXPECT_TRUE(featureCatalogContains("cards.weather.horizon_bodies"));
  EXPECT_EQ(visibleChildren("cards.weather"), 3);
}

TEST_F(CardsSectionTest, SearchWordsOfTheToolCards) {
  const struct {
    const char* query;
    Hits best;
  } cases[] = {
      {"kp", {{"cards.aurora.kp_forecast", 0}, {"cards.aurora.kp_long_term", 0}}},
      {"noaa", {{"cards.tide.station", 0}, {"cards.aurora.noaa_scales", 0}}},
      {"500", {{"cards.star.star_trail", 0}}},
      {"DOF", {{"cards.photo.dof", 0}}},
      {"wsa-enlil", {{"cards.aurora.sw_forecast", 0}}},
      {"flare", {{"cards.sun_moon.history_flare", 2}, {"cards.aurora.history_flare", 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const Hits hits = search(c.query);
    EXPECT_EQ(bestOf(hits, c.best.size()), c.best);
    // Nothing else matches as well as the best ones.
    if (hits.size() > c.best.size()) {
      // Hits come best first, so looking at the first one after the expected group is enough. For
      // "flare" the group ends with score 2, so the next hit must score 3 or more.
      EXPECT_GT(hits[c.best.size()].second, c.best.back().second);
    }
  }
}

// Draws the topic's picture on a transparent square, so a pixel's alpha tells whether anything was
// painted there.
QImage auroraTopicPicture(const QColor& colour) {
  QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  findFeatureEntry("cards.aurora")->entry->iconBuilder(painter, colour, 64);
  return image;
}

TEST(AuroraTopicPicture, KeepsItsOwnColoursWhateverTheColourAsked) {
  const QImage red = auroraTopicPicture(Qt::red);
  red.save("aurora_topic_picture.png");
  // Comparing whole images catches even a single pixel that takes on the requested colour.
  EXPECT_EQ(red, auroraTopicPicture(Qt::blue));
  // The label fills the square: ink near the bottom, the sky clear at the corners.
  EXPECT_GT(qAlpha(red.pixel(32, 60)), 200);
  EXPECT_EQ(qAlpha(red.pixel(1, 1)), 0);
}

// The key depends on the id alone, so the hidden "cards.measure.vr_fit" still has one, and two
// entries may share a card, as both history_flare entries do. The section, a topic and an id one
// level below an entry give no key.
TEST(FeatureToolCardKey, BindsEachCardsEntryToItsToolCard) {
  const struct {
    const char* id;
    std::optional<std::string_view> key;
  } cases[] = {
      {"cards.sun_moon.history_flare", "history_flare"},
      {"cards.aurora.history_flare", "history_flare"},
      {"cards.aurora.huxt", "huxt_forecast"},
      {"cards.aurora.model_animation", "sw_model_animation"},
      {"cards.tide.model", "tides"},
      {"cards.measure.vr_fit", "vr_fit_height"},
      {"cards.aurora", std::nullopt},
      {"cards", std::nullopt},
      {"cards.aurora.huxt.more", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(featureToolCardKey(c.id), c.key) << c.id;
}

// The section built anew over the tool cards start-up provides.
class CardsSectionOverToolCardsTest : public ::testing::Test {
 protected:
  // Read by the rule below each time it is asked, so a test can change it after the tree is built.
  bool vrFitOffered = false;
  // Must be declared before the tree: members are initialized in declaration order, and the
  // section takes its cards from this port while it is being built.
  testing::ScopedPortFill<FeatureCatalogToolCardsPort> toolCards{
      featureCatalogToolCardsPort, [this](FeatureCatalogToolCardsPort& port) {
        port.toolCard = [this](std::string_view key) -> std::optional<FeatureToolCard> {
          if (key == "vr_fit_height") return FeatureToolCard{.isVisible = [this] { return vrFitOffered; }};
          if (key == "live_moon") return std::nullopt;
          // The glyph name contains the key, so an entry's icon shows which card was asked for.
          // The rule says no, so an entry that wrongly followed it would vanish.
          return FeatureToolCard{.icon = "glyph_of_" + std::string(key), .isVisible = [] { return false; }};
        };
      }};
  const std::vector<FeatureCatalogEntry> tree{buildCardsSection()};
};

TEST_F(CardsSectionOverToolCardsTest, EntriesTakeTheirCardsGlyph) {
  // The id ends in "huxt" but the card's key is "huxt_forecast", so this also checks the mapping
  // from id to key.
  EXPECT_EQ(findFeatureEntryIn(tree, "cards.aurora.huxt")->entry->icon, "glyph_of_huxt_forecast");
  EXPECT_EQ(findFeatureEntryIn(tree, "cards.photo.dof")->entry->icon, "glyph_of_dof_calculator");
  // A card the application lacks leaves its entry without a glyph.
  EXPECT_EQ(findFeatureEntryIn(tree, "cards.sun_moon.moon")->entry->icon, std::nullopt);
  // The topics keep their own glyphs.
  EXPECT_EQ(findFeatureEntryIn(tree, "cards.photo")->entry->icon, "photo_camera_outlined");
}

TEST_F(CardsSectionOverToolCardsTest, OnlyTheVrFitEntryFollowsItsCardsRule) {
  // The other cards' rules say no here, yet their entries stay visible.
  EXPECT_TRUE(findFeatureEntryIn(tree, "cards.aurora.dst"));
  EXPECT_FALSE(findFeatureEntryIn(tree, "cards.measure.vr_fit"));
  // The same tree now answers differently, because the entry's rule is evaluated again on lookup.
  vrFitOffered = true;
  EXPECT_TRUE(findFeatureEntryIn(tree, "cards.measure.vr_fit"));
}

}  // namespace
}  // namespace orvane::home
