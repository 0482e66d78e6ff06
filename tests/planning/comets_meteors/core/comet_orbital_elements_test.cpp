/*
 * Checks how a table of comet elements, given as a list of column names and rows of values,
 * becomes a map from normalized keys to orbits. The first tests cover the helpers that make such
 * keys from a full name. The rest feed small tables built by table() to the parser and check the
 * keys, the defaults, the skipped rows and the two ways a whole answer can be unusable.
 */
#include "planning/comets_meteors/core/comet_orbital_elements.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::planning {
namespace {

constexpr std::string_view kSource = "small-body database";

// The slash stays, because it separates the prefix from the rest of the designation.
TEST(NormalizeCometKey, DropsBlanksAndHyphensAndUppercases) {
  EXPECT_EQ(normalizeCometKey("C/2023 A3"), "C/2023A3");
  EXPECT_EQ(normalizeCometKey("12P"), "12P");
  EXPECT_EQ(normalizeCometKey("p/2010 h-2"), "P/2010H2");
  EXPECT_EQ(normalizeCometKey(""), "");
}

// If the text before the first slash starts with a digit, that text alone is the designation.
// Otherwise it runs up to the opening bracket, or to the end when there is none. The slash inside
// the brackets of "1I" therefore plays no part.
TEST(CometDesignationFromFullName, TakesTheDesignationAtTheStart) {
  const std::pair<std::string, std::string> cases[] = {
      {"C/2023 A3 (Tsuchinshan-ATLAS)", "C/2023 A3"},
      {"12P/Pons-Brooks", "12P"},
      {"P/2010 H2 (Vales)", "P/2010 H2"},  // the text before "/" does not start with a digit
      {"  C/2020 F3 (NEOWISE)", "C/2020 F3"},
      {"1I/'Oumuamua (A/2017 U1)", "1I"},
      {"C/1995 O1", "C/1995 O1"},
  };
  for (const auto& [name, designation] : cases) EXPECT_EQ(cometDesignationFromFullName(name), designation) << name;
}

// Both arguments are pasted in as raw JSON, so a test can also pass rows of the wrong shape.
std::string table(std::string_view fields, std::string_view data) {
  return "{\"signature\":{\"version\":\"1.0\"},\"fields\":" + std::string(fields) + ",\"data\":" + std::string(data) +
         "}";
}

// Here e comes before q, and i before om and w, unlike the order of the orbit's fields. Values
// must be matched by column name.
constexpr std::string_view kAllFields =
    R"j(["full_name","pdes","prefix","name","tp","e","q","i","om","w","M1","K1"])j";

TEST(ParseCometElementsTable, ReadsEveryColumnOfARow) {
  const auto elements = parseJplCometElements(
      table(kAllFields,
            R"j([["C/2023 A3 (Tsuchinshan-ATLAS)","2023 A3","C","Tsuchinshan-ATLAS","2460581.2137","1.000116",)j"
            R"j("0.391429","139.1109","21.5597","308.4944","5.4","8.25"]])j"),
      kSource);
  ASSERT_EQ(elements.count("C/2023A3"), 1u);
  const CometOrbitalElements& c = elements.at("C/2023A3");
  EXPECT_EQ(c.fullName, "C/2023 A3 (Tsuchinshan-ATLAS)");
  EXPECT_DOUBLE_EQ(c.orbit.perihelionTime, 2460581.2137);
  EXPECT_DOUBLE_EQ(c.orbit.eccentricity, 1.000116);
  EXPECT_DOUBLE_EQ(c.orbit.perihelionDistance, 0.391429);
  EXPECT_DOUBLE_EQ(c.orbit.inclination, 139.1109);
  EXPECT_DOUBLE_EQ(c.orbit.ascendingNode, 21.5597);
  EXPECT_DOUBLE_EQ(c.orbit.argumentOfPerihelion, 308.4944);
  EXPECT_DOUBLE_EQ(c.m1, 5.4);
  EXPECT_DOUBLE_EQ(c.k1, 8.25);
  // Keys: the full name's designation, "pdes", then prefix + "/" + pdes.
  EXPECT_EQ(elements.size(), 2u);
  // "C" + "/" + "2023 A3" normalizes to the same key as the full name, so three sources give two
  // keys.
  EXPECT_EQ(elements.count("2023A3"), 1u);
}

TEST(ParseCometElementsTable, StoresANumberedCometUnderItsThreeKeys) {
  const auto elements = parseJplCometElements(
      table(kAllFields,
            R"j([["   12P/Pons-Brooks","12P","P",null,2460421.62,0.9546,0.7808,74.19,255.86,198.99,null,"n/a"]])j"),
      kSource);
  // Leading blanks of the full name are removed before the key is made and the name is stored.
  ASSERT_EQ(elements.size(), 2u);  // "12P" from the name and from pdes, "P/12P"
  EXPECT_EQ(elements.at("12P").fullName, "12P/Pons-Brooks");
  EXPECT_EQ(elements.count("P/12P"), 1u);
  EXPECT_DOUBLE_EQ(elements.at("12P").m1, 8.0);   // null
  EXPECT_DOUBLE_EQ(elements.at("12P").k1, 10.0);  // not a number
}

TEST(ParseCometElementsTable, DefaultsM1AndK1WithoutTheirColumns) {
  const auto elements = parseJplCometElements(
      table(R"j(["full_name","tp","e","q","i","om","w"])j", R"j([["2P/Encke",2460240.08,0.847,0.339,11.35,334.19,186.54]])j"),
      kSource);
  // Without the "pdes" and "prefix" columns the full name is the only source of a key.
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_DOUBLE_EQ(elements.at("2P").m1, 8.0);
  EXPECT_DOUBLE_EQ(elements.at("2P").k1, 10.0);
}

TEST(ParseCometElementsTable, FirstRowKeepsAKey) {
  const auto elements = parseJplCometElements(
      table(kAllFields, R"j([["C/2023 A3 (Tsuchinshan-ATLAS)","2023 A3","C",null,1,1,1,1,1,1,5,8],)j"
                        R"j(["C/2023 A3 (duplicate)","2023 A3","C",null,2,2,2,2,2,2,6,9]])j"),
      kSource);
  EXPECT_EQ(elements.at("C/2023A3").fullName, "C/2023 A3 (Tsuchinshan-ATLAS)");
  // The second row would set 2.0. It shares both keys with the first row, and neither may be
  // overwritten.
  EXPECT_DOUBLE_EQ(elements.at("2023A3").orbit.perihelionTime, 1.0);
}

// Only the first comet stays, since blanks around a number are allowed. A row is dropped whole
// when a required value is missing, unreadable or not finite, or when the row ends too early, as
// A3 does after e. An empty full name also drops it, even though "pdes" could give a key.
TEST(ParseCometElementsTable, SkipsRowsThatLackARequiredValue) {
  const auto elements = parseJplCometElements(
      table(kAllFields, R"j([
        "not a row",
        ["C/2001 A1 (text tp)","","","","2451900.5 ",0.99,1,1,1,1,1,1],
        ["C/2001 A2 (bad tp)","","","","soon",0.99,1,1,1,1,1,1],
        ["C/2001 A3 (short row)","","","",2451900.5,0.99],
        ["","2001A4","C","",2451900.5,0.99,1,1,1,1,1,1],
        ["C/2001 A5 (nan)","","","","nan",0.99,1,1,1,1,1,1],
        ["C/2001 A6 (no e)","","","",2451900.5,null,1,1,1,1,1,1]
      ])j"),
      kSource);
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_DOUBLE_EQ(elements.at("C/2001A1").orbit.perihelionTime, 2451900.5);
}

// Each text is valid JSON, so the result is an empty map and not an error. One missing orbit
// column, here w, makes the whole table unusable.
TEST(ParseCometElementsTable, AnAnswerOfAnotherFormGivesNothing) {
  const std::string withoutW = table(R"j(["full_name","tp","e","q","i","om"])j", R"j([["2P/Encke",1,0.8,0.3,11,334]])j");
  for (const std::string& text : {withoutW, std::string("[]"), std::string("{\"fields\":[],\"data\":{}}"),
                                  std::string("{\"data\":[]}"), std::string("42")}) {
    EXPECT_TRUE(parseJplCometElements(text, kSource).empty()) << text;
  }
}

TEST(ParseCometElementsTable, TextThatIsNoJsonNamesItsSource) {
  try {
    parseJplCometElements("<html>busy</html>", kSource);
    FAIL() << "no error";
  } catch (const CometDataError& error) {
    EXPECT_NE(std::string(error.what()).find("small-body database: the comet elements are not JSON"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace orvane::planning
