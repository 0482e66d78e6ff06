/*
 * Checks how JSON text becomes a DeepSkyCatalogue, first with small inline documents and then with
 * the shipped asset. The inline tests cover defaults, dropped types, the two objects the parser
 * appends itself, and the errors thrown for damaged input. Because those two objects follow the
 * document's own records, an expected size is the number of kept records plus two, less one if the
 * document already supplies an added object. The asset tests share one catalogue, parsed before
 * the first of them runs and freed after the last.
 */
#include "planning/deep_sky/core/deep_sky_catalogue_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "planning/deep_sky/core/deep_sky_names.h"

namespace orvane::planning {
namespace {

// Scans the list and returns a pointer into catalogue.objects, or null when no id is equal. The
// pointer holds only while the catalogue lives and its list is unchanged.
const common::DeepSkyObject* findId(const DeepSkyCatalogue& catalogue, std::string_view id) {
  const auto found = std::find_if(catalogue.objects.begin(), catalogue.objects.end(),
                                  [&](const common::DeepSkyObject& object) { return object.id == id; });
  return found == catalogue.objects.end() ? nullptr : &*found;
}

TEST(DeepSkyCatalogueReader, ReadsRecordsWithDefaultsAndDropsUnknownTypes) {
  // Of the three records the double star \"**\" is dropped, so IC0002 moves up to index 1. The
  // unknown keys \"extra\" and \"other\" must not cause an error.
  const DeepSkyCatalogue catalogue = parseDeepSkyCatalogue(R"({"objects": [
      {"id": "NGC1976", "type": "Cl+N", "ra": 83.8, "dec": -5, "const": "Ori", "names": ["M42", "Orion Nebula"],
       "mag": 4, "maj": 90.5, "min": 60, "pa": 12, "hubble": null, "extra": true},
      {"id": "NGC0001", "type": "**", "ra": 1, "dec": 2},
      {"id": "IC0002", "type": "G", "ra": 2.75, "dec": -12.8, "const": null, "names": null, "hubble": "Sb"}],
      "other": 1})",
                                                           "fixture.json");
  EXPECT_EQ(catalogue.source, "OpenNGC");
  EXPECT_EQ(catalogue.license, "CC-BY-SA-4.0");
  // The two records kept, then the two added objects.
  ASSERT_EQ(catalogue.objects.size(), 4u);
  const common::DeepSkyObject& orion = catalogue.objects[0];
  EXPECT_EQ(orion.id, "NGC1976");
  EXPECT_EQ(orion.type, "Cl+N");
  EXPECT_DOUBLE_EQ(orion.raDeg, 83.8);
  EXPECT_DOUBLE_EQ(orion.decDeg, -5.0);
  EXPECT_EQ(orion.constellation, "Ori");
  EXPECT_EQ(orion.aliases, (std::vector<std::string>{"M42", "Orion Nebula"}));
  EXPECT_EQ(orion.magnitude, 4.0);  // an integer reads as a double
  EXPECT_EQ(orion.majorAxis, 90.5);
  EXPECT_EQ(orion.minorAxis, 60.0);
  EXPECT_EQ(orion.positionAngle, 12.0);
  // A JSON null reads like a missing key, so the optional stays empty.
  EXPECT_FALSE(orion.hubbleType.has_value());
  const common::DeepSkyObject& galaxy = catalogue.objects[1];
  EXPECT_EQ(galaxy.id, "IC0002");
  // Constellation and names are not optionals: null gives an empty text and an empty list.
  EXPECT_EQ(galaxy.constellation, "");
  EXPECT_TRUE(galaxy.aliases.empty());
  EXPECT_FALSE(galaxy.magnitude.has_value());
  EXPECT_FALSE(galaxy.majorAxis.has_value());
  EXPECT_EQ(galaxy.hubbleType, "Sb");
  EXPECT_EQ(catalogue.objects[2].id, "SH2-276");
  EXPECT_EQ(catalogue.objects[3].id, "Rho Ophiuchi");
}

TEST(DeepSkyCatalogueReader, AddedObjectsCarryTheirFieldsAndYieldToTheDataSetsOwn) {
  // With an empty list the result holds just the two added objects, so they can be checked by
  // index. Texts given for source and license replace the defaults.
  const DeepSkyCatalogue added = parseDeepSkyCatalogue(R"({"objects": [], "source": "Mine", "license": "CC0"})", "a");
  EXPECT_EQ(added.source, "Mine");
  EXPECT_EQ(added.license, "CC0");
  ASSERT_EQ(added.objects.size(), 2u);
  const common::DeepSkyObject& loop = added.objects[0];
  EXPECT_EQ(loop.type, "HII");
  EXPECT_DOUBLE_EQ(loop.raDeg, 81.875);
  // This is -3° 58′ in degrees (3 + 58/60). EXPECT_DOUBLE_EQ allows a few units in the last place,
  // so the literal needs the same ten decimals as the parser's value.
  EXPECT_DOUBLE_EQ(loop.decDeg, -3.9666666667);
  EXPECT_EQ(loop.constellation, "Ori");
  EXPECT_EQ(loop.aliases, (std::vector<std::string>{"SH2-276", "Barnard's Loop", "Barnard Loop"}));
  EXPECT_FALSE(loop.magnitude.has_value());
  // The axes are in arcminutes, so 1200 is 20 degrees.
  EXPECT_EQ(loop.majorAxis, 1200.0);
  EXPECT_FALSE(loop.minorAxis.has_value());
  const common::DeepSkyObject& rho = added.objects[1];
  EXPECT_EQ(rho.type, "Neb");
  EXPECT_DOUBLE_EQ(rho.raDeg, 246.496);
  EXPECT_DOUBLE_EQ(rho.decDeg, -25.1472);
  EXPECT_EQ(rho.constellation, "Oph");
  EXPECT_EQ(rho.aliases.size(), 7u);
  // The second alias checks both the order of the list and that non-ASCII text comes through
  // unchanged.
  EXPECT_EQ(rho.aliases[1], "调色盘");
  EXPECT_EQ(rho.magnitude, 4.6);
  EXPECT_FALSE(rho.majorAxis.has_value());

  // The document brings its own SH2-276, so the added one is left out: one record plus Rho
  // Ophiuchi makes two. The type tells which one stayed, EmN from the document or HII from the
  // added object. Null for source and license gives the defaults, as a missing key does.
  const DeepSkyCatalogue own = parseDeepSkyCatalogue(
      R"({"objects": [{"id": "SH2-276", "type": "EmN", "ra": 80, "dec": -4}], "source": null, "license": null})", "b");
  EXPECT_EQ(own.source, "OpenNGC");
  EXPECT_EQ(own.license, "CC-BY-SA-4.0");
  ASSERT_EQ(own.objects.size(), 2u);
  EXPECT_EQ(own.objects[0].type, "EmN");
  EXPECT_EQ(own.objects[1].id, "Rho Ophiuchi");
}

TEST(DeepSkyCatalogueReader, KeepsExactlyTheSixteenTypeCodes) {
  // The codes come from the table itself, so a code added there is covered here at once. A kept
  // record makes three objects with the two added ones.
  for (std::string_view code : kDeepSkyTypeCodes) {
    const std::string text = R"({"objects": [{"id": "X", "type": ")" + std::string(code) + R"(", "ra": 1, "dec": 1}]})";
    EXPECT_EQ(parseDeepSkyCatalogue(text, "t").objects.size(), 3u) << code;
  }
  // A dropped record leaves the two added objects. The lower-case \"g\" shows that codes are
  // compared with case.
  for (std::string_view code : {"*", "**", "Dup", "NonEx", "Other", "g", ""}) {
    const std::string text = R"({"objects": [{"id": "X", "type": ")" + std::string(code) + R"(", "ra": 1, "dec": 1}]})";
    EXPECT_EQ(parseDeepSkyCatalogue(text, "t").objects.size(), 2u) << code;
  }
}

TEST(DeepSkyCatalogueReader, BadDocumentsFailNamingTheSourceAndTheFault) {
  // Each text has one fault that the parser must report. The faults are searched for as parts of
  // the message, so an entry may leave out the object's index.
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"", "not JSON"},
      {"{\"objects\": [", "not JSON"},
      // A text cut off or holding a number beyond a double is no JSON, whatever
      // its records hold.
      {R"({"objects": [1)", "not JSON"},
      {R"({"objects": [{"id": "A", "type": "G", "ra": 1e999, "dec": 1}]})", "not JSON"},
      {"[]", "the document is not an object"},
      {"{}", "\"objects\" is not a list"},
      {R"({"objects": {}})", "\"objects\" is not a list"},
      {R"({"objects": [1]})", "object 0 is not an object"},
      {R"({"objects": [{"type": "G", "ra": 1, "dec": 1}]})", "object 0 \"id\" is not text"},
      {R"({"objects": [{"id": 7, "type": "G", "ra": 1, "dec": 1}]})", "object 0 \"id\" is not text"},
      {R"({"objects": [{"id": "A", "ra": 1, "dec": 1}]})", "object 0 \"type\" is not text"},
      {R"({"objects": [{"id": "A", "type": "G", "ra": "1", "dec": 1}]})", "object 0 \"ra\" is not a number"},
      {R"({"objects": [{"id": "A", "type": "G", "ra": 1}]})", "object 0 \"dec\" is not a number"},
      {R"({"objects": [{"id": "A", "type": "G", "ra": 1, "dec": 1, "const": 3}]})", "\"const\" is not text"},
      {R"({"objects": [{"id": "A", "type": "G", "ra": 1, "dec": 1, "names": "M1"}]})", "\"names\" is not a list"},
      {R"({"objects": [{"id": "A", "type": "G", "ra": 1, "dec": 1, "names": ["M1", 2]}]})", "a name that is not text"},
      {R"({"objects": [{"id": "A", "type": "G", "ra": 1, "dec": 1, "mag": "5"}]})", "\"mag\" is not a number"},
      {R"({"objects": [{"id": "A", "type": "G", "ra": 1, "dec": 1, "maj": true}]})", "\"maj\" is not a number"},
      {R"({"objects": [{"id": "A", "type": "G", "ra": 1, "dec": 1, "min": []}]})", "\"min\" is not a number"},
      {R"({"objects": [{"id": "A", "type": "G", "ra": 1, "dec": 1, "pa": {}}]})", "\"pa\" is not a number"},
      {R"({"objects": [{"id": "A", "type": "G", "ra": 1, "dec": 1, "hubble": 1}]})", "\"hubble\" is not text"},
      // A damaged record fails the load even when its type would drop it.
      {R"({"objects": [{"id": "A", "type": "**", "ra": null, "dec": 1}]})", "object 0 \"ra\" is not a number"},
      {R"({"objects": [{"id": "A", "type": "G", "ra": 1, "dec": 1}, {"id": "B"}]})", "object 1 \"type\" is not text"},
      {R"({"objects": [], "source": 1})", "\"source\" is not text"},
      {R"({"objects": [], "license": ["x"]})", "\"license\" is not text"},
  };
  // Reaching the line after the call means that nothing was thrown. An exception of another type
  // is not caught here and fails the test, so the parser must turn JSON library errors into its
  // own type.
  for (const auto& c : cases) {
    try {
      parseDeepSkyCatalogue(c.text, "deep.json");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const DeepSkyCatalogueError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("deep-sky catalogue deep.json: "), std::string::npos) << message;
      EXPECT_NE(message.find(c.fault), std::string::npos) << c.text << " -> " << message;
    }
  }
}

// The shipped asset, generated from OpenNGC by tools/deep_sky/generate.py.
class PackagedDeepSkyCatalogue : public ::testing::Test {
 protected:
  // Runs once for the whole suite, because parsing the large asset before each test would be slow.
  // The catalogue is owned through a raw pointer that TearDownTestSuite deletes. The path also
  // serves as the source name in parse errors.
  static void SetUpTestSuite() {
    std::ifstream file(ORVANE_DEEP_SKY_ASSET, std::ios::binary);
    ASSERT_TRUE(file) << ORVANE_DEEP_SKY_ASSET;
    std::stringstream text;
    text << file.rdbuf();
    catalogue_ = new DeepSkyCatalogue(parseDeepSkyCatalogue(text.str(), ORVANE_DEEP_SKY_ASSET));
  }
  static void TearDownTestSuite() {
    delete catalogue_;
    catalogue_ = nullptr;
  }
  // Returns a reference, which cannot stand for a missing object, so an unknown id throws and
  // fails the test with that id in the message. Use findId where absence is the expected result.
  static const common::DeepSkyObject& object(std::string_view id) {
    const common::DeepSkyObject* found = findId(*catalogue_, id);
    if (found == nullptr) throw std::runtime_error("no object " + std::string(id));
    return *found;
  }
  static DeepSkyCatalogue* catalogue_;
};

DeepSkyCatalogue* PackagedDeepSkyCatalogue::catalogue_ = nullptr;

TEST_F(PackagedDeepSkyCatalogue, HoldsTheDataSetsObjectsOfKnownTypesAndTheAddedOnes) {
  EXPECT_EQ(catalogue_->source, "OpenNGC");
  EXPECT_EQ(catalogue_->license, "CC-BY-SA-4.0");
  // 14,026 positioned rows of NGC.csv and addendum.csv, 12,162 of them of the
  // sixteen codes, and the two added objects at the end.
  EXPECT_EQ(catalogue_->objects.size(), 12164u);
  // The added objects come last and in a fixed order, behind thousands of the data set's own.
  EXPECT_EQ(catalogue_->objects[catalogue_->objects.size() - 2].id, "SH2-276");
  EXPECT_EQ(catalogue_->objects.back().id, "Rho Ophiuchi");
  // Right ascension excludes 360, which is the same direction as 0, while both poles are valid
  // declinations. A NaN fails too, since its comparisons are false. ASSERT stops at the first bad
  // entry, so one systematic error does not print thousands of failures.
  for (const common::DeepSkyObject& entry : catalogue_->objects) {
    ASSERT_TRUE(entry.raDeg >= 0 && entry.raDeg < 360) << entry.id;
    ASSERT_TRUE(entry.decDeg >= -90 && entry.decDeg <= 90) << entry.id;
  }
}

TEST_F(PackagedDeepSkyCatalogue, TellingRowsReadAsTheDataSetHasThem) {
  // The titles show the rule for the leading designation: a Messier number if the object has one
  // (Mel022 gives M45), otherwise the id. An object without a common name, such as NGC2024, shows
  // its designation alone.
  const struct {
    const char* id;
    const char* type;
    double ra;
    double dec;
    const char* constellation;
    const char* title;
  } rows[] = {
      {"NGC0224", "G", 10.684792, 41.269056, "And", "M31 - Andromeda Galaxy"},
      {"NGC1976", "Cl+N", 83.818667, -5.389667, "Ori", "M42 - Great Orion Nebula"},
      {"IC0434", "HII", 85.253667, -2.453778, "Ori", "IC0434 - Orion B"},
      {"Mel022", "OCl", 56.869167, 24.105278, "Tau", "M45 - Pleiades"},
      {"B033", "DrkN", 85.245833, -2.458333, "Ori", "B033 - Horsehead Nebula"},
      {"C041", "OCl", 66.725, 15.866667, "Tau", "C041 - Hyades"},
      {"HCG092", "GGroup", 338.995833, 33.958333, "Peg", "HCG092 - Stephan's Quintet"},
      {"ESO056-115", "G", 80.89375, -69.756111, "Dor", "ESO056-115 - Large Magellanic Cloud"},
      {"NGC2024", "Neb", 85.427375, -1.856278, "Ori", "NGC2024"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    const common::DeepSkyObject& entry = object(row.id);
    EXPECT_EQ(entry.type, row.type);
    // The expected positions are written with at most six decimals, so they are compared within a
    // millionth of a degree, about 0.0036 arcseconds.
    EXPECT_NEAR(entry.raDeg, row.ra, 1e-6);
    EXPECT_NEAR(entry.decDeg, row.dec, 1e-6);
    EXPECT_EQ(entry.constellation, row.constellation);
    EXPECT_EQ(deepSkyPlainTitle(entry), row.title);
  }
  const common::DeepSkyObject& andromeda = object("NGC0224");
  // The fields are optionals compared directly with a number: an empty one fails the check instead
  // of being read without a value.
  EXPECT_EQ(andromeda.magnitude, 3.44);
  EXPECT_EQ(andromeda.majorAxis, 177.83);
  EXPECT_EQ(andromeda.minorAxis, 69.66);
  EXPECT_EQ(andromeda.positionAngle, 35.0);
  EXPECT_EQ(andromeda.hubbleType, "Sb");
  // The key is built from the Messier number, not from the id NGC0224.
  EXPECT_EQ(deepSkyNameKey(andromeda), "nebula_m31");
  // A galaxy without a V magnitude takes its B magnitude.
  EXPECT_EQ(object("IC0002").magnitude, 15.46);
  // M40 is a double star and M102 a duplicate: neither is in the catalogue.
  EXPECT_EQ(findId(*catalogue_, "M040"), nullptr);
  // Looked up with findId, since object() would throw on the absence expected here.
  EXPECT_EQ(findId(*catalogue_, "M102"), nullptr);
}

}  // namespace
}  // namespace orvane::planning
