/*
 * Checks how exposure rows and shot lists become CSV text, from single numbers and names up to
 * whole files. Rows first turn into CSV lines, where a qualifying bracket gives one line per
 * frame, and the lines are then written under a header. Shot lists go to the schedule writer
 * directly. A small reader in the test turns the raw text back into fields, so the quoting rule is
 * checked in both directions. Storage size texts are covered here too.
 */
#include "planning/eclipse_planner/exports/core/eclipse_exposure_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "planning/eclipse_planner/core/eclipse_bracket_plan.h"

namespace orvane::planning {
namespace {

const base::DateTime kTime = base::DateTime::utc(2026, 8, 12, 18, 27, 5);

EclipseExposureRow rowAt(std::optional<std::string> label, double ev, ExposureTriple exposure) {
  EclipseExposureRow row;
  row.time = kTime;
  row.label = std::move(label);
  row.ev = ev;
  row.exposure = exposure;
  return row;
}

// The row's own exposure and EV of 10 differ on purpose from the bracket's base exposure and
// centre EV of 11, so a test can tell which pair was used. Five frames with step 1 span (5 - 1) *
// 1 = 4 EV.
EclipseExposureRow bracketRow(std::optional<std::string> label, int frames, double step) {
  EclipseExposureRow row = rowAt(std::move(label), 10, {400, 8, 1.0 / 250, 0});
  row.bracket = EclipseBracketSpec{frames, step, (frames - 1) * step, true};
  row.bracketCentreEv = 11;
  row.bracketBaseExposure = ExposureTriple{200, 5.6, 1.0 / 60, 0};
  return row;
}

// Reads a CSV written with the Name rule back into fields: a field in
// double quotes runs to the closing quote before the next comma.
std::vector<std::vector<std::string>> readCsv(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (; at < text.size(); ++at) {
      const char c = text[at];
      if (quoted) {
        // Inner quotes are not doubled in these files, so a quote closes the field only when a
        // comma, a line end or the end of the text follows it.
        if (c == '"' && (at + 1 == text.size() || text[at + 1] == ',' || text[at + 1] == '\n')) {
          quoted = false;
        } else {
          field += c;
        }
      } else if (c == '"' && field.empty()) {
        quoted = true;
      } else if (c == ',') {
        fields.push_back(field);
        field.clear();
      } else if (c == '\n') {
        // The break skips the loop's own increment, so the newline has to be stepped over here, or
        // the next line would start on it.
        ++at;
        break;
      } else {
        field += c;
      }
    }
    // The last field of a line has no comma after it and is added here. A newline at the end of
    // the text adds no empty line, because the outer loop then stops.
    fields.push_back(field);
    lines.push_back(fields);
  }
  return lines;
}

TEST(EclipseExposureCsvTest, NumbersAreShortestRoundTripWithWholeMarks) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {8, "8.0"},          {0.004, "0.004"},   {30, "30.0"},        {5.6, "5.6"},
      {1.0 / 250, "0.004"}, {1.0 / 32000, "0.00003125"}, {0.1 + 0.2, "0.30000000000000004"},
      {-2, "-2.0"},        {std::nan(""), "NaN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(csvPlainNumber(c.value), c.text) << c.value;
    // The text must read back as the very same double. NaN is left out because it is not equal
    // even to itself.
    if (!std::isnan(c.value)) EXPECT_EQ(std::stod(csvPlainNumber(c.value)), c.value);
  }
  EXPECT_EQ(csvFixedNumber(11.666, 2), "11.67");
  EXPECT_EQ(csvFixedNumber(std::nan(""), 2), "NaN");
  // -0.25 is an exact tie in binary, and it is expected to give -0.2 and not -0.3.
  EXPECT_EQ(csvFixedNumber(-0.25, 1), "-0.2");
}

TEST(EclipseExposureCsvTest, NamesWithCommasAreQuotedAndOthersAreNot) {
  EXPECT_EQ(csvNameField("Totality, C2"), "\"Totality, C2\"");
  EXPECT_EQ(csvNameField("Totality"), "Totality");
  EXPECT_EQ(csvNameField("Say \"cheese\""), "Say \"cheese\"");
  // The comma alone causes the quoting; the quotes already inside are kept as they are.
  EXPECT_EQ(csvNameField("a \"b\", c"), "\"a \"b\", c\"");
  EXPECT_EQ(csvNameField(""), "");
}

TEST(EclipseExposureCsvTest, RawCsvRoundTripsLabelsWithCommasQuotesAndNewlines) {
  const std::vector<std::string> labels = {"Totality, C2", "Say \"cheese\"", "Line one\nline two", "Ünïcødé ☀"};
  std::vector<ExposureCsvLine> lines;
  for (const std::string& label : labels) lines.push_back({label, kTime, 12.34, {100, 8, 1.0 / 250, 0}});
  const std::string csv = buildRawExposureCsv(lines);
  // Searching backwards from position 0 can only match at the start, so this checks that the
  // header comes first.
  EXPECT_EQ(csv.rfind("Name,Time,EV,Shutter,Aperture,ISO\n", 0), 0U);
  EXPECT_EQ(csv.back(), '\n');
  EXPECT_EQ(csv.find('\r'), std::string::npos);
  // The quoted label keeps its comma; a quote stays single.
  EXPECT_NE(csv.find("\"Totality, C2\",1786559225000,12.3,0.004,8.0,100\n"), std::string::npos);
  EXPECT_NE(csv.find("Say \"cheese\",1786559225000,"), std::string::npos);
  const auto read = readCsv(csv);
  // One header, three labels on one line each, and one label split over two lines: 1 + 3 + 2 = 6.
  ASSERT_EQ(read.size(), 6U);  // the newline inside a label is a line break of the file
  EXPECT_EQ(read[1][0], "Totality, C2");
  EXPECT_EQ(read[2][0], "Say \"cheese\"");
  EXPECT_EQ(read[4][0], "line two");
  EXPECT_EQ(read[5][0], "Ünïcødé ☀");
  for (const std::size_t i : {1U, 2U, 5U}) {
    ASSERT_EQ(read[i].size(), 6U) << i;
    EXPECT_EQ(std::stoll(read[i][1]), kTime.millisecondsSinceEpoch());
    EXPECT_EQ(read[i][2], "12.3");
    EXPECT_EQ(std::stod(read[i][3]), 1.0 / 250);
    EXPECT_EQ(read[i][5], "100");
  }
}

TEST(EclipseExposureCsvTest, EpochTimesBeforeNineteenSeventyRoundDown) {
  const base::DateTime justBefore = base::DateTime::fromMicrosecondsSinceEpoch(-1, true);
  const std::vector<ExposureCsvLine> lines = {{"x", justBefore, 1, {}}};
  // Integer division would cut -1 µs to 0 ms; rounding down gives -1, the millisecond the moment
  // lies in.
  EXPECT_NE(buildRawExposureCsv(lines).find("x,-1,1.0,"), std::string::npos);
}

TEST(EclipseExposureCsvTest, ByteOrderMarkOnlyWhenAsked) {
  // These three bytes are the UTF-8 byte order mark. The last escape ends at the N because N is
  // not a hexadecimal digit.
  EXPECT_EQ(csvBytes("Name", true), "\xEF\xBB\xBFName");
  EXPECT_EQ(csvBytes("Name", false), "Name");
}

TEST(EclipseExposureCsvTest, DateTimeTextPadsAllButTheYear) {
  EXPECT_EQ(formatCsvDateTime(base::ZonedDateTime::utc(2026, 8, 12, 18, 27, 5)), "2026-08-12 18:27:05");
  EXPECT_EQ(formatCsvDateTime(base::ZonedDateTime::utc(987, 1, 2, 3, 4, 5)), "987-01-02 03:04:05");
}

TEST(EclipseExposureCsvTest, FiveFrameBracketExpandsAroundItsCentre) {
  const EclipseExposureRow rows[] = {bracketRow("Totality", 5, 1), bracketRow(std::nullopt, 5, 1)};
  const double altitudes[] = {30, 30};
  // The rows bring their own bracket of 5 frames, which is used although the limit passed is 7.
  const auto lines = exposureCsvLines(rows, altitudes, true, 7);
  ASSERT_EQ(lines.size(), 10U);
  const char* names[] = {"-2.00 EV", "-1.00 EV", "0 EV", "+1.00 EV", "+2.00 EV"};
  // The steps land on the usual marked speeds: two stops faster than 1/60 s would be 1/240 s, and
  // 1/250 s is expected.
  const double shutters[] = {1.0 / 250, 1.0 / 125, 1.0 / 60, 1.0 / 30, 1.0 / 15};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(lines[i].name, std::string("Totality ") + names[i]);
    EXPECT_EQ(lines[5 + i].name, names[i]);
    // Shorter exposures have the higher EV, so the numbers run against the names: the first frame,
    // -2.00 EV, has 11 + 2 = 13 and the last, +2.00 EV, has 9.
    EXPECT_DOUBLE_EQ(lines[i].ev, 11 + 2 - i);
    EXPECT_DOUBLE_EQ(lines[i].exposure.shutterSeconds, shutters[i]) << i;
    EXPECT_EQ(lines[i].exposure.iso, 200);
    EXPECT_EQ(lines[i].exposure.fNumber, 5.6);
    EXPECT_EQ(lines[i].time, kTime);
  }
  EXPECT_EQ(bracketFrameName("Totality", 1.0 / 3 * 4), "Totality +1.33 EV");
  EXPECT_EQ(bracketFrameName(std::nullopt, -2.0 / 3), "-0.67 EV");
  EXPECT_EQ(bracketFrameName(std::string(), 0), "0 EV");
}

TEST(EclipseExposureCsvTest, RowsThatDoNotQualifyForABracketGiveOneLine) {
  // Each case below breaks a single condition of an otherwise good bracket, so a failure points to
  // the condition named in `what`.
  EclipseExposureRow noBase = bracketRow("a", 5, 1);
  noBase.bracketBaseExposure.reset();
  const struct {
    EclipseExposureRow row;
    double altitude;
    bool bracketsOn;
    const char* what;
  } cases[] = {
      {bracketRow("a", 1, 1), 30, true, "one frame"},
      {bracketRow("a", 5, 0), 30, true, "no step"},
      {noBase, 30, true, "no base exposure"},
      {bracketRow("a", 5, 1), 0, true, "at the horizon"},
      {bracketRow("a", 5, 1), -0.1, true, "below the horizon"},
      {bracketRow("a", 5, 1), 30, false, "brackets off"},
  };
  for (const auto& c : cases) {
    const double altitudes[] = {c.altitude};
    const auto lines = exposureCsvLines(std::span(&c.row, 1), altitudes, c.bracketsOn, 5);
    ASSERT_EQ(lines.size(), 1U) << c.what;
    EXPECT_EQ(lines[0].name, "a") << c.what;
    // The single line uses the row's own EV and exposure, not the bracket's centre of 11 or its
    // base exposure.
    EXPECT_EQ(lines[0].ev, 10) << c.what;
    EXPECT_EQ(lines[0].exposure, (ExposureTriple{400, 8, 1.0 / 250, 0})) << c.what;
  }
  // Just above the horizon and with an unknown altitude the bracket stays.
  for (const double altitude : {0.01, std::numeric_limits<double>::quiet_NaN()}) {
    const EclipseExposureRow row = bracketRow("a", 5, 1);
    const double altitudes[] = {altitude};
    EXPECT_EQ(exposureCsvLines(std::span(&row, 1), altitudes, true, 5).size(), 5U) << altitude;
  }
}

TEST(EclipseExposureCsvTest, RowsWithADarkSideGetAChosenBracket) {
  EclipseExposureRow row = rowAt("Totality", 10, {400, 8, 1.0 / 250, 0});
  row.brightEv = 12;
  row.darkEv = 6;
  row.bracketBaseExposure = ExposureTriple{400, 8, 1.0 / 250, 0};
  const auto bracket = exportBracketSpec(row, false, true, 7);
  ASSERT_TRUE(bracket);
  // With no bracket on the row, one is chosen to cover the range from bright to dark: 12 - 6 = 6
  // EV, with at most 7 frames. Without the bright side the range is 10 - 6 = 4 EV.
  EXPECT_EQ(*bracket, chooseBracketSpec(7, 6));
  row.brightEv.reset();  // the row EV stands in for the bright side
  EXPECT_EQ(*exportBracketSpec(row, false, true, 7), chooseBracketSpec(7, 4));
  row.darkEv.reset();
  EXPECT_FALSE(exportBracketSpec(row, false, true, 7));
  // An unlabelled plain row writes an empty name.
  const EclipseExposureRow plain = rowAt(std::nullopt, 3, {});
  // No altitudes are passed at all, which is allowed and still gives the line.
  EXPECT_EQ(exposureCsvLines(std::span(&plain, 1), {}, true, 5).front().name, "");
}

TEST(EclipseExposureCsvTest, StorageSizesChangeUnitAtTheirBounds) {
  const struct {
    double mb;
    const char* text;
  } cases[] = {
      {0, "0 MB"},          {-1, "0 MB"},          {std::nan(""), "0 MB"},  {1.0 / 0.0, "0 MB"},
      {0.04, "0.0 MB"},     {99.94, "99.9 MB"},    {99.96, "100.0 MB"},     {100, "100 MB"},
      {1023.4, "1023 MB"},  {1024, "1.00 GB"},     {1536, "1.50 GB"},       {1048575, "1024.00 GB"},
      {1048576, "1.00 TB"}, {3145728, "3.00 TB"},
  };
  // The unit and the number of decimals follow from the unrounded value, so 99.96 keeps one
  // decimal and reads 100.0 MB, and 1048575 stays in GB as 1024.00. Negative and non-finite sizes
  // read 0 MB.
  for (const auto& c : cases) EXPECT_EQ(storageSizeText(c.mb), c.text) << c.mb;
}

TEST(EclipseExposureCsvTest, ScheduleCsvListsEveryShotInOrder) {
  const std::vector<EclipseShot> shots = {
      {kTime, "C2, diamond ring", 11.666, {200, 5.6, 1.0 / 60, 0}, std::nullopt},
      {base::DateTime::fromMicrosecondsSinceEpoch(-1, true), "", std::nan(""), {100, 8, 30, 0}, 1.0},
      {kTime, "Totality +1.0 EV", -3, {6400, 2.8, 2, 0}, 1.0},
  };
  // Times run out of order on purpose: the writer keeps the list's order and does not sort. EV has
  // two decimals here, where the raw export has one, and the bracket step is not written.
  EXPECT_EQ(buildScheduleCsv(shots),
            "Name,Time,EV,Shutter,Aperture,ISO\n"
            "\"C2, diamond ring\",1786559225000,11.67,0.016666666666666666,5.6,200\n"
            ",-1,NaN,30.0,8.0,100\n"
            "Totality +1.0 EV,1786559225000,-3.00,2.0,2.8,6400\n");
  EXPECT_EQ(buildScheduleCsv({}), "Name,Time,EV,Shutter,Aperture,ISO\n");
}

}  // namespace
}  // namespace orvane::planning
