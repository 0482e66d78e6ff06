/*
 * Checks the deep-sky search from its parts up to its results: the texts built for each object,
 * the match levels, the order and the limit of the list, and the subtitle of a row. Level 0 stands
 * for an exact id or a blank query, 1 for a match in the object's own names, and 2 for a match in
 * its type or constellation. Small made-up catalogues pin the order, and the shipped asset then
 * shows that familiar designations are found. Results point at objects inside the catalogue, so a
 * test keeps its catalogue alive while it reads them.
 */
#include "planning/deep_sky/core/deep_sky_catalogue_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "planning/deep_sky/core/deep_sky_catalogue_reader.h"
#include "planning/deep_sky/core/deep_sky_row_subtitle.h"

namespace orvane::planning {
namespace {

common::DeepSkyObject object(std::string id, std::string type, std::string constellation,
                             std::optional<double> magnitude, std::vector<std::string> aliases = {}) {
  common::DeepSkyObject o;
  o.id = std::move(id);
  o.type = std::move(type);
  o.constellation = std::move(constellation);
  o.magnitude = magnitude;
  o.aliases = std::move(aliases);
  return o;
}

// The search takes a shared, constant catalogue, so the objects are moved in before the pointer is
// handed out as const. Their order is kept as given, unsorted.
std::shared_ptr<const DeepSkyCatalogue> catalogueOf(std::vector<common::DeepSkyObject> objects) {
  auto catalogue = std::make_shared<DeepSkyCatalogue>();
  catalogue->objects = std::move(objects);
  return catalogue;
}

std::vector<std::string> ids(const std::vector<DeepSkySearchResult>& results) {
  std::vector<std::string> out;
  for (const DeepSkySearchResult& result : results) out.push_back(result.object->id);
  return out;
}

std::vector<int> levels(const std::vector<DeepSkySearchResult>& results) {
  std::vector<int> out;
  for (const DeepSkySearchResult& result : results) out.push_back(result.matchLevel);
  return out;
}

// Made-up designations, so that no name table adds names of its own.
std::shared_ptr<const DeepSkyCatalogue> orionFixture() {
  // Neither the ids nor the magnitudes are in order, so a search that just keeps the catalogue's
  // order fails. XX0004 lies in another constellation, and XX0003 has no magnitude.
  return catalogueOf({
      object("XX0005", "EmN", "Ori", 9.0),
      object("XX0001", "RfN", "Ori", 4.0, {"Great Orion Cloud"}),
      object("XX0004", "G", "And", 2.0),
      object("XX0003", "OCl", "Ori", std::nullopt),
      object("XX0002", "OCl", "Ori", 6.5),
  });
}

TEST(DeepSkySearchTexts, FullCompactAndNameTextsHoldTheirParts) {
  const common::DeepSkyObject andromeda = object("XX0224", "G", "And", 3.4, {"M 0999", "Big Spiral"});
  // The full text is in lower case: constellation code, type, id and aliases, followed by the
  // constellation's names in several languages.
  const std::string full = deepSkyFullSearchText(andromeda);
  EXPECT_TRUE(full.starts_with("and g xx0224 m 0999 big spiral")) << full;
  EXPECT_NE(full.find("andromeda"), std::string::npos) << full;
  EXPECT_NE(full.find("仙女座"), std::string::npos) << full;

  // The compact text is in upper case, without spaces inside a name or zeros after the Messier
  // letter: \"M 0999\" becomes M999. The id XX0224 keeps its zero.
  const std::string compact = deepSkyCompactSearchText(andromeda);
  EXPECT_TRUE(compact.starts_with("XX0224 M999 BIGSPIRAL")) << compact;
  EXPECT_NE(compact.find("ANDROMEDA"), std::string::npos) << compact;
  EXPECT_EQ(compact.find(" G "), std::string::npos) << "no type code in the compact text";

  // The name text joins the lower-case and compact forms of the id and aliases. It leaves out type
  // and constellation, so that a match there can rank above one found through those.
  EXPECT_EQ(deepSkyNameSearchText(andromeda), "xx0224 m 0999 big spiral XX0224 M999 BIGSPIRAL");
}

TEST(DeepSkySearch, BlankQueryListsBrightestFirstWithMissingMagnitudesLastAndTiesById) {
  // The two objects of magnitude 5.0 are ordered by id, XX0001 before XX0003. XX0002 at 99.0 comes
  // before XX0009, which has none; reading a missing magnitude as 99 gives the same order, as the
  // id then decides.
  const auto catalogue = catalogueOf({object("XX0009", "G", "", std::nullopt), object("XX0003", "G", "", 5.0),
                                      object("XX0001", "G", "", 5.0), object("XX0002", "G", "", 99.0),
                                      object("XX0007", "G", "", 1.5)});
  for (std::string_view query : {"", "   "}) {
    const auto results = searchDeepSkyCatalogue(catalogue, query, {});
    EXPECT_EQ(ids(results), (std::vector<std::string>{"XX0007", "XX0001", "XX0003", "XX0002", "XX0009"}))
        << "query '" << query << "'";
    EXPECT_EQ(levels(results), (std::vector<int>(5, 0)));
  }
}

TEST(DeepSkySearch, QueryWithoutLetterOrDigitFindsNothing) {
  // These queries are not blank, so they must not bring up the full list, yet they hold nothing
  // that could be compared.
  EXPECT_TRUE(searchDeepSkyCatalogue(orionFixture(), "--", {}).empty());
  EXPECT_TRUE(searchDeepSkyCatalogue(orionFixture(), " . ", {}).empty());
  // A null catalogue gives an empty result, so a caller may search before one is loaded.
  EXPECT_TRUE(searchDeepSkyCatalogue(nullptr, "m31", {}).empty());
}

TEST(DeepSkySearch, ConstellationNameFindsByBrightnessUnlessAnOwnNameHoldsTheWord) {
  // XX0001 has the alias \"Great Orion Cloud\" and gets level 1. The others match through their
  // constellation at level 2 and follow by magnitude: 6.5, 9.0, then none.
  const auto catalogue = orionFixture();
  const auto results = searchDeepSkyCatalogue(catalogue, "Orion", {});
  EXPECT_EQ(ids(results), (std::vector<std::string>{"XX0001", "XX0002", "XX0005", "XX0003"}));
  EXPECT_EQ(levels(results), (std::vector<int>{1, 2, 2, 2}));
}

TEST(DeepSkySearch, ExactIdComesFirstThenNameMatchesInIdOrder) {
  // The exact id wins although its object is the faintest, and case does not matter. The rest
  // share level 1 and go by id, so YY0001 comes last although it is the brightest at 0.5.
  const auto catalogue = catalogueOf({object("XX00012", "G", "", 1.0), object("XX0001", "G", "", 9.0),
                                      object("XX00011", "G", "", 2.0), object("YY0001", "G", "", 0.5, {"XX0001 twin"})});
  const auto results = searchDeepSkyCatalogue(catalogue, "xX0001", {});
  EXPECT_EQ(ids(results), (std::vector<std::string>{"XX0001", "XX00011", "XX00012", "YY0001"}));
  EXPECT_EQ(levels(results), (std::vector<int>{0, 1, 1, 1}));
}

TEST(DeepSkySearch, TypeFilterMatchesExactCodes) {
  const auto catalogue = catalogueOf({object("XX0001", "G", "", 9.0), object("XX0002", "GPair", "", 8.0),
                                      object("XX0003", "GTrpl", "", 7.0), object("XX0004", "GGroup", "", 6.0),
                                      object("XX0005", "OCl", "", 5.0)});
  // A filter for G must not take in GPair, GTrpl or GGroup, which begin with the same letter.
  // Several codes widen the filter, an empty set means no filter, and a query must match in
  // addition to it.
  EXPECT_EQ(ids(searchDeepSkyCatalogue(catalogue, "", {"G"})), (std::vector<std::string>{"XX0001"}));
  EXPECT_EQ(ids(searchDeepSkyCatalogue(catalogue, "", {"G", "OCl"})), (std::vector<std::string>{"XX0005", "XX0001"}));
  EXPECT_EQ(ids(searchDeepSkyCatalogue(catalogue, "xx", {"GPair"})), (std::vector<std::string>{"XX0002"}));
}

TEST(DeepSkySearch, TypeCodeQueryMatchesAtTheLowestLevel) {
  const auto catalogue = orionFixture();
  // The code stands in no name of these objects, so the match comes from the full text, whatever
  // the case of the query.
  const auto results = searchDeepSkyCatalogue(catalogue, "ocl", {});
  EXPECT_EQ(ids(results), (std::vector<std::string>{"XX0002", "XX0003"}));
  EXPECT_EQ(levels(results), (std::vector<int>{2, 2}));
}

TEST(DeepSkySearch, KeepsSixtyOfManyMatches) {
  std::vector<common::DeepSkyObject> objects;
  // Magnitudes fall from 20.0 for XX1000 to 12.6 for XX1074, so the brightest were entered last.
  // The first sixty by brightness run from XX1074 down to XX1015, which holds only if the list is
  // sorted before it is cut.
  for (int i = 0; i < 75; ++i) objects.push_back(object("XX" + std::to_string(1000 + i), "G", "Ori", 20.0 - i * 0.1));
  const auto catalogue = catalogueOf(std::move(objects));
  const auto results = searchDeepSkyCatalogue(catalogue, "orion", {});
  ASSERT_EQ(results.size(), kDeepSkySearchLimit);
  EXPECT_EQ(results.front().object->id, "XX1074");
  EXPECT_EQ(results.back().object->id, "XX1015");
}

TEST(DeepSkySearch, EachCatalogueKeepsItsOwnTexts) {
  // A catalogue searched before must not lend its texts to a later one.
  for (int round = 0; round < 3; ++round) {
    // The catalogue of one round is released before the next is made, and the new one may get the
    // same address. Texts remembered by address alone would then be stale: round 1 would still
    // find Name0 and miss Name1. The id stays the same so that just the alias can tell the rounds
    // apart.
    const std::string name = "Name" + std::to_string(round);
    const auto catalogue = catalogueOf({object("XX0001", "G", "", 1.0, {name})});
    EXPECT_EQ(searchDeepSkyCatalogue(catalogue, name, {}).size(), 1u) << name;
    EXPECT_TRUE(searchDeepSkyCatalogue(catalogue, "Name" + std::to_string(round + 1), {}).empty()) << name;
  }
}

TEST(DeepSkyMatchOrder, MagnitudeCountsOnlyWithoutQueryOrBetweenLevelTwoMatches) {
  // The brighter object has the higher id, so brightness and id call for opposite orders and the
  // result shows which one decided.
  const common::DeepSkyObject bright = object("XX0009", "G", "", 1.0);
  const common::DeepSkyObject faint = object("XX0001", "G", "", 9.0);
  struct Case {
    int levelBright;
    int levelFaint;
    bool queryEmpty;
    bool brightFirst;
  };
  // A lower level goes first whatever the magnitude. At equal levels, 2 and 2 go by magnitude, 1
  // and 1 by id, and a blank query by magnitude.
  for (const Case& c : {Case{2, 2, false, true}, Case{1, 1, false, false}, Case{0, 0, true, true},
                        Case{2, 1, false, false}, Case{0, 2, false, true}}) {
    const DeepSkySearchResult a{&bright, c.levelBright};
    const DeepSkySearchResult b{&faint, c.levelFaint};
    EXPECT_EQ(compareDeepSkyMatches(a, b, c.queryEmpty), c.brightFirst)
        << c.levelBright << " " << c.levelFaint << " " << c.queryEmpty;
    // With the arguments swapped the answer must flip. A sort needs this: if both calls returned
    // true, its behaviour would be undefined.
    EXPECT_EQ(compareDeepSkyMatches(b, a, c.queryEmpty), !c.brightFirst);
  }
}

TEST(DeepSkyRowSubtitle, JoinsTypeConstellationMagnitudeAndSize) {
  // Parts are joined by two spaces, and a missing part leaves no gap, as the last check shows.
  // Numbers keep at most one decimal and lose a trailing zero: 8.0 gives 8 and 12.46 gives 12.5.
  // German falls back to the English names.
  common::DeepSkyObject andromeda = object("NGC0224", "G", "And", 3.4);
  andromeda.majorAxis = 178.0;
  EXPECT_EQ(deepSkyRowSubtitle(SkyNameLocale{"en", "", ""}, andromeda), "Galaxy  Andromeda  mag 3.4  178\u2032");
  EXPECT_EQ(deepSkyRowSubtitle(SkyNameLocale{"de", "", ""}, andromeda), "Galaxy  Andromeda  mag 3.4  178\u2032");
  andromeda.magnitude = 8.0;
  andromeda.majorAxis = 12.46;
  EXPECT_EQ(deepSkyRowSubtitle(SkyNameLocale{"zh", "", ""}, andromeda), "Galaxy  仙女座  mag 8  12.5\u2032");
  EXPECT_EQ(deepSkyRowSubtitle(std::nullopt, object("XX0001", "OCl", "", std::nullopt)), "Open cluster");
}

class PackagedCatalogueSearch : public ::testing::Test {
 protected:
  // Parses the asset once for the suite. The shared pointer is the form the search takes, so the
  // tests pass it on directly.
  static void SetUpTestSuite() {
    std::ifstream file(ORVANE_DEEP_SKY_ASSET, std::ios::binary);
    ASSERT_TRUE(file) << ORVANE_DEEP_SKY_ASSET;
    std::stringstream text;
    text << file.rdbuf();
    catalogue_ = std::make_shared<const DeepSkyCatalogue>(parseDeepSkyCatalogue(text.str(), ORVANE_DEEP_SKY_ASSET));
  }
  static void TearDownTestSuite() { catalogue_.reset(); }
  static std::shared_ptr<const DeepSkyCatalogue> catalogue_;
};

std::shared_ptr<const DeepSkyCatalogue> PackagedCatalogueSearch::catalogue_;

TEST_F(PackagedCatalogueSearch, MessierAndPaddedDesignationsFindAndromeda) {
  // Spacing, case and zero padding must not matter. Other objects may match as well, so the test
  // asks for NGC0224 somewhere in the list at level 0 or 1, not for first place.
  for (std::string_view query : {"m 31", "M31", "m31", "ngc 0224", "NGC224"}) {
    const auto results = searchDeepSkyCatalogue(catalogue_, query, {});
    const auto found = std::find_if(results.begin(), results.end(),
                                    [](const DeepSkySearchResult& r) { return r.object->id == "NGC0224"; });
    ASSERT_NE(found, results.end()) << query;
    EXPECT_LE(found->matchLevel, 1) << query;
  }
  // The id as stored, apart from case, is an exact match and must lead the list.
  const auto exact = searchDeepSkyCatalogue(catalogue_, "ngc0224", {});
  ASSERT_FALSE(exact.empty());
  EXPECT_EQ(exact.front().object->id, "NGC0224");
  EXPECT_EQ(exact.front().matchLevel, 0);
}

TEST_F(PackagedCatalogueSearch, BlankQueryGivesTheBrightestOfTheWholeCatalogue) {
  const auto results = searchDeepSkyCatalogue(catalogue_, "", {});
  ASSERT_EQ(results.size(), kDeepSkySearchLimit);
  // Starts far below any magnitude in the sky, so the first result passes. From then on each
  // result must be at least as faint as the one before.
  double faintestListed = -100;
  for (const DeepSkySearchResult& result : results) {
    const double magnitude = result.object->magnitude.value_or(99);
    EXPECT_GE(magnitude, faintestListed) << result.object->id;
    faintestListed = magnitude;
  }
  std::size_t brighter = 0;
  // Counts the objects brighter than the last one listed. Each of them belongs in the list, so
  // more than the limit would mean that a bright object was left out.
  for (const common::DeepSkyObject& o : catalogue_->objects) brighter += o.magnitude.value_or(99) < faintestListed;
  EXPECT_LE(brighter, kDeepSkySearchLimit);
}

}  // namespace
}  // namespace orvane::planning
