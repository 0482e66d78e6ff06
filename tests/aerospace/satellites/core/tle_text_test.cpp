/*
 * Reads element sets from text in three ways: parseTle takes one set with or without a name,
 * parseTleList a mixed list, and the three-line block readers insist on a name for each set.
 * Malformed content raises TleFormatError, whose message is compared word for word through
 * messageOf, while lines too short for their columns raise std::out_of_range. The last tests cover
 * the station table, which maps catalogue numbers to stations, and the shortening of station
 * names.
 */
#include "aerospace/satellites/core/tle_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "aerospace/satellites/core/custom_tle_validation.h"
#include "aerospace/satellites/core/satellite_entry.h"
#include "aerospace/satellites/core/space_station.h"

namespace orvane::aerospace {
namespace {

const std::string kLine1 = "1 25544U 98067A   24123.45678901  .00016717  00000-0  30180-3 0  9993";
const std::string kLine2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
const std::string kCssLine1 = "1 48274U 21035A   24123.50000000  .00020000  00000-0  23000-3 0  9991";
const std::string kCssLine2 = "2 48274  41.4700 300.1000 0005000  90.0000 270.0000 15.60000000170000";

// Catches TleFormatError alone, so a std::out_of_range from a short line escapes and fails the
// test instead of passing as a message. The text "no error" stands for a read that succeeded.
std::string messageOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const TleFormatError& error) {
    return error.what();
  }
  return "no error";
}

TEST(TleText, ThreeLinesWithCrLfTrailingSpacesAndBlankLines) {
  const TleRecord record =
      parseTle("ISS (ZARYA)  \r\n\r\n   \r\n" + kLine1 + "   \r\n\t\r\n" + kLine2 + " \u00A0\r\n");
  EXPECT_EQ(record.name, "ISS (ZARYA)");
  EXPECT_EQ(record.line1, kLine1);
  EXPECT_EQ(record.line2, kLine2);
  const TleElements& e = record.elements;
  EXPECT_DOUBLE_EQ(e.epoch, 24123.45678901);
  // The field 30180-3 has an implied leading decimal point and a power of ten: 0.30180 × 10^-3.
  EXPECT_DOUBLE_EQ(e.bstar, 0.30180e-3);
  EXPECT_DOUBLE_EQ(e.inclination, 51.6416);
  EXPECT_DOUBLE_EQ(e.rightAscensionOfAscendingNode, 247.4627);
  EXPECT_DOUBLE_EQ(e.eccentricity, 0.0006703);
  EXPECT_DOUBLE_EQ(e.argumentOfPerigee, 130.5360);
  EXPECT_DOUBLE_EQ(e.meanAnomaly, 325.0288);
  EXPECT_DOUBLE_EQ(e.meanMotion, 15.72125391);
  EXPECT_EQ(tleCatalogNumber(record), 25544);
}

TEST(TleText, NameLines) {
  EXPECT_EQ(parseTle(kLine1 + "\n" + kLine2).name, "<No Name>");
  EXPECT_EQ(parseTle("0 TIANHE\n" + kLine1 + "\n" + kLine2).name, "TIANHE");
  // The prefix is looked for before trimming. Here two spaces come first, so the zero stays and
  // only the outer spaces go.
  EXPECT_EQ(cleanTleName("  0 X "), "0 X");  // the zero counts only at the very start
}

TEST(TleText, LineCountsOtherThanTwoOrThree) {
  EXPECT_EQ(messageOf([] { parseTle(kLine1); }), "Expected 2 or 3 TLE lines, found 1");
  EXPECT_EQ(messageOf([] { parseTle("A\nB\n" + kLine1 + "\n" + kLine2); }), "Expected 2 or 3 TLE lines, found 4");
  EXPECT_EQ(messageOf([] { parseTle(" \n\n"); }), "Expected 2 or 3 TLE lines, found 0");
  // Reading elements directly has its own message, so the two entry points can be told apart.
  EXPECT_EQ(messageOf([] { readTleElements(kLine1); }), "Invalid TLE file (found 1 lines)");
}

// The implied-decimal and exponent fields, by their characters.
TEST(TleText, ImpliedDecimalAndExponentFields) {
  struct Case {
    std::string bstarField;
    double bstar;
  };
  // Each field is a sign, five digits after an implied "0.", then the exponent's sign and digit. A
  // blank counts as plus in both sign places: " 50000 3" is 0.50000 × 10^3 = 500.
  const Case cases[] = {
      {" 12345-4", 0.12345e-4}, {"-12345-4", -0.12345e-4}, {"+12345-4", 0.12345e-4},
      {" 00000+0", 0.0},        {" 50000 3", 500.0},        {"-11606-4", -0.11606e-4},
  };
  for (const Case& c : cases) {
    std::string line1 = kLine1;
    // Replacing eight characters by eight keeps the later columns in place. The checksum digit is
    // not recomputed, so these cases also need a parser that does not refuse a mismatch.
    line1.replace(53, 8, c.bstarField);
    EXPECT_DOUBLE_EQ(parseTle(line1 + "\n" + kLine2).elements.bstar, c.bstar) << c.bstarField;
  }
  std::string line2 = kLine2;
  // The eccentricity has no sign or exponent, just seven digits after an implied "0.".
  line2.replace(26, 7, "1859667");
  EXPECT_DOUBLE_EQ(parseTle(kLine1 + "\n" + line2).elements.eccentricity, 0.1859667);
}

TEST(TleText, BadFieldsAndShortLines) {
  std::string line2 = kLine2;
  line2.replace(8, 8, "  5x.641");
  // The valid start "5" must not be accepted as the number. The message quotes the field without
  // its leading spaces.
  EXPECT_EQ(messageOf([&] { parseTle(kLine1 + "\n" + line2); }), "Invalid number \"5x.641\"");
  std::string line1 = kLine1;
  line1.replace(53, 8, "        ");
  EXPECT_NE(messageOf([&] { parseTle(line1 + "\n" + kLine2); }), "no error");
  // A short line is a range error, not a format error.
  EXPECT_THROW(parseTle(kLine1.substr(0, 60) + "\n" + kLine2), std::out_of_range);
  EXPECT_THROW(parseTle(kLine1 + "\n" + kLine2.substr(0, 62)), std::out_of_range);
  TleRecord record = parseTle(kLine1 + "\n" + kLine2);
  record.line1 = "1 2A544U";
  EXPECT_EQ(messageOf([&] { tleCatalogNumber(record); }), "Invalid catalogue number \"2A544\"");
  record.line1 = "1 25";
  EXPECT_THROW(tleCatalogNumber(record), std::out_of_range);
}

// The epoch field is a two-digit year and a day of that year; anything else
// would put every instant centuries from the epoch.
TEST(TleText, TheEpochIsAYearAndADayOfIt) {
  struct Case {
    const char* field;  // 14 characters, columns 19-32
    const char* error;  // nullptr when read
  };
  // The day may run from 0 up to but not including 367, so 24366.99999999 is read and 24367 is
  // not. The last three rows are readable as numbers, but a sign, an exponent or a third year
  // digit breaks the two-digit year and three-digit day.
  const Case cases[] = {
      {"00001.00000000", nullptr},
      {"56366.99999999", nullptr},
      {"99001.50000000", nullptr},
      {"24000.50000000", nullptr},
      {"24366.99999999", nullptr},
      {"24367.00000000", "Invalid epoch \"24367.00000000\""},
      {"24999.99999999", "Invalid epoch \"24999.99999999\""},
      {"-0001.00000000", "Invalid epoch \"-0001.00000000\""},
      {"    1.0000e+09", "Invalid epoch \"1.0000e+09\""},
      {"100001.0000000", "Invalid epoch \"100001.0000000\""},
  };
  for (const Case& c : cases) {
    std::string line1 = kLine1;
    line1.replace(18, 14, c.field);
    if (c.error == nullptr) {
      EXPECT_EQ(messageOf([&] { parseTle(line1 + "\n" + kLine2); }), "no error") << c.field;
    } else {
      EXPECT_EQ(messageOf([&] { parseTle(line1 + "\n" + kLine2); }), c.error) << c.field;
    }
  }
}

TEST(TleText, ListOfNamedAndUnnamedSets) {
  // Where a set should begin, a line starting with "1 " opens an unnamed set and other text is
  // taken as a name, so both kinds can be mixed.
  const auto records = parseTleList("ISS\n" + kLine1 + "\n" + kLine2 + "\n\n" + kCssLine1 + "\n" + kCssLine2 +
                                    "\r\nCSS\n" + kCssLine1 + "\n" + kCssLine2 + "\n");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].name, "ISS");
  EXPECT_EQ(records[1].name, "<No Name>");
  EXPECT_EQ(tleCatalogNumber(records[1]), 48274);
  EXPECT_EQ(records[2].name, "CSS");
  // Blank text is an empty list here, whereas parseTle and the block reader treat it as an error.
  EXPECT_TRUE(parseTleList(" \n\r\n").empty());
  EXPECT_EQ(messageOf([] { parseTleList("ISS\n" + kLine1 + "\n" + kLine2 + "\n" + kCssLine1); }),
            "TLE line 1 missing matching line 2");
  EXPECT_EQ(messageOf([] { parseTleList("ISS\n" + kLine1 + "\n" + kLine2 + "\nCSS\n" + kCssLine1); }),
            "Named TLE missing line 1 or line 2");
  // A name that itself starts with "1 " is taken for a line 1: the set it
  // opens is the short name line and the real line 1, which has no columns.
  EXPECT_THROW(parseTleList("1 NAME\n" + kLine1 + "\n" + kLine2), std::out_of_range);
}

TEST(TleText, ThreeLineBlocks) {
  // The leading byte-order mark must go, or it would become part of the first name.
  const auto blocks =
      parseThreeLineTleBlocks("\xEF\xBB\xBFISS\n" + kLine1 + "\n" + kLine2 + "\nCSS\n" + kCssLine1 + "\n" + kCssLine2);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].tle.name, "ISS");
  EXPECT_EQ(blocks[1].tle.name, "CSS");
  EXPECT_EQ(messageOf([] { parseThreeLineTleBlocks("ISS\n" + kLine1 + "\n" + kLine2 + "\nCSS\n" + kCssLine1); }),
            "Expected complete three-line TLE blocks");
  EXPECT_EQ(messageOf([] { parseThreeLineTleBlocks(""); }), "Expected complete three-line TLE blocks");
  EXPECT_EQ(messageOf([] {
              parseThreeLineTleBlocks("ISS\n" + kLine1 + "\n" + kLine2 + "\nCSS\n" + kCssLine2 + "\n" + kCssLine2);
            }),
            "Invalid three-line TLE block at line 4");
  EXPECT_EQ(messageOf([] { parseThreeLineTleBlocks("ISS\n" + kLine1 + "\n" + kLine1); }),
            "Invalid three-line TLE block at line 1");
  EXPECT_EQ(parseSingleThreeLineTle("ISS\n" + kLine1 + "\n" + kLine2).tle.line2, kLine2);
  EXPECT_EQ(messageOf([] {
              parseSingleThreeLineTle("ISS\n" + kLine1 + "\n" + kLine2 + "\nCSS\n" + kCssLine1 + "\n" + kCssLine2);
            }),
            "Expected exactly one three-line TLE");
}

// Byte-order marks anywhere in a block's lines are all dropped, so a set
// keeps plain lines and its own three lines read back as the same set.
TEST(TleText, ThreeLineBlocksDropEveryByteOrderMark) {
  const std::string mark = "\xEF\xBB\xBF";
  // The marks sit inside the columns, before characters 20 and 30. Left in place, each would shift
  // the fields after it by three bytes.
  const std::string line2WithMarks = kLine2.substr(0, 20) + mark + kLine2.substr(20, 10) + mark + kLine2.substr(30);
  const struct {
    std::string text;
    std::string name;
  } cases[] = {
      {mark + "ISS\n" + mark + kLine1 + "\n" + line2WithMarks, "ISS"},
      {"I" + mark + "S" + mark + "S\n" + kLine1 + mark + "\n" + mark + mark + kLine2, "ISS"},
  };
  for (const auto& [text, name] : cases) {
    const CustomTle set = parseSingleThreeLineTle(text);
    EXPECT_EQ(set.tle.name, name);
    EXPECT_EQ(set.tle.line1, kLine1);
    EXPECT_EQ(set.tle.line2, kLine2);
    // Writing the set out and reading it again shows that no mark survived in the stored lines.
    const CustomTle again = parseSingleThreeLineTle(threeLineText(set.tle));
    EXPECT_EQ(again.tle.line2, set.tle.line2);
  }
}

TEST(TleText, CustomTleJsonKeepsMemberOrder) {
  const CustomTle custom = parseSingleThreeLineTle("MY SAT\n" + kLine1 + "\n" + kLine2);
  // A plain nlohmann::json object sorts its keys and would put name last, so the order has to be
  // kept deliberately.
  EXPECT_EQ(customTleToJson(custom).dump(),
            "{\"name\":\"MY SAT\",\"line1\":\"" + kLine1 + "\",\"line2\":\"" + kLine2 + "\"}");
}

TEST(SpaceStations, TableAndSelection) {
  EXPECT_EQ(static_cast<int>(SpaceStation::iss), 0);
  EXPECT_EQ(static_cast<int>(SpaceStation::css), 1);
  EXPECT_EQ(stationDisplayName(SpaceStation::iss), "ISS");
  EXPECT_EQ(stationDisplayName(SpaceStation::css), "CSS");
  EXPECT_EQ(stationMemberName(SpaceStation::iss), "iss");
  EXPECT_EQ(stationMemberName(SpaceStation::css), "css");
  EXPECT_EQ(stationCatalogNumber(SpaceStation::iss), 25544);
  EXPECT_EQ(stationCatalogNumber(SpaceStation::css), 48274);
  EXPECT_EQ(stationByCatalogNumber(25544), SpaceStation::iss);
  EXPECT_EQ(stationByCatalogNumber(48274), SpaceStation::css);
  EXPECT_EQ(stationByCatalogNumber(20580), std::nullopt);
  using Stations = std::vector<SpaceStation>;
  // An empty selection means both stations, but a selection that names no station gives none. The
  // result follows the table's order, not the selection's, and other numbers are skipped.
  EXPECT_EQ(stationsInSelection({}), (Stations{SpaceStation::iss, SpaceStation::css}));
  EXPECT_EQ(stationsInSelection({48274, 20580, 25544}), (Stations{SpaceStation::iss, SpaceStation::css}));
  EXPECT_EQ(stationsInSelection({48274}), (Stations{SpaceStation::css}));
  EXPECT_EQ(stationsInSelection({20580}), Stations{});
}

TEST(SpaceStations, ShortNames) {
  SatelliteEntry entry;
  entry.name = "CSS (TIANHE)";
  entry.catalogueId = 48274;
  entry.source = "stations";
  EXPECT_EQ(withStationShortName(entry).name, "CSS");
  EXPECT_EQ(withStationShortName(entry).catalogueId, 48274);
  entry.name = "ISS (ZARYA)";
  // The catalogue number is still 48274 here, so the name alone decides the short form.
  EXPECT_EQ(withStationShortName(entry).name, "ISS");
  // Shortening needs the station's name followed by a space and a bracket; a longer word, a
  // missing space or a bare name leaves the entry as it was.
  for (const char* name : {"ISS", "ISSUE (X)", "CSS(TIANHE)", "HST"}) {
    entry.name = name;
    EXPECT_EQ(withStationShortName(entry).name, name);
  }
}

}  // namespace
}  // namespace orvane::aerospace
