/*
 * Checks how card sets become JSON and come back, first as single entries and sets, then as the
 * stored text holding a list of sets. Reading is lenient about cards that cannot be shown and
 * strict about fields of the wrong type, which raise a FrontPageError with a kind. For stored
 * text, parseFrontPages lets that error out, while readFrontPages answers the same text with one
 * empty set.
 */
#include "home/front_page/card_set_json.h"

#include <gtest/gtest.h>

#include "base/json_parse.h"
#include "home/front_page/default_card_sets.h"

namespace orvane::home {
namespace {

using Ids = std::vector<std::string>;
using nlohmann::json;

TEST(CardSetJson, EntriesWriteOnlyTheKeysTheyNeedInOrder) {
  // The dumps are compared as text, so key order counts: "type" stands before "id", which a JSON
  // object that sorts its keys would turn round.
  EXPECT_EQ(cardEntryToJson(makeCardEntry("tides")).dump(), R"({"type":"card","id":"tides"})");
  EXPECT_EQ(cardEntryToJson(makeGroupEntry("tide_tracker", Ids{"tides"})).dump(),
            R"({"type":"group","id":"tide_tracker","cards":["tides"]})");
  CardEntry group = makeGroupEntry("tide_tracker", Ids{"tides"});
  group.removedCards = {"noaa_tides"};
  group.expanded = true;
  EXPECT_EQ(cardEntryToJson(group).dump(),
            R"({"type":"group","id":"tide_tracker","cards":["tides"],"removedCards":["noaa_tides"],"expanded":true})");
}

TEST(CardSetJson, ASetWritesItsFlatCardsAndReadsBackTheSame) {
  // The group is made without a card list and takes on its persona's four cards, which is why they
  // appear in the dump below.
  CardSet set = newCardSet("Coast", std::vector<CardEntry>{makeCardEntry("comets"), makeGroupEntry("tide_tracker")},
                            std::nullopt, "tide_tracker");
  set.items[1].expanded = true;
  const auto object = cardSetToJson(set);
  EXPECT_EQ(object.dump(),
            R"({"name":"Coast","items":[{"type":"card","id":"comets"},{"type":"group","id":"tide_tracker",)"
            R"("cards":["tides","noaa_tides","tide_search","burning_clouds"],"expanded":true}],)"
            R"("cards":["comets","tides","noaa_tides","tide_search","burning_clouds"],"persona":"tide_tracker"})");
  // Converting to the plain json type sorts the keys, so this also shows that reading does not
  // depend on their order.
  EXPECT_EQ(cardSetFromJson(json(object)), set);
  // The two lists are written even when empty, whereas a missing name or persona leaves no key
  // behind.
  EXPECT_EQ(cardSetToJson(CardSet{}).dump(), R"({"items":[],"cards":[]})");
  for (const CardSet& builtIn : defaultCardSets()) EXPECT_EQ(cardSetFromJson(json(cardSetToJson(builtIn))), builtIn);
}

TEST(CardSetJson, ReadingDropsWhatCannotStandInASet) {
  // An entry without a type is read as a card. Pinned cards, unknown ids, an empty or missing id
  // and groups of an unknown persona give no entry. In the last group the number 7 and the pinned
  // dayview are dropped from the cards, and an expanded value of 1 does not count as true.
  const struct {
    const char* object;
    std::optional<CardEntry> entry;
  } cases[] = {
      {R"({"type":"card","id":"tides"})", makeCardEntry("tides")},
      {R"({"id":"tides"})", makeCardEntry("tides")},
      {R"({"type":"card","id":"dayview"})", std::nullopt},
      {R"({"type":"card","id":"sun_moon"})", std::nullopt},
      {R"({"type":"card","id":"no_such_card"})", std::nullopt},
      {R"({"type":"card","id":""})", std::nullopt},
      {R"({"type":"card"})", std::nullopt},
      {R"({"type":"group","id":"retired_persona","cards":["tides"]})", std::nullopt},
      // Alpha cards may stand as entries; the flat list leaves them out.
      {R"({"type":"card","id":"portrait_light"})", makeCardEntry("portrait_light")},
      {R"({"type":"group","id":"tide_tracker","cards":["tides",7,"dayview"],"expanded":1})",
       makeGroupEntry("tide_tracker", Ids{"tides"})},
  };
  for (const auto& c : cases) EXPECT_EQ(cardEntryFromJson(json::parse(c.object)), c.entry) << c.object;
}

TEST(CardSetJson, ASetWithoutItemsIsRebuiltFromItsCardsAndPersona) {
  // The items value is a string, not a list, so it is treated as missing and the set is rebuilt.
  // Because night_hunter is a known persona, the result is one group and not a card entry for
  // comets.
  const CardSet night = cardSetFromJson(json::parse(R"({"name":"  ","items":"x","cards":["comets"],"persona":"night_hunter"})"));
  EXPECT_FALSE(night.name) << "a blank name counts as none";
  ASSERT_EQ(night.items.size(), 1u);
  EXPECT_EQ(night.items[0].type, FrontPageItemType::group);
  EXPECT_EQ(night.items[0].id, "night_hunter");

  // With an empty persona the cards become entries of their own. The alpha card and the pinned one
  // drop out here, leaving tides.
  const CardSet cards = cardSetFromJson(json::parse(R"({"cards":["portrait_light","tides","dayview"],"persona":""})"));
  EXPECT_EQ(cards.items, (std::vector<CardEntry>{makeCardEntry("tides")}));
  EXPECT_FALSE(cards.persona);
}

TEST(CardSetJson, FieldsOfTheWrongTypeAreTypeErrorsNamingTheField) {
  // Unlike an unknown or empty id, which just drops the entry, a number as an id stops the whole
  // read.
  for (const char* object : {R"({"name":3})", R"({"persona":[]})", R"({"cards":"tides"})",
                             R"({"items":[{"type":"card","id":5}]})",
                             R"({"items":[{"type":"group","id":"tide_tracker","removedCards":{}}]})"}) {
    try {
      cardSetFromJson(json::parse(object));
      ADD_FAILURE() << object << " was read";
    } catch (const FrontPageError& e) {
      EXPECT_EQ(e.kind(), FrontPageErrorKind::wrongType) << object;
      EXPECT_NE(std::string(e.what()).find("front_pages: \""), std::string::npos) << e.what();
    }
  }
  // A null counts as a missing field and not as one of the wrong type.
  EXPECT_NO_THROW(cardSetFromJson(json::parse(R"({"name":null,"persona":null,"cards":null})")));
}

TEST(StoredFrontPages, ParsingNamesTheFaultAndReadingFallsBackToOneEmptySet) {
  const struct {
    const char* text;
    FrontPageErrorKind kind;
  } faults[] = {
      {"", FrontPageErrorKind::notJson},
      {"[{\"name\":", FrontPageErrorKind::notJson},
      {"{\"name\":\"x\"}", FrontPageErrorKind::notAList},
      {"[{\"name\":1}]", FrontPageErrorKind::wrongType},
  };
  for (const auto& f : faults) {
    try {
      parseFrontPages(f.text);
      ADD_FAILURE() << f.text << " was read";
    } catch (const FrontPageError& e) {
      EXPECT_EQ(e.kind(), f.kind) << f.text;
    }
    // The same faulty text must never throw here: the caller gets a board with one empty set and
    // so has something to show.
    EXPECT_EQ(readFrontPages(f.text), std::vector<CardSet>{CardSet{}}) << f.text;
  }
  // This is a valid list, but none of its members is an object, so the result is again the single
  // empty set.
  EXPECT_EQ(readFrontPages("[1, \"x\", null]"), std::vector<CardSet>{CardSet{}});
}

TEST(StoredFrontPages, ListsAndObjectsAmongTheCardsAreNoCards) {
  // The board and its set take two levels, the list of cards one more.
  const auto board = [](std::size_t levels) {
    const std::string deep = std::string(levels, '[') + std::string(levels, ']');
    // The nested list holding tides and the object with an id are skipped, not searched; just the
    // plain "tides" at the end counts as a card.
    return R"([{"cards":[["tides"],{"id":"comets"},)" + deep + R"(,"tides"]}])";
  };
  // With the three outer levels this text reaches the limit exactly; the one with kMaxJsonNesting
  // - 2 below goes one level past it.
  const std::vector<CardSet> sets = readFrontPages(board(base::kMaxJsonNesting - 3));
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(flattenCardIds(sets[0].items), Ids{"tides"});
  // Deeper than any reader takes, the whole text does not read.
  try {
    parseFrontPages(board(base::kMaxJsonNesting - 2));
    ADD_FAILURE() << "a board nested too deep was read";
  } catch (const FrontPageError& e) {
    EXPECT_EQ(e.kind(), FrontPageErrorKind::notJson);
  }
  // Nesting this deep has to end in the fallback as well, without exhausting the stack.
  EXPECT_EQ(readFrontPages(board(50'000)), std::vector<CardSet>{CardSet{}});
}

TEST(StoredFrontPages, AtMostTenSetsAreRead) {
  json board = json::array();
  // A braced list with a single string becomes a JSON array, while the pairs around it become the
  // keys of an object.
  for (int i = 0; i < 12; ++i) board.push_back({{"name", "Set " + std::to_string(i)}, {"cards", {"tides"}}});
  const std::vector<CardSet> sets = readFrontPages(board.dump());
  // Of the sets numbered 0 to 11 the first ten stay, so the last one read is Set 9.
  ASSERT_EQ(sets.size(), 10u);
  EXPECT_EQ(sets[9].name, "Set 9");
}

}  // namespace
}  // namespace orvane::home
