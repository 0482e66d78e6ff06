/*
 * Checks the application's catalogue across its sections: shooting, library, learn, explore,
 * settings, general, planning and the home screen. The tests look entries up by id and search them
 * with English messages, comparing ids, scores and order. Entries for staff are checked with and
 * without a signed-in user, whose level is supplied by filling the user data port for a limited
 * scope. Where a test compares a complete hit list, a new keyword or description elsewhere in the
 * catalogue can change the result.
 */
#include "home/catalogue/feature_catalog.h"
#include "home/catalogue/feature_search.h"

#include <gtest/gtest.h>

#include "common/backend/ports.h"
#include "home/catalogue/core/feature_match_score.h"
#include "home/catalogue/feature_catalog_sections.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "support/scoped_port_fill.h"

namespace orvane::home {
namespace {

// The sections of the application's catalogue, searched with the English
// messages.
class FeatureCatalogSectionsTest : public ::testing::Test {
 protected:
  FeatureLabelContext context{l10n::viviz::makeLocaleMessages("en"), l10n::cards::makeLocaleMessages("en")};

  // Pairs each hit's id with its score, in ranked order. In these lists 0 is an equal keyword, 1 a
  // label that starts with the query and 4 a match in the description.
  std::vector<std::pair<std::string, int>> search(std::string_view query) {
    std::vector<std::pair<std::string, int>> found;
    for (const FeatureCatalogHit& hit : rankFeatureMatches(context, query, 200)) {
      found.emplace_back(hit.entry->id, featureMatchScore(context, *hit.entry, normalizeFeatureQuery(query)));
    }
    return found;
  }

  // Signs a user of `level` in for the life of the returned fill.
  static std::unique_ptr<testing::ScopedPortFill<common::BackendUserDataPort>> signedInAs(int level) {
    // The caller's variable owns the fill, so the end of its scope also ends the sign-in. A caller
    // that drops the result signs nobody in beyond that statement.
    return std::make_unique<testing::ScopedPortFill<common::BackendUserDataPort>>(
        common::backendUserDataPort, [level](common::BackendUserDataPort& port) {
          // Captures the level by value, because the port calls this after signedInAs has
          // returned.
          port.signedInUser = [level] { return common::SignedInUser{"user1", "", level}; };
        });
  }
};

using Hits = std::vector<std::pair<std::string, int>>;

TEST_F(FeatureCatalogSectionsTest, UsbDevicesAreOnlyForStaff) {
  EXPECT_FALSE(featureCatalogContains("shooting.usb_bus"));
  EXPECT_TRUE(featureCatalogContains("shooting.astrocam_camera"));
  // The camera remote's description mentions USB too.
  EXPECT_EQ(search("usb"), (Hits{{"shooting.astrocam_camera", 0}, {"shooting.remote", 4}}));
  {
    // The inner scope ends this sign-in before the next one starts, so the two fills do not
    // overlap.
    const auto staff = signedInAs(30);
    EXPECT_TRUE(featureCatalogContains("shooting.usb_bus"));
    EXPECT_EQ(search("usb"),
              (Hits{{"shooting.astrocam_camera", 0}, {"shooting.usb_bus", 0}, {"shooting.remote", 4}}));
  }
  // Being signed in is not enough: level 20 is refused, while level 30 was accepted above.
  const auto member = signedInAs(20);
  EXPECT_FALSE(featureCatalogContains("shooting.usb_bus"));
}

TEST_F(FeatureCatalogSectionsTest, DeviceKeywordsFindTheShootingEntries) {
  EXPECT_EQ(search("ZWO"),
            (Hits{{"shooting.mount", 0}, {"shooting.focuser", 0}, {"shooting.astrocam_camera", 0}}));
  // Looks at the first hit alone, which leaves room for weaker matches after it.
  EXPECT_EQ(search("sharpcap").front(), (std::pair<std::string, int>{"shooting.remote.sharpcap", 0}));
  const auto sharpcap = findFeatureEntry("shooting.remote.sharpcap");
  ASSERT_TRUE(sharpcap);
  // Stops the test before the index below could run past the end. Ancestors are ordered from the
  // outermost inwards, so index 1 is the direct parent here.
  ASSERT_EQ(sharpcap->ancestors.size(), 2u);
  EXPECT_EQ(sharpcap->ancestors[1]->id, "shooting.remote");
}

TEST_F(FeatureCatalogSectionsTest, CommunityKeywordsInAnyLanguage) {
  EXPECT_EQ(search("反馈").front(), (std::pair<std::string, int>{"learn.community", 0}));
  EXPECT_EQ(search("feedback").front(), (std::pair<std::string, int>{"learn.community", 0}));
}

// Ids are not searched: "learn" finds nothing although "learn.community" exists.
TEST_F(FeatureCatalogSectionsTest, SectionsAreNeverHits) {
  EXPECT_TRUE(search("learn").empty());
  for (const char* label : {"shooting", "library", "settings", "general"}) {
    // These words may well find other entries, so the test rules out the section itself and not
    // the hits as a whole.
    for (const auto& [id, score] : search(label)) EXPECT_NE(id, label);
  }
}

TEST_F(FeatureCatalogSectionsTest, TheArViewfinderIsNeverOffered) {
  EXPECT_FALSE(featureCatalogContains("explore.ar"));
  // Two letters can match inside many texts, so the check is for this one id instead of an empty
  // result.
  for (const auto& [id, score] : search("ar")) EXPECT_NE(id, "explore.ar");
  // On the desktop the Street View background is offered.
  EXPECT_TRUE(featureCatalogContains("explore.vr.streetview"));
}

TEST_F(FeatureCatalogSectionsTest, VrFindsTheViewfinderByItsKeyword) {
  const Hits hits = search("vr");
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front(), (std::pair<std::string, int>{"explore.vr", 0}));
  for (const auto& [id, score] : hits) EXPECT_NE(id, "vr_settings");
}

// Besides the descriptions, this pins words that several sections share. "ads-b" is a keyword of
// the aircraft tile, the map layer and the settings entry, so all three score 0 and their order is
// fixed too.
TEST_F(FeatureCatalogSectionsTest, SettingsEntriesReadTheirOwnDescriptions) {
  const auto units = findFeatureEntry("settings.units");
  ASSERT_TRUE(units);
  EXPECT_EQ(units->entry->description(context), "Coordinate format");
  EXPECT_EQ(findFeatureEntry("settings.language")->entry->description(context), "App language");
  EXPECT_EQ(search("密钥"), (Hits{{"settings.credentials", 0}}));
  EXPECT_EQ(search("ads-b"), (Hits{{"planning.aerospace.aircraft", 0},
                                    {"map_layers.aerospace.airplanes", 0},
                                    {"settings.airplane_sources", 0}}));
}

// For staff the label match scores 1 and comes before the weather card's description match of 4.
// Without a staff user the weather card is the sole hit.
TEST_F(FeatureCatalogSectionsTest, ModelReviewIsOnlyForStaff) {
  EXPECT_FALSE(featureCatalogContains("general.model_review"));
  // The weather range card's description speaks of a weather-model review.
  EXPECT_EQ(search("model review"), (Hits{{"cards.weather.range", 4}}));
  const auto staff = signedInAs(31);
  EXPECT_TRUE(featureCatalogContains("general.model_review"));
  EXPECT_EQ(search("model review"), (Hits{{"general.model_review", 1}, {"cards.weather.range", 4}}));
}

TEST_F(FeatureCatalogSectionsTest, TheScannerIsNeverListedThoughItKeepsItsKeyword) {
  EXPECT_FALSE(featureCatalogContains("general.menu_header.scan"));
  EXPECT_TRUE(featureCatalogContains("general.menu_header.account"));
  // The share entry's description mentions the plan QR code.
  EXPECT_EQ(search("qr"), (Hits{{"general.share", 4}}));
}

TEST_F(FeatureCatalogSectionsTest, LibraryAndGeneralEntries) {
  EXPECT_EQ(findFeatureEntry("general.help")->entry->label(context), "About");
  EXPECT_EQ(search("gpx"), (Hits{{"library.tracks", 0}}));
  EXPECT_EQ(search("KML"), (Hits{{"library.tracks", 0}}));
}

// An index below the range still gives a glyph, as -1 gives "auto_awesome". Index 2 gives no glyph
// at all, so callers have to handle an empty answer even for a page inside the range.
TEST(PlanningPageIcon, ClampsThePageIndex) {
  EXPECT_EQ(planningPageIcon(7), "cloud_outlined");
  EXPECT_EQ(planningPageIcon(-1), "auto_awesome");
  EXPECT_EQ(planningPageIcon(2), std::nullopt);
  EXPECT_EQ(planningPageIcon(3), "flight_rounded");
}

TEST_F(FeatureCatalogSectionsTest, PlanningTilesAndTheirSearchWords) {
  // The viewfinder's meteor simulation shares the word.
  EXPECT_EQ(search("zhr"), (Hits{{"planning.astro.meteors", 0}, {"vr_settings.attached.meteor", 0}}));
  // Descriptions with "missing" or "submissions" follow with score 4.
  const Hits iss = search("iss");
  // The two iterators below need at least two hits; with fewer, begin() + 2 would lie past the
  // end.
  ASSERT_GE(iss.size(), 2u);
  EXPECT_EQ(Hits(iss.begin(), iss.begin() + 2),
            (Hits{{"planning.aerospace.passes", 0}, {"planning.aerospace.transits", 0}}));
  EXPECT_EQ(search("aqi"), (Hits{{"planning.weather.air", 0}}));
  EXPECT_EQ(search("PM2.5").front(), (std::pair<std::string, int>{"planning.weather.air", 0}));

  const auto multiday = findFeatureEntry("planning.timelapse.shoot.multiday");
  ASSERT_TRUE(multiday);
  // An id of four parts has three ancestors here, listed from the section down to the direct
  // parent and without the entry itself.
  ASSERT_EQ(multiday->ancestors.size(), 3u);
  EXPECT_EQ(multiday->ancestors[0]->id, "planning");
  EXPECT_EQ(multiday->ancestors[1]->id, "planning.timelapse");
  EXPECT_EQ(multiday->ancestors[2]->id, "planning.timelapse.shoot");

  // The alignment page is drawn; the others carry their page's glyph.
  const FeatureCatalogEntry& alignment = *findFeatureEntry("planning.alignment")->entry;
  // The picture comes either from a builder or from a named glyph, so a drawn page must leave the
  // glyph unset.
  EXPECT_TRUE(alignment.iconBuilder);
  EXPECT_FALSE(alignment.icon);
  EXPECT_EQ(findFeatureEntry("planning.weather")->entry->icon, "cloud_outlined");
}

// Counts the children whose rule lets them show right now; hidden ones remain in the list and are
// skipped.
int visibleChildren(const FeatureCatalogEntry& entry) {
  int count = 0;
  for (const FeatureCatalogEntry& child : entry.children) count += isFeatureEntryVisible(child) ? 1 : 0;
  return count;
}

// The button is one of the rail's children throughout, but it is counted only while its rule
// agrees: 9 without a user, 10 with one of level 30.
TEST_F(FeatureCatalogSectionsTest, TheBuildingAreaButtonIsOnlyForStaff) {
  EXPECT_FALSE(featureCatalogContains("home.rail.building_area"));
  EXPECT_EQ(visibleChildren(*findFeatureEntry("home.rail")->entry), 9);
  EXPECT_TRUE(search("build 3d").empty());
  const auto staff = signedInAs(30);
  EXPECT_TRUE(featureCatalogContains("home.rail.building_area"));
  EXPECT_EQ(visibleChildren(*findFeatureEntry("home.rail")->entry), 10);
}

// Covers the search words and the path of home screen entries. Both "coordinates" entries score 1,
// so their relative order, camera before scene, is part of what is checked.
TEST_F(FeatureCatalogSectionsTest, HomeControlsAndTheirSearchWords) {
  EXPECT_EQ(search("utc").front(), (std::pair<std::string, int>{"home.datetime.time_zone", 0}));
  EXPECT_EQ(search("sunrise").front(), (std::pair<std::string, int>{"home.datetime.rise_set", 0}));

  const Hits coordinates = search("coordinates");
  ASSERT_GE(coordinates.size(), 2u);
  EXPECT_EQ(coordinates[0], (std::pair<std::string, int>{"home.selection.camera.coordinates", 1}));
  EXPECT_EQ(coordinates[1], (std::pair<std::string, int>{"home.selection.scene.coordinates", 1}));

  // The breadcrumb of the scene's coordinates: home > selected point panel > scene.
  const auto scene = findFeatureEntry("home.selection.scene.coordinates");
  ASSERT_TRUE(scene);
  std::vector<std::string> breadcrumb;
  // Joins the ancestors in their stored order, outermost first, so the labels read as a path; the
  // entry's own label is not part of it.
  for (const FeatureCatalogEntry* ancestor : scene->ancestors) breadcrumb.push_back(ancestor->label(context));
  EXPECT_EQ(breadcrumb, (std::vector<std::string>{"Home screen", "Selected point panel", "Scene"}));

  for (const char* id : {"home.selection.marker.visibility", "home.rail.compass", "home.plan_title",
                         "home.selection.point.gps", "home.selection.track.actions"}) {
    // Naming the id in the message matters here, since the loop checks several ids with one line.
    EXPECT_TRUE(featureCatalogContains(id)) << id;
  }
}

}  // namespace
}  // namespace orvane::home
