/*
 * Checks the rules that turn personas, stored groups and single cards into the cards of a set,
 * then the built-in sets, the set made from older preferences and the migration of stored sets.
 * Groups are expanded against their persona's current cards, and the result is filtered to what
 * may be shown. Whether a card is usable also depends on a process-wide hook, so tests that rely
 * on it install their own check through ScopedAvailability and put the former one back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "home/front_page/card_persona.h"
#include "home/front_page/card_set.h"
#include "home/front_page/default_card_sets.h"
#include "home/front_page/tool_card_catalogue.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

using Ids = std::vector<std::string>;

// Lets a test veto cards as the signed-in user's role would, and restores it.
class ScopedAvailability {
 public:
  // Installs the check and keeps the one it replaces. Scopes may be stacked in one test: locals
  // are destroyed in reverse order, so the hooks are put back last in, first out.
  explicit ScopedAvailability(std::function<bool(std::string_view)> check)
      : held_(std::exchange(cardAvailabilityHook(), std::move(check))) {}
  ~ScopedAvailability() { cardAvailabilityHook() = std::move(held_); }

 private:
  std::function<bool(std::string_view)> held_;
};

TEST(CardPersonas, TheAuroraPersonasSplitTheSpaceWeatherCardsByAudience) {
  EXPECT_EQ(personaCardIds("aurora_enthusiast"),
            (Ids{"noaa_scales", "swpc_alerts", "aurora", "kp_forecast", "history_flare"}));
  EXPECT_EQ(personaCardIds("aurora_chaser"),
            (Ids{"solar_wind", "dst_index", "kp_long_term", "sw_forecast", "huxt_forecast", "sw_model_animation"}));
  ASSERT_EQ(cardPersonas().size(), 11u);
  // The catch-all persona is expected at the end, so a persona added after it would fail here.
  EXPECT_EQ(cardPersonas().back().name, "everything");
}

TEST(CardPersonas, PersonaCardsAreVisibleAndAnUnknownPersonaGivesEveryVisibleCard) {
  // portrait_light (alpha) and focal_length_calculator (alpha) drop out.
  EXPECT_EQ(personaCardIds("photo_tools"),
            (Ids{"dof_calculator", "focus_stack_calculator", "exposure_calculator", "exif_tool", "nd_calculator",
                 "panorama_calculator", "timelapse_calculator", "sequence_calculator"}));
  const Ids everything = personaCardIds("no_such_persona");
  EXPECT_EQ(everything, personaCardIds("everything"));
  EXPECT_EQ(everything, visibleCardIds(allToolCardIds()));
  // A set drops repeats, so equal sizes show that no card is listed twice.
  EXPECT_EQ(std::set<std::string>(everything.begin(), everything.end()).size(), everything.size());
  // 60 cards less the two pinned, two alpha and one internal.
  EXPECT_EQ(everything.size(), 55u);
}

TEST(CardGroups, StoredOrderComesFirstThenNewPersonaCardsWithoutTheRemovedOnes) {
  // The persona lists tides, noaa_tides, tide_search and burning_clouds. Stored cards keep their
  // own order, then the persona's remaining cards follow in this order, without the removed ones.
  // In the third case milky_way goes, tide_search counts once, and tides, noaa_tides and
  // burning_clouds are added behind it.
  const struct {
    Ids cards;
    Ids removed;
    Ids shown;
  } cases[] = {
      {{"noaa_tides", "tides"}, {}, {"noaa_tides", "tides", "tide_search", "burning_clouds"}},
      {{"noaa_tides", "tides"}, {"burning_clouds"}, {"noaa_tides", "tides", "tide_search"}},
      // Cards the persona no longer lists drop out; repeats count once.
      {{"milky_way", "tide_search", "tide_search"}, {}, {"tide_search", "tides", "noaa_tides", "burning_clouds"}},
      {{}, {"tides", "noaa_tides", "tide_search", "burning_clouds"}, {}},
  };
  for (const auto& c : cases) {
    CardEntry group = makeGroupEntry("tide_tracker", c.cards);
    group.removedCards = c.removed;
    EXPECT_EQ(groupCardIds(group), c.shown);
  }
  // A card entry has no group to expand, so it yields nothing, not even its own id.
  EXPECT_TRUE(groupCardIds(makeCardEntry("tides")).empty());
}

TEST(CardSets, FlatCardsExpandGroupsAndKeepOnlyVisibleCards) {
  // A repeat is kept here: milky_way stands before and after the group and comes out twice. The
  // alpha card is left out although it is allowed as an entry.
  const std::vector<CardEntry> items = {makeCardEntry("milky_way"), makeCardEntry("portrait_light"),
                                        makeGroupEntry("sky_tracker"), makeCardEntry("milky_way")};
  EXPECT_EQ(flattenCardIds(items), (Ids{"milky_way", "station_now", "station_passes", "station_transits",
                                        "rocket_launches", "airplane_transit", "milky_way"}));
}

TEST(CardSets, NewCardSetKeepsItemsOrBuildsThePersonaGroupOrCardEntries) {
  EXPECT_EQ(newCardSet(), CardSet{});
  // A known persona turns the cards into one group holding them in the given order.
  const CardSet fromPersona = newCardSet("Night", std::nullopt, Ids{"comets", "milky_way"}, "night_hunter");
  ASSERT_EQ(fromPersona.items.size(), 1u);
  EXPECT_EQ(fromPersona.items[0].type, FrontPageItemType::group);
  EXPECT_EQ(fromPersona.items[0].cards, (Ids{"comets", "milky_way"}));
  EXPECT_EQ(fromPersona.persona, "night_hunter");

  // An unknown persona builds no group, so the cards become entries. Of the three only tides is
  // left, since dayview is pinned and firefall is internal.
  const CardSet fromCards = newCardSet(std::nullopt, std::nullopt, Ids{"tides", "dayview", "firefall"}, "nobody");
  EXPECT_EQ(fromCards.items, (std::vector<CardEntry>{makeCardEntry("tides")}));
  EXPECT_EQ(fromCards.persona, "nobody") << "the persona is stored as given";

  // Given items win over both the cards and the persona, and they are taken unfiltered:
  // portrait_light stays although it is not visible.
  const std::vector<CardEntry> items = {makeCardEntry("portrait_light")};
  EXPECT_EQ(newCardSet(std::nullopt, items, Ids{"tides"}, "night_hunter").items, items);
}

TEST(CardSets, CardSetItemsOfAPersonaAreOneFoldedGroupElseOneEntryPerVisibleCard) {
  // The expected group is written out field by field because the comparison covers the folded
  // state and the removed cards too.
  const CardEntry group = CardEntry{.type = FrontPageItemType::group,
                                    .id = "night_hunter",
                                    .cards = {"comets", "milky_way"},
                                    .removedCards = {},
                                    .expanded = false};
  // The visibility filter also applies inside a group: dayview disappears from the first case. A
  // known persona without cards still gives a group, with an empty card list. An empty persona id
  // is handled like an unknown one.
  const struct {
    const char* name;
    Ids cards;
    std::optional<std::string> persona;
    std::vector<CardEntry> items;
  } cases[] = {
      {"a known persona with three cards, one not visible", {"comets", "dayview", "milky_way"}, "night_hunter", {group}},
      {"a known persona without cards", {}, "night_hunter",
       {CardEntry{.type = FrontPageItemType::group, .id = "night_hunter"}}},
      {"an unknown persona", {"tides", "dayview", "comets"}, "moon_gazer",
       {makeCardEntry("tides"), makeCardEntry("comets")}},
      {"an empty persona id", {"comets"}, "", {makeCardEntry("comets")}},
      {"no persona", {"milky_way", "tides"}, std::nullopt, {makeCardEntry("milky_way"), makeCardEntry("tides")}},
  };
  for (const auto& c : cases) EXPECT_EQ(cardSetItems(c.cards, c.persona), c.items) << c.name;
}

TEST(CardSets, UsableCardsFollowTheAvailabilityCheck) {
  // A null function leaves the hook empty, so the checks below see just the catalogue's own rules,
  // under which firefall is refused.
  ScopedAvailability none(nullptr);
  EXPECT_TRUE(isUsableCard("horizon_bodies")) << "without a check nothing is vetoed";
  EXPECT_FALSE(isUsableCard("firefall"));
  EXPECT_FALSE(isUsableCard("no_such_card"));
  // This replaces the empty hook while both scopes are alive; leaving the test first brings the
  // empty one back, then the hook from before.
  ScopedAvailability staffOnly([](std::string_view id) { return id != "horizon_bodies"; });
  EXPECT_FALSE(isUsableCard("horizon_bodies"));
  const Ids usable = usableCardIds();
  EXPECT_EQ(std::find(usable.begin(), usable.end(), "horizon_bodies"), usable.end());
  // Pinned cards belong to the usable ones although visibleCardIds leaves them out.
  EXPECT_EQ(usable.front(), "dayview") << "pinned cards are usable";
}

TEST(DefaultCardSets, SevenBuiltInSetsWithTheirUsableCards) {
  ScopedAvailability none(nullptr);
  const std::vector<CardSet> sets = defaultCardSets();
  // The sets below are addressed by index, so their number and order are part of what is checked.
  ASSERT_EQ(sets.size(), 7u);
  EXPECT_EQ(sets[0].name, kDefaultHomeSetName);
  EXPECT_EQ(flattenCardIds(sets[0].items), Ids{"milky_way"});
  EXPECT_EQ(sets[1].persona, "night_hunter");
  EXPECT_EQ(flattenCardIds(sets[1].items),
            (Ids{"milky_way", "skyglow_dome", "meteor_showers", "comets", "shoot_tonight", "sky_clarity",
                 "star_trail_calculator"}));
  ASSERT_EQ(sets[2].items.size(), 2u);
  EXPECT_TRUE(isAuroraEnthusiastGroup(sets[2].items[0]));
  EXPECT_TRUE(isAuroraChaserGroup(sets[2].items[1]));
  // firefall is internal: the special set keeps only the cloud sea.
  EXPECT_EQ(sets[6].name, "__default_front_page_special__");
  EXPECT_EQ(flattenCardIds(sets[6].items), Ids{"cloud_sea"});

  // The sets are built anew under this check. No set becomes empty through it, so the seascape is
  // still at index 5, now without horizon_bodies.
  ScopedAvailability noStaff([](std::string_view id) { return id != "horizon_bodies"; });
  const Ids seascape = flattenCardIds(defaultCardSets()[5].items);
  EXPECT_EQ(seascape, (Ids{"tides", "noaa_tides", "tide_search", "burning_clouds", "sky_clarity"}));
}

TEST(DefaultCardSets, SetsWithoutUsableCardsGoButTheHomeSetStaysForThePinnedCards) {
  // With just the pinned cards usable the other six sets vanish. The home set stays with no items
  // of its own, because the pinned cards still give it something to show.
  ScopedAvailability onlyPinned([](std::string_view id) { return id == "dayview" || id == "sun_moon"; });
  const std::vector<CardSet> sets = defaultCardSets();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].name, kDefaultHomeSetName);
  EXPECT_TRUE(sets[0].items.empty());

  // Once the pinned cards are refused too, not even the home set is left.
  ScopedAvailability nothing([](std::string_view) { return false; });
  EXPECT_TRUE(defaultCardSets().empty());
}

TEST(LegacyCardSet, OrderIsMergedWithTheCatalogueAndHiddenCardsAndUnknownPersonasDrop) {
  // The repeated tides counts once and the unknown id is dropped. The visible cards missing from
  // the stored order follow in catalogue order.
  const CardSet set = legacyCardSet(Ids{"tides", "tides", "not_a_card"}, std::nullopt, std::nullopt);
  const Ids cards = flattenCardIds(set.items);
  ASSERT_FALSE(cards.empty());
  EXPECT_EQ(cards.front(), "tides");
  Ids rest = visibleCardIds(allToolCardIds());
  std::erase(rest, "tides");
  EXPECT_EQ(Ids(cards.begin() + 1, cards.end()), rest);
  EXPECT_FALSE(set.persona);

  // Hiding the whole catalogue empties the group but does not remove it, nor the persona.
  const CardSet hidden = legacyCardSet(std::nullopt, allToolCardIds(), "night_hunter");
  EXPECT_EQ(hidden.persona, "night_hunter");
  ASSERT_EQ(hidden.items.size(), 1u);
  EXPECT_TRUE(hidden.items[0].cards.empty());
  // An unknown persona is dropped here, while newCardSet stores it as given.
  EXPECT_EQ(legacyCardSet(std::nullopt, std::nullopt, "retired_persona").persona, std::nullopt);
}

TEST(LegacyCardSet, IsReadFromTheOlderPreferencesAndIgnoresValuesOfAnotherType) {
  auto& prefs = platform::Preferences::instance();
  prefs.setStringList("front_page_card_order", {"comets", "tides"});
  prefs.setStringList("front_page_hidden_cards", {"tides"});
  // A number is stored where a persona name belongs; it must be ignored while the two lists beside
  // it are still read.
  prefs.setInt("front_page_persona", 3);
  const CardSet set = cardSetFromLegacyPreferences(prefs);
  EXPECT_FALSE(set.persona);
  const Ids cards = flattenCardIds(set.items);
  EXPECT_EQ(cards.front(), "comets");
  EXPECT_EQ(std::find(cards.begin(), cards.end(), "tides"), cards.end());
  // The preferences are shared by the whole process, so the keys are removed again to keep them
  // out of later tests.
  for (const char* key : {"front_page_card_order", "front_page_hidden_cards", "front_page_persona"}) prefs.remove(key);
}

TEST(DefaultFrontPageMigration, CompletesTheAuroraGroupsAndTakesAuroraOffTheSeascape) {
  // The migration recognises built-in sets by their names. The first lacks the enthusiast group,
  // the second still holds aurora, and the third holds the same card under the user's own name and
  // must stay as it is.
  std::vector<CardSet> sets = {
      newCardSet(kDefaultAuroraSetName, std::vector<CardEntry>{makeCardEntry("tides"), makeGroupEntry("aurora_chaser")}),
      newCardSet(kDefaultSeascapeSetName, std::nullopt, Ids{"tides", "aurora", "noaa_tides"}),
      newCardSet("Mine", std::nullopt, Ids{"aurora"}),
  };
  EXPECT_TRUE(migrateDefaultFrontPages(sets));
  ASSERT_EQ(sets[0].items.size(), 3u);
  // The missing group goes in directly before the chaser group, not at the end, and tides keeps
  // its place in front.
  EXPECT_TRUE(isAuroraEnthusiastGroup(sets[0].items[1]));
  EXPECT_TRUE(isAuroraChaserGroup(sets[0].items[2]));
  EXPECT_EQ(flattenCardIds(sets[1].items), (Ids{"tides", "noaa_tides"}));
  EXPECT_EQ(flattenCardIds(sets[2].items), Ids{"aurora"}) << "only the built-in sets change";
  // A second run finds nothing to do and reports no change, so repeating the migration does no
  // harm.
  EXPECT_FALSE(migrateDefaultFrontPages(sets));

  std::vector<CardSet> enthusiastOnly = {
      newCardSet(kDefaultAuroraSetName, std::vector<CardEntry>{makeGroupEntry("aurora_enthusiast")})};
  EXPECT_TRUE(migrateDefaultFrontPages(enthusiastOnly));
  ASSERT_EQ(enthusiastOnly[0].items.size(), 2u);
  // In the opposite case the chaser group is added behind the enthusiast one, which gives the same
  // order.
  EXPECT_TRUE(isAuroraChaserGroup(enthusiastOnly[0].items[1]));
}

}  // namespace
}  // namespace orvane::home
