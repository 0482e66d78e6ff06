/*
 * Feeds parseMpcCometElements text built by mpcLine and checks the table that comes back.
 * atlasFields supplies one valid comet as pairs of column and text; tests alter single pairs or
 * cut the line length to produce the faulty variants. They pin the column positions, the key made
 * from the name, the lines that are dropped, the fallback magnitudes and which of two lines for
 * the same comet wins.
 */
#include "planning/comets_meteors/core/mpc_comet_elements.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "astronomy/engine/julian_day.h"

namespace orvane::planning {
namespace {

// One line of the elements file, written from its columns: each field placed
// at its zero-based start.
std::string mpcLine(const std::vector<std::pair<std::size_t, std::string>>& fields, std::size_t length) {
  std::string line(length, ' ');
  for (const auto& [at, text] : fields) {
    // Text may run past the asked length while it is being placed; the final resize cuts it off,
    // which is how a field gets truncated.
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
  }
  line.resize(length, ' ');
  return line;
}

// Tests address these pairs by index (2 is the month, 3 the day, 4 the perihelion distance) and
// take the last one with back(), so the order must stay.
std::vector<std::pair<std::size_t, std::string>> atlasFields(std::string h = "  5.5", std::string k = " 4.0") {
  return {{4, "CK23A030"},     {14, "2024"},       {19, "09"},         {22, "27.7405"},
          {30, " 0.391423"},   {41, "1.000093"},   {51, "308.4925"},   {61, " 21.5596"},
          {71, "139.1109"},    {81, "20240917"},   {90, h},            {96, k},
          {102, "C/2023 A3 (Tsuchinshan-ATLAS)"}, {159, "MPEC 2024-S19"}};
}

TEST(MpcCometElements, ReadsEveryColumnOfALine) {
  const CometElementsTable table = parseMpcCometElements(mpcLine(atlasFields(), 180) + "\n");
  ASSERT_EQ(table.size(), 1u);
  // The key is the designation without its space and without the bracketed name.
  ASSERT_TRUE(table.contains("C/2023A3"));
  const CometOrbitalElements& elements = table.at("C/2023A3");
  EXPECT_DOUBLE_EQ(elements.orbit.perihelionTime, astro::julianDayOfCalendarDate(2024, 9, 27.7405));
  EXPECT_DOUBLE_EQ(elements.orbit.perihelionDistance, 0.391423);
  EXPECT_DOUBLE_EQ(elements.orbit.eccentricity, 1.000093);
  EXPECT_DOUBLE_EQ(elements.orbit.argumentOfPerihelion, 308.4925);
  EXPECT_DOUBLE_EQ(elements.orbit.ascendingNode, 21.5596);
  EXPECT_DOUBLE_EQ(elements.orbit.inclination, 139.1109);
  EXPECT_DOUBLE_EQ(elements.m1, 5.5);
  EXPECT_DOUBLE_EQ(elements.k1, 4.0);
  // The name field ends at 158: the reference after it is not part of it.
  EXPECT_EQ(elements.fullName, "C/2023 A3 (Tsuchinshan-ATLAS)");
}

TEST(MpcCometElements, LinesTooShortOrUnreadableAreSkipped) {
  struct Case {
    const char* what;
    std::string line;
    bool kept;
  };
  std::vector<std::pair<std::size_t, std::string>> badDay = atlasFields();
  badDay[3].second = "27.74x5";
  std::vector<std::pair<std::size_t, std::string>> badMonth = atlasFields();
  badMonth[2].second = "13";
  std::vector<std::pair<std::size_t, std::string>> noName = atlasFields();
  // Removes the name and the reference, leaving columns 102 onwards blank.
  noName.resize(noName.size() - 2);
  // Column 102 is the first of the name: 101 characters stop before it, 103 include its "C", and
  // one letter is enough to keep the line.
  const std::vector<Case> cases = {
      {"99 characters", mpcLine(atlasFields(), 99), false},
      {"100 characters: ends before the name", mpcLine(atlasFields(), 100), false},
      {"101 characters", mpcLine(atlasFields(), 101), false},
      {"103 characters: the name's first letter", mpcLine(atlasFields(), 103), true},
      {"blank name", mpcLine(noName, 170), false},
      {"day with a letter", mpcLine(badDay, 170), false},
      {"month 13", mpcLine(badMonth, 170), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseMpcCometElements(c.line).size(), c.kept ? 1u : 0u) << c.what;
  }
}

TEST(MpcCometElements, BlankMagnitudeColumnsFallBackAndALaterLineReplacesAnEarlier) {
  std::vector<std::pair<std::size_t, std::string>> pons = atlasFields("     ", "    ");
  pons.back() = {102, "12P/Pons-Brooks"};
  std::vector<std::pair<std::size_t, std::string>> ponsAgain = atlasFields("  4.9", "n/a ");
  ponsAgain.back() = {102, "12P/Pons-Brooks"};
  ponsAgain[4].second = " 0.780800";
  // Covers a CRLF ending, a short line, an empty line and a last line without a newline in a
  // single text.
  const CometElementsTable table = parseMpcCometElements(mpcLine(pons, 160) + "\r\n" + mpcLine(atlasFields(), 160) +
                                                         "\nshort line\n\n" + mpcLine(ponsAgain, 160));
  ASSERT_EQ(table.size(), 2u);
  // The later line wins: q is its 0.7808, and m1 its 4.9 in place of the first line's fallback 8.
  const CometOrbitalElements& kept = table.at("12P");
  EXPECT_DOUBLE_EQ(kept.orbit.perihelionDistance, 0.7808);
  EXPECT_DOUBLE_EQ(kept.m1, 4.9);
  EXPECT_DOUBLE_EQ(kept.k1, 10.0);  // "n/a" is no number
  EXPECT_EQ(table.begin()->first, "12P");

  const CometElementsTable blank = parseMpcCometElements(mpcLine(pons, 160));
  EXPECT_DOUBLE_EQ(blank.at("12P").m1, 8.0);
  EXPECT_DOUBLE_EQ(blank.at("12P").k1, 10.0);
}

}  // namespace
}  // namespace orvane::planning
