/*
 * Checks how asteroid elements get from JSON text to orbits, class names and display strings.
 * Hand-written JSON pins the keys, the default source and license lines and the refusal of bad
 * input, and the generated asset then goes through the same parser as a whole. Records built
 * directly in the tests cover the orbit, the class table and the label, search and coordinate
 * texts, so those cases do not depend on parsing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "weather/bodies/core/small_body_elements.h"
#include "weather/bodies/core/small_body_labels.h"

namespace orvane::weather {
namespace {

// Has no top-level source or license, so the test that reads it sees the defaults. The 0.46 under
// G comes back as the slope and the 16.84 under d as the diameter.
const char* kOneObject = R"({"objects":[{"id":"433","name":"Eros","prov":"A898 PA","cls":"AMO","ep":2461000.5,
  "a":1.458,"e":0.2228,"i":10.83,"om":304.27,"w":178.93,"ma":310.55,"H":10.38,"G":0.46,"d":16.84}]})";

// A path that cannot be opened gives an empty string, not an error, so a wrong asset path shows up
// only later, when the text is parsed.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SmallBodyCatalogueFromJson, ReadsTheKeysAndTheDefaultLines) {
  const SmallBodyCatalogue catalogue = smallBodyCatalogueFromJson(kOneObject, "test");
  ASSERT_EQ(catalogue.objects.size(), 1u);
  const SmallBodyElements& eros = catalogue.objects[0];
  EXPECT_EQ(eros.id, "433");
  EXPECT_EQ(eros.name, "Eros");
  EXPECT_EQ(eros.provisionalDesignation, "A898 PA");
  EXPECT_EQ(eros.classCode, "AMO");
  EXPECT_DOUBLE_EQ(eros.semiMajorAxis, 1.458);
  EXPECT_EQ(eros.slope, 0.46);
  EXPECT_EQ(eros.diameter, 16.84);
  EXPECT_EQ(catalogue.source, "JPL SBDB");
  EXPECT_EQ(catalogue.license, "Public domain (NASA/JPL)");

  // This object has an id and the numeric elements but no name, class or slope. A missing class
  // turns into an empty string, while a missing name or slope stays an unset optional.
  const SmallBodyCatalogue named =
      smallBodyCatalogueFromJson(R"({"source":"S","license":"L","objects":[{"id":"5","ep":1,"a":2,"e":0.1,
        "i":1,"om":2,"w":3,"ma":4,"H":7}]})", "test");
  EXPECT_EQ(named.source, "S");
  EXPECT_EQ(named.license, "L");
  EXPECT_EQ(named.objects[0].classCode, "");
  EXPECT_FALSE(named.objects[0].slope);
  EXPECT_FALSE(named.objects[0].name);
}

TEST(SmallBodyCatalogueFromJson, BadTextFailsTheWholeLoadNamingTheSource) {
  // All the numeric keys with good values, so a case that embeds them can fail only for its id or
  // for what stands beside the object.
  const std::string ok = R"("ep":1,"a":2,"e":0.1,"i":1,"om":2,"w":3,"ma":4,"H":7)";
  // From the outside in: no JSON, a top-level array, objects of the wrong type, no objects, then a
  // numeric id, no id, ep as a string, ma left out, and a good object followed by a bare 3. The
  // last shows that one bad entry rejects its good neighbour too.
  const std::vector<std::string> cases = {
      "not json",
      "[]",
      R"({"objects":{}})",
      R"({"other":[]})",
      R"({"objects":[{"id":5,)" + ok + "}]}",
      R"({"objects":[{)" + ok + "}]}",
      R"({"objects":[{"id":"5","ep":"1","a":2,"e":0.1,"i":1,"om":2,"w":3,"ma":4,"H":7}]})",
      R"({"objects":[{"id":"5","ep":1,"a":2,"e":0.1,"i":1,"om":2,"w":3,"H":7}]})",
      R"({"objects":[{"id":"5",)" + ok + "}, 3]}",
  };
  for (const std::string& text : cases) {
    try {
      // Has to throw: the failure below is reached only on a normal return, and an exception of
      // another type is not caught here, so it fails the test as well.
      smallBodyCatalogueFromJson(text, "asteroids.json");
      ADD_FAILURE() << text;
    } catch (const SmallBodyCatalogueError& error) {
      EXPECT_NE(std::string(error.what()).find("asteroids.json"), std::string::npos) << error.what();
    }
  }
}

TEST(SmallBodyOrbit, PerihelionBeforeTheEpochAndTheDefaultSlope) {
  SmallBodyElements body{.id = "9", .epoch = 2460000.5, .semiMajorAxis = 4.0, .eccentricity = 0.25,
                         .inclination = 3, .node = 40, .argumentOfPerihelion = 50, .meanAnomaly = 90,
                         .absoluteMagnitude = 8};
  const MinorBodyOrbit& orbit = body.orbit();
  // n = k / 4^1.5 = k / 8; 90° is π/2 of it.
  EXPECT_NEAR(orbit.orbit.perihelionTime, 2460000.5 - (3.141592653589793 / 2) / (0.01720209895 / 8.0), 1e-9);
  // a(1 − e) = 4 × (1 − 0.25) = 3.
  EXPECT_DOUBLE_EQ(orbit.orbit.perihelionDistance, 3.0);
  EXPECT_DOUBLE_EQ(orbit.orbit.eccentricity, 0.25);
  EXPECT_DOUBLE_EQ(orbit.orbit.argumentOfPerihelion, 50);
  EXPECT_DOUBLE_EQ(orbit.orbit.ascendingNode, 40);
  EXPECT_DOUBLE_EQ(orbit.orbit.inclination, 3);
  // The body sets no slope, so the orbit takes 0.15, and with no name or designation the label is
  // the bare number.
  EXPECT_DOUBLE_EQ(orbit.slope, 0.15);
  EXPECT_EQ(orbit.label, "(9)");
  EXPECT_EQ(&body.orbit(), &orbit);  // kept
}

// The generated asset: every object loads, the selection holds the bodies
// the list is known by, and the count is what tools/small_bodies writes.
TEST(SmallBodyAsset, LoadsWithTheTellingRows) {
  const SmallBodyCatalogue catalogue = smallBodyCatalogueFromJson(readFile(ORVANE_SMALL_BODY_ASSET), "asset");
  // A regenerated asset with another count needs this number and the "738 asteroids" of the
  // catalogue view test changed together.
  EXPECT_EQ(catalogue.objects.size(), 738u);
  EXPECT_EQ(catalogue.source, "JPL SBDB");
  EXPECT_EQ(catalogue.license, "Public domain (NASA/JPL)");
  // Returns a pointer into the catalogue, good as long as that lives, or null for an unknown id;
  // that is why the row loop asserts before it dereferences.
  auto find = [&](const std::string& id) -> const SmallBodyElements* {
    for (const auto& body : catalogue.objects) {
      if (body.id == id) return &body;
    }
    return nullptr;
  };
  struct Row {
    const char* id;
    const char* name;
    const char* cls;
    double h;
  };
  const Row rows[] = {{"1", "Ceres", "MBA", 3.35},     {"4", "Vesta", "MBA", 3.25},
                      {"433", "Eros", "AMO", 10.38},   {"99942", "Apophis", "ATE", 19.09},
                      {"101955", "Bennu", "APO", 20.21}, {"134340", "Pluto", "TNO", -0.44},
                      {"136199", "Eris", "TNO", -1.21}, {"2", "Pallas", "MBA", 4.11}};
  for (const Row& row : rows) {
    const SmallBodyElements* body = find(row.id);
    ASSERT_NE(body, nullptr) << row.id;
    EXPECT_EQ(body->name, row.name);
    EXPECT_EQ(body->classCode, row.cls);
    EXPECT_DOUBLE_EQ(body->absoluteMagnitude, row.h) << row.id;
  }
  EXPECT_DOUBLE_EQ(find("101955")->epoch, 2460310.5);  // Horizons 2024, not the 2011 lookup
  for (const auto& body : catalogue.objects) {
    EXPECT_FALSE(body.id.empty());
    // With an eccentricity below 1 this means a closed orbit. The mean motion k / a^1.5 has no
    // real value for a negative axis.
    EXPECT_GT(body.semiMajorAxis, 0);
    EXPECT_LT(body.eccentricity, 1);
  }
}

TEST(OrbitClassLabels, TheWholeTable) {
  const struct {
    const char* code;
    const char* key;
    const char* label;
  } rows[] = {{"MBA", "asteroid_class_mba", "Main belt"},      {"IMB", "asteroid_class_imb", "Inner main belt"},
              {"OMB", "asteroid_class_omb", "Outer main belt"}, {"MCA", "asteroid_class_mca", "Mars-crosser"},
              {"APO", "asteroid_class_apo", "Apollo (NEA)"},    {"ATE", "asteroid_class_ate", "Aten (NEA)"},
              {"AMO", "asteroid_class_amo", "Amor (NEA)"},      {"TJN", "asteroid_class_tjn", "Jupiter trojan"},
              {"CEN", "asteroid_class_cen", "Centaur"},         {"TNO", "asteroid_class_tno", "Trans-Neptunian"}};
  for (const auto& row : rows) {
    EXPECT_EQ(orbitClassEnglishLabel(row.code), row.label);
    EXPECT_EQ(orbitClassMessageKey(row.code), row.key);
  }
  // IEO has no row in the table: the label falls back to the code itself and the message key is
  // empty, yet the class counts as near below.
  EXPECT_EQ(orbitClassEnglishLabel("IEO"), "IEO");
  EXPECT_EQ(orbitClassMessageKey("IEO"), "");
  for (const char* code : {"APO", "ATE", "AMO", "IEO"}) EXPECT_TRUE(isNearVivizClass(code)) << code;
  for (const char* code : {"MBA", "IMB", "OMB", "MCA", "TJN", "CEN", "TNO", ""}) EXPECT_FALSE(isNearVivizClass(code));
}

TEST(SmallBodyLabels, ShortLabelSearchTextAndPeriod) {
  SmallBodyElements body{.id = "5480", .provisionalDesignation = "1989 YK8", .classCode = "MBA", .semiMajorAxis = 1};
  EXPECT_EQ(smallBodyShortLabel(body), "(5480) 1989 YK8");
  // The double space marks where the absent name would stand: number, name, designation, class
  // code and class label are joined in that order, in lower case.
  EXPECT_EQ(smallBodySearchText(body), "5480  1989 yk8 mba main belt");
  // The period in years is a^1.5, which is 1 at a = 1.
  EXPECT_DOUBLE_EQ(orbitalPeriodYears(body), 1.0);
  // A name takes the place of the designation, and its trailing space is trimmed.
  body.name = "Eros ";
  EXPECT_EQ(smallBodyShortLabel(body), "(5480) Eros");
  EXPECT_EQ(smallBodyShortLabel(SmallBodyElements{.id = "9999"}), "(9999)");
}

TEST(CoordinateTexts, RightAscensionAndDeclination) {
  EXPECT_EQ(formatRightAscensionHms(0), "00h 00m 00s");
  // 76.5° / 15 = 5.1 h, which is 5 h 6 min; the added 0.0625° is a quarter of a minute, 15 s.
  EXPECT_EQ(formatRightAscensionHms(76.5 + 0.25 / 60 * 15), "05h 06m 15s");
  // 359.999° is 23 h 59 min 59.76 s. Seconds are cut, not rounded, so the text cannot reach 60 s
  // or 24 h here.
  EXPECT_EQ(formatRightAscensionHms(359.999), "23h 59m 59s");
  EXPECT_EQ(formatDeclinationDms(12.0 + 3.0 / 60 + 4.5 / 3600), "+12° 03′ 04″");
  // The sign has to be kept apart from the degrees, since a whole part of 0 cannot carry the
  // minus.
  EXPECT_EQ(formatDeclinationDms(-0.5), "-00° 30′ 00″");
  EXPECT_EQ(formatDeclinationDms(0), "+00° 00′ 00″");
  EXPECT_EQ(formatDeclinationDms(std::nan("")), "+00° 00′ 00″");
}

}  // namespace
}  // namespace orvane::weather
