/*
 * Tests the search over planets, stars, deep-sky objects, constellations, meteor showers and
 * asteroids, from the folding of a text into a key up to the ranked hits. A query is folded,
 * compared with names and aliases, given a match kind, and sorted by that kind; rankMap() holds
 * the kinds of the latest query, so it has to be read before the next one. Small hand-made
 * catalogues and name tables keep the expected order exact. The end of the file covers the
 * stepwise building of the index and the short designation of comets.
 */
#include "home/search/sky_objects/core/sky_object_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "home/search/sky_objects/core/sky_search_key.h"

namespace orvane::home {
namespace {

// A few sky names in Chinese and German, as the app's tables give them.
SkySearchNames testNames() {
  SkySearchNames names;
  names.constellationName = [](std::string_view locale, std::string_view key, std::string_view fallback) {
    static const std::map<std::string, std::map<std::string, std::string>> tables{
        {"zh", {{"star_vega", "织女一"}, {"constellation_ori", "猎户座"}}},
        {"zh_TW", {{"star_vega", "織女一"}, {"constellation_ori", "獵戶座"}}},
    };
    const auto table = tables.find(std::string(locale));
    if (table != tables.end()) {
      // A missing locale or key gives the fallback, so the small tables need to hold just the
      // names that a test asks for.
      const auto found = table->second.find(std::string(key));
      if (found != table->second.end()) return found->second;
    }
    return std::string(fallback);
  };
  names.planetDisplayName = [](std::string_view locale, std::string_view body) {
    if (locale == "de" && body == "Sun") return std::string("Sonne");
    if (locale.starts_with("zh") && body == "Sun") return std::string("太阳");
    return std::string(body);
  };
  names.milkyWayCoreLabel = [](std::string_view locale) { return std::string(locale == "de" ? "MZ" : "MWC"); };
  names.meteorShowerName = [](const MeteorShower& shower, std::string_view key) {
    if (key.starts_with("zh") && shower.code == "PER") return std::string("英仙座流星雨");
    // Falls back twice: to the English name, then to the shower's code.
    return englishMeteorShowerName(shower.code).value_or(shower.code);
  };
  return names;
}

// Right ascension is in hours here, then declination in degrees and magnitude. One star has no
// name and must not turn up in the Orion results.
std::vector<CatalogueStar> testStars() {
  return {
      {"Vega", 18.6156, 38.7837, 0.03},      {"Altair", 19.8464, 8.8683, 0.77},
      {"Polaris", 2.5303, 89.2641, 1.97},    {"Betelgeuse", 5.9195, 7.4071, 0.45},
      {"Rigel", 5.2423, -8.2016, 0.18},      {"Bellatrix", 5.4189, 6.3497, 1.64},
      {std::nullopt, 5.6, 2.0, 4.0},          {"Sirius", 6.7525, -16.7161, -1.46},
  };
}

// Unlike the stars, these give right ascension in degrees: 10.6847 for NGC224. NGC31, NGC315 and
// NGC131 are there to test number matching.
std::vector<DeepSkyObject> testCatalogue() {
  return {
      {"NGC224", 10.6847, 41.2687, "And", {"M31", "Andromeda Galaxy", "PGC2557", "UGC454"}, 3.4},
      {"NGC1976", 83.8221, -5.3911, "Ori", {"M42", "Orion Nebula"}, 4.0},
      {"NGC1982", 83.8875, -5.2708, "Ori", {"M43", "De Mairan's Nebula"}, 9.0},
      {"NGC31", 2.7, -56.99, "Phe", {"PGC1851"}, std::nullopt},
      {"NGC315", 14.4538, 30.3524, "Psc", {}, 11.2},
      {"NGC131", 7.5, -33.26, "Scl", {}, 13.0},
  };
}

std::vector<ConstellationEntry> testConstellations() {
  std::vector<ConstellationEntry> entries;
  for (const auto& [abbreviation, entry] : common::buildConstellationTable(testStars())) entries.push_back(entry);
  return entries;
}

// std::nullopt for the showers makes the finder use its built-in list, which is why PER, ORI and
// QUA can be found. An empty vector, as other tests pass, means no showers at all.
SkyObjectFinder fullFinder(std::vector<SmallBodyElements> asteroids = {}) {
  return SkyObjectFinder(testCatalogue(), testStars(), std::nullopt, {}, testConstellations(), std::move(asteroids),
                         testNames());
}

std::vector<std::string> idsOf(const std::vector<SkyObjectHit>& hits) {
  std::vector<std::string> ids;
  for (const SkyObjectHit& hit : hits) ids.push_back(hit.id);
  return ids;
}

TEST(SkySearchKeyTest, FoldsCaseDropsPunctuationAndCatalogueZeros) {
  const struct {
    std::string text;
    std::string key;
  } cases[] = {
      {"ngc 0224", "NGC224"}, {"m 031", "M31"},     {"M31", "M31"},         {"ic-0434", "IC434"},
      {"Mon", "MON"},         {"M0", "M0"},         {"η-Aquariids", "ΗAQUARIIDS"},
      {"Straße", "STRASSE"},  {"织女星", "织女星"}, {" - .", ""},           {"Pole Star", "POLESTAR"},
  };
  // "ngc 0224" loses its blank and the zero before 224 and becomes NGC224, while the sole zero of
  // "M0" stays. Text made of punctuation alone gives an empty key.
  for (const auto& c : cases) EXPECT_EQ(skySearchKey(c.text), c.key) << c.text;
}

// Names, aliases and queries are given here as folded keys. For a query of digits, a catalogue's
// letters and leading zeros are skipped, so 31 equals both M31 and PGC0031. It counts as contained
// in 315, which begins with it, but not in 131, which falls to the weakest kind.
TEST(SkyMatchPriorityTest, RanksNamesBeforeAliasesAndNumbersByDesignation) {
  const struct {
    std::vector<std::string> names;
    std::vector<std::string> aliases;
    std::string q;
    SkyMatchKind kind;
  } cases[] = {
      {{"VEGA"}, {}, "VEGA", SkyMatchKind::exact},
      {{"VEGA"}, {"织女星"}, "织女星", SkyMatchKind::alias},
      {{"XVEGA", "VEGAS"}, {}, "VEGA", SkyMatchKind::prefix},  // a later prefix beats an earlier contains
      {{"XVEGA"}, {}, "VEGA", SkyMatchKind::contains},
      {{"ALTAIR"}, {}, "VEGA", SkyMatchKind::related},
      {{"VEGAS"}, {"VEGA"}, "VEGA", SkyMatchKind::alias},  // an exact alias beats a name prefix
      {{"M31"}, {}, "31", SkyMatchKind::exact},
      {{"PGC0031"}, {}, "31", SkyMatchKind::exact},
      {{"NGC315"}, {}, "31", SkyMatchKind::contains},
      {{"NGC131"}, {}, "31", SkyMatchKind::related},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matchPriorityOf(c.names, c.aliases, c.q), c.kind) << c.q << " in " << c.names.front();
  }
}

// Checks both the first hit and why it won. Names of other languages match whatever the locale:
// the Chinese name of the Sun works under "de", and so does the English one.
TEST(SkyObjectFinderTest, QueriesFindTheirObjectFirstWithTheExpectedPriority) {
  const std::vector<SmallBodyElements> asteroids{{.id = "10", .name = "Hygiea"}, {.id = "1", .name = "Ceres"}};
  const struct {
    std::string query;
    std::string locale;
    std::string first;
    SkyMatchKind kind;
  } cases[] = {
      {"M31", "en", "deepSky:NGC224", SkyMatchKind::exact},
      {"m31", "en", "deepSky:NGC224", SkyMatchKind::exact},
      {"m 031", "en", "deepSky:NGC224", SkyMatchKind::exact},
      {"Andromeda Galaxy", "en", "deepSky:NGC224", SkyMatchKind::exact},
      {"10", "en", "asteroid:10", SkyMatchKind::exact},
      {"hygiea", "en", "asteroid:10", SkyMatchKind::exact},
      {"织女一星", "en", "star:Vega", SkyMatchKind::alias},
      {"织女星", "en", "star:Vega", SkyMatchKind::alias},
      {"織女一", "en", "star:Vega", SkyMatchKind::exact},
      {"North Star", "en", "star:Polaris", SkyMatchKind::alias},
      {"英仙", "en", "meteor:PER", SkyMatchKind::alias},
      {"perseids", "en", "meteor:PER", SkyMatchKind::exact},
      {"Sonne", "de", "body:Sun", SkyMatchKind::exact},
      {"sun", "de", "body:Sun", SkyMatchKind::exact},
      {"太阳", "de", "body:Sun", SkyMatchKind::exact},
      {"MWC", "en", "milkyWayCore", SkyMatchKind::exact},
      {"MZ", "de", "milkyWayCore", SkyMatchKind::exact},
      {"Galactic Center", "en", "milkyWayCore", SkyMatchKind::exact},
      {"銀心", "en", "milkyWayCore", SkyMatchKind::exact},
      {"猎户座", "en", "constellation:Ori", SkyMatchKind::exact},
      {"jup", "en", "body:Jupiter", SkyMatchKind::prefix},
  };
  // One finder serves the whole table, so it also has to cope with a change of locale between two
  // queries.
  SkyObjectFinder finder = fullFinder(asteroids);
  for (const auto& c : cases) {
    const std::vector<SkyObjectHit> hits = finder.findSkyObjects(c.query, c.locale);
    ASSERT_FALSE(hits.empty()) << c.query;
    EXPECT_EQ(hits.front().id, c.first) << c.query;
    EXPECT_EQ(finder.rankMap().at(hits.front().id).kind, c.kind) << c.query;
  }
}

TEST(SkyObjectFinderTest, LocaleNamesWithHyphensReadTheSameTables) {
  // Just the planet names are set; the finder has to work with the other name functions left
  // unset.
  SkySearchNames names;
  names.planetDisplayName = [](std::string_view locale, std::string_view body) {
    return std::string(locale == "de_DE" && body == "Sun" ? "Sonne" : body);
  };
  SkyObjectFinder finder({}, {}, std::vector<MeteorShower>{}, {}, {}, {}, names);
  // "de-DE" must reach the lookup as "de_DE", since the function above knows no other spelling.
  for (const std::string locale : {"de_DE", "de-DE"}) {
    const std::vector<SkyObjectHit> hits = finder.findSkyObjects("sonne", locale);
    ASSERT_EQ(hits.size(), 1u) << locale;
    EXPECT_EQ(hits.front().id, "body:Sun") << locale;
  }
}

TEST(SkyObjectFinderTest, EmptyOrPunctuationQueriesFindNothingAndClearTheRanks) {
  SkyObjectFinder finder = fullFinder();
  // Fills the ranks first; without this search, an empty map afterwards would prove nothing.
  ASSERT_FALSE(finder.findSkyObjects("vega", "en").empty());
  for (const std::string query : {"", "   ", "-.,"}) {
    EXPECT_TRUE(finder.findSkyObjects(query, "en").empty()) << query;
    EXPECT_TRUE(finder.rankMap().empty()) << query;
  }
}

// NGC224 is found by its alias M31, NGC31 by its own number and NGC315 because its number begins
// with 31. NGC131 merely has those digits further in and is left out.
TEST(SkyObjectFinderTest, ADigitOnlyQueryKeepsDesignationsAndDropsOtherNumbers) {
  SkyObjectFinder finder = fullFinder();
  const std::vector<std::string> ids = idsOf(finder.findSkyObjects("31", "en"));
  EXPECT_NE(std::find(ids.begin(), ids.end(), "deepSky:NGC224"), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), "deepSky:NGC31"), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), "deepSky:NGC315"), ids.end());
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "deepSky:NGC131"), ids.end());
  EXPECT_EQ(finder.rankMap().at("deepSky:NGC31").kind, SkyMatchKind::exact);
  EXPECT_EQ(finder.rankMap().at("deepSky:NGC315").kind, SkyMatchKind::contains);
}

TEST(SkyObjectFinderTest, ANumberFindsTheAsteroidAndTheShowerOfThatNumber) {
  SkyObjectFinder finder = fullFinder({{.id = "10", .name = "Hygiea"}});
  // The asteroid matches 10 exactly and so precedes the shower, for which the number is just an
  // alias.
  const std::vector<SkyObjectHit> hits = finder.findSkyObjects("10", "en");
  ASSERT_GE(hits.size(), 2u);
  EXPECT_EQ(hits[0].id, "asteroid:10");
  EXPECT_EQ(hits[0].label, "(10) Hygiea");
  EXPECT_EQ(hits[1].id, "meteor:QUA");
  EXPECT_EQ(finder.rankMap().at("meteor:QUA").kind, SkyMatchKind::alias);
}

TEST(SkyObjectFinderTest, AConstellationBringsItsShowerStarsAndObjectsBrightestFirst) {
  SkyObjectFinder finder = fullFinder();
  // Hits are sorted by match kind first. Among the related ones stars precede deep-sky objects,
  // and a lower magnitude is brighter: Rigel 0.18, Betelgeuse 0.45, Bellatrix 1.64. NGC1976 also
  // lies in Orion but is listed once, at its better rank.
  const std::vector<std::string> ids = idsOf(finder.findSkyObjects("Orion", "en"));
  const std::vector<std::string> expected{
      "constellation:Ori",  // exact
      "meteor:ORI",         // alias through its radiant
      "deepSky:NGC1976",    // "Orion Nebula": a name prefix
      "star:Rigel",         // related members: stars brightest first
      "star:Betelgeuse",
      "star:Bellatrix",
      "deepSky:NGC1982",    // then deep-sky members
  };
  EXPECT_EQ(ids, expected);
  const SkyObjectHit constellation = finder.findSkyObjects("Orion", "en").front();
  ASSERT_TRUE(constellation.skyObject);
  EXPECT_EQ(constellation.skyObject->name, "Orion");
  // The star's 5.2423 hours times 15 give 78.6345 degrees, so a hit's sky object holds degrees
  // whatever the source used.
  EXPECT_NEAR(constellation.skyObject->ra, 5.2423 * 15, 1e-9);  // Rigel, its brightest star
  EXPECT_FALSE(constellation.skyObject->mag);
}

TEST(SkyObjectFinderTest, HitsCarryTheirKindsEntries) {
  SkyObjectFinder finder = fullFinder();
  const SkyObjectHit moon = finder.findSkyObjects("moon", "en").front();
  EXPECT_EQ(moon.id, "body:Moon");
  // The Moon is carried as an alignment target with no sky object, while Mars below has a sky
  // object of kind planet.
  EXPECT_EQ(moon.target, AlignmentTarget::moon);
  EXPECT_FALSE(moon.skyObject);
  const SkyObjectHit mars = finder.findSkyObjects("mars", "en").front();
  ASSERT_TRUE(mars.skyObject);
  EXPECT_EQ(mars.skyObject->kind, AlignmentSkyObjectKind::planet);
  const SkyObjectHit m31 = finder.findSkyObjects("m31", "en").front();
  // The label puts the Messier number before the proper name, although the object's id is NGC224.
  EXPECT_EQ(m31.label, "M31 - Andromeda Galaxy");
  ASSERT_TRUE(m31.skyObject);
  EXPECT_EQ(m31.skyObject->kind, AlignmentSkyObjectKind::deepSky);
  EXPECT_EQ(m31.skyObject->mag, 3.4);
  const SkyObjectHit vega = finder.findSkyObjects("vega", "en").front();
  ASSERT_TRUE(vega.skyObject);
  EXPECT_NEAR(vega.skyObject->ra, 18.6156 * 15, 1e-9);
}

TEST(SkyObjectFinderTest, AtMostThirtyHitsButEveryRecordedHitIsRanked) {
  std::vector<CatalogueStar> stars;
  // Later stars are brighter, from magnitude 5.0 down to 4.61, so an order by brightness would run
  // against the order by id that is expected below.
  for (int i = 0; i < 40; ++i) stars.push_back({"Testar " + std::to_string(i), 1.0 + i * 0.1, 10, 5.0 - i * 0.01});
  SkyObjectFinder finder({}, stars, std::vector<MeteorShower>{});
  const std::vector<SkyObjectHit> hits = finder.findSkyObjects("testar", "en");
  EXPECT_EQ(hits.size(), 30u);
  // The limit of 30 cuts the returned list, not the map: the ten stars left out still have a rank.
  EXPECT_EQ(finder.rankMap().size(), 40u);
  // All are prefix matches, and such ties are settled by id as text, so "Testar 10" comes before
  // "Testar 2".
  EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(),
                             [](const SkyObjectHit& a, const SkyObjectHit& b) { return a.id < b.id; }));
}

TEST(SkyObjectFinderTest, WeakSmallBodyMatchesAreCappedPerPriority) {
  std::vector<SmallBodyElements> asteroids;
  // "Zed0" to "Zed44" match "zed" as a prefix; the plain "Zed" added afterwards is the one exact
  // match.
  for (int i = 0; i < 45; ++i) asteroids.push_back({.id = std::to_string(1000 + i), .name = "Zed" + std::to_string(i)});
  asteroids.push_back({.id = "2000", .name = "Zed"});
  SkyObjectFinder finder({}, {}, std::vector<MeteorShower>{}, {}, {}, asteroids);
  const std::vector<SkyObjectHit> hits = finder.findSkyObjects("zed", "en");
  EXPECT_EQ(hits.front().id, "asteroid:2000");  // the exact one is never cut
  // 30 of the 45 prefix matches plus the exact one. Unlike the stars above, asteroids over the
  // limit are not even recorded in the map.
  EXPECT_EQ(finder.rankMap().size(), 31u);
}

TEST(SkyObjectFinderTest, WarmUpBuildsInStepsAndSearchesSeeThePartBuilt) {
  std::vector<DeepSkyObject> catalogue;
  for (int i = 0; i < 250; ++i) catalogue.push_back({"NGC" + std::to_string(5000 + i), 0, 0, "", {}, std::nullopt});
  SkyObjectFinder finder(catalogue, {}, std::vector<MeteorShower>{});
  // A false return means that more steps are needed. Entry 50 is in the index after this step and
  // entry 200 is not; the third call finishes all 250.
  EXPECT_FALSE(finder.warmUp("en"));
  // A search during the warm-up uses what is there and does not complete the index itself. Without
  // any warmUp(), as in the other tests, a search finds the whole catalogue.
  EXPECT_TRUE(finder.findSkyObjects("NGC5200", "en").empty());  // not indexed yet
  EXPECT_EQ(finder.findSkyObjects("NGC5050", "en").front().id, "deepSky:NGC5050");
  EXPECT_FALSE(finder.warmUp("en"));
  EXPECT_TRUE(finder.warmUp("en"));
  EXPECT_EQ(finder.findSkyObjects("NGC5200", "en").front().id, "deepSky:NGC5200");
}

// The query has to be a folded key. The objects stand in the catalogue as prefix, whole word and
// substring, so the expected A2, A1, A3 shows that the kind of match decides, not the catalogue
// order.
TEST(SkyObjectFinderTest, TheDeepSkyIndexListsWholeWordsBeforePrefixesAndSubstrings) {
  SkyObjectFinder finder({{"A1", 0, 0, "", {"Nebulax"}, std::nullopt},
                          {"A2", 0, 0, "", {"Nebula"}, std::nullopt},
                          {"A3", 0, 0, "", {"Xnebula"}, std::nullopt},
                          {"A4", 0, 0, "Ori", {}, std::nullopt}},
                         {}, std::vector<MeteorShower>{});
  std::vector<std::string> ids;
  for (const DeepSkyObject& object : finder.searchDeepSkyIndex("NEBULA")) ids.push_back(object.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"A2", "A1", "A3"}));
  ids.clear();
  for (const DeepSkyObject& object : finder.searchDeepSkyIndex("ORION")) ids.push_back(object.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"A4"}));  // through its constellation's name only
}

// A periodic designation is digits, a P and then a slash: "1P/Halley" gives 1P, but "12PX/Odd"
// does not fit and stays whole. Other names are cut before the parenthesis, without the blank in
// front of it, and leading blanks are dropped.
TEST(CometSearchRecordTest, TakesThePeriodicNumberElseTheNameBeforeTheParenthesis) {
  const struct {
    std::string fullName;
    std::string designation;
  } cases[] = {
      {"1P/Halley", "1P"},
      {"  2P/Encke", "2P"},
      {"C/1861 G1 (Thatcher)", "C/1861 G1"},
      {"12PX/Odd", "12PX/Odd"},
      {"C/2023 A3", "C/2023 A3"},
  };
  for (const auto& c : cases) {
    CometElementRecord record;
    record.fullName = c.fullName;
    record.m1 = 5.5;
    const CometSearchRecord made = cometSearchRecordOf(record);
    EXPECT_EQ(made.designation, c.designation) << c.fullName;
    // The magnitude value is passed on unchanged, whichever form the name has.
    EXPECT_EQ(made.m1, 5.5);
  }
}

}  // namespace
}  // namespace orvane::home
