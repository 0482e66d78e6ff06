/*
 * Checks how raw shutter and aperture codes from six camera makers turn into the text shown to the
 * user. A code has a meaning only together with its brand, so LabelCase carries both, and
 * expectShutterLabels and expectApertureLabels run lists of such cases. The makers differ in unit,
 * in special codes and in rounding, which is why the same time can read differently from one make
 * to another. Codes without a usable value are mostly expected to give a dash.
 */
#include "camera/remote/core/exposure_value_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::camera {
namespace {

using B = CameraBrand;

// Bit 32 lies above the 32-bit code and tells that a Nikon value is a packed fraction. Without it
// the code is a count of 0.1 ms units, so 40 is 0.004 s, or 1/250.
constexpr std::int64_t kNikonFraction = std::int64_t{1} << 32;
// With this bit set, the remaining bits of a Panasonic code are milliseconds; without it they are
// the denominator times 1000.
constexpr std::int64_t kPanasonicSeconds = 0x80000000;
const std::string kDash = "—";

// Puts the numerator in the upper 16 bits and the denominator in the lower 16, so packed(1, 250)
// is 0x000100FA. Nothing is masked, so a denominator above 65535 would spill into the numerator.
constexpr std::int64_t packed(std::int64_t numerator, std::int64_t denominator) {
  return (numerator << 16) | denominator;
}

struct LabelCase {
  B brand;
  std::int64_t code;
  std::string label;
};

void expectShutterLabels(const std::vector<LabelCase>& cases) {
  for (const auto& c : cases) {
    // The brand is written before std::hex and so appears in decimal, while the code appears in
    // hex.
    EXPECT_EQ(shutterLabel(c.brand, c.code), c.label) << static_cast<int>(c.brand) << " 0x" << std::hex << c.code;
  }
}

void expectApertureLabels(const std::vector<LabelCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(apertureLabel(c.brand, c.code), c.label) << static_cast<int>(c.brand) << " 0x" << std::hex << c.code;
  }
}

// The time a scale label stands for, read back from the label itself.
double secondsOfLabel(const std::string& label) {
  // Handles decimal denominators too: "1/2.5" gives 0.4 s. Other labels end in the seconds mark,
  // which is cut off before the number is read.
  if (label.rfind("1/", 0) == 0) return 1 / std::stod(label.substr(2));
  return std::stod(label.substr(0, label.size() - 1));
}

TEST(ExposureValueLabels, StandardShutterScaleRunsFromShortestToLongest) {
  const std::vector<std::string> expected{
      "1/32000", "1/25000", "1/20000", "1/16000", "1/12800", "1/10000", "1/8000",  "1/6400",  "1/5000",  "1/4000",
      "1/3200",  "1/2500",  "1/2000",  "1/1600",  "1/1250",  "1/1000",  "1/800",   "1/640",   "1/500",   "1/400",
      "1/320",   "1/250",   "1/200",   "1/160",   "1/125",   "1/100",   "1/80",    "1/60",    "1/50",    "1/40",
      "1/30",    "1/25",    "1/20",    "1/15",    "1/13",    "1/10",    "1/8",     "1/6",     "1/5",     "1/4",
      "1/3",     "1/2.5",   "1/2",     "1/1.6",   "1/1.3",   "1\"",     "1.3\"",   "1.6\"",   "2\"",     "2.5\"",
      "3\"",     "4\"",     "5\"",     "6\"",     "8\"",     "10\"",    "13\"",    "15\"",    "20\"",    "25\"",
      "30\"",    "40\"",    "50\"",    "60\"",    "80\"",    "100\"",   "125\"",   "160\"",   "200\"",   "250\"",
      "320\"",   "400\"",   "500\"",   "640\"",   "800\"",   "1000\"",  "1250\"",  "1600\"",  "2000\"",  "2500\"",
      "3200\"",  "4000\"",  "5000\"",  "6400\"",  "8000\"",  "10000\"", "12800\"", "16000\"", "20000\"", "25000\"",
      "32000\"",
  };
  const auto& choices = standardShutterChoices();
  // Must stop the test on a mismatch, because the loop uses the index of one list to read the
  // other.
  ASSERT_EQ(choices.size(), expected.size());
  for (std::size_t i = 0; i < choices.size(); ++i) {
    EXPECT_EQ(choices[i].label, expected[i]) << i;
    EXPECT_DOUBLE_EQ(choices[i].seconds, secondsOfLabel(expected[i])) << expected[i];
    // Strict order also rules out two entries with the same time.
    if (i > 0) EXPECT_LT(choices[i - 1].seconds, choices[i].seconds) << expected[i];
  }
  // Built once: later calls hand out the same list.
  EXPECT_EQ(&standardShutterChoices(), &choices);
}

TEST(ExposureValueLabels, SonyWritesTenthsAfterTheSecondsMark) {
  // From 0.4 s up, times are rounded to tenths and the tenths digit follows the mark. 45/100 is
  // 4.5 tenths and rounds to 5, giving 0"5; 19/20 is 9.5 tenths and rounds to 10, giving a plain
  // 1". The split is made on the unrounded time, so 399/1000 stays a fraction although it would
  // round to 0.4.
  expectShutterLabels({
      {B::sony, 0xFFFFFFFF, "Bulb"},        {B::sony, packed(1, 10), "1/10"},
      {B::sony, packed(1, 250), "1/250"},   {B::sony, packed(1, 3), "1/3"},
      {B::sony, packed(10, 25), "0\"4"},    // reduced to 2/5: exactly 0.4 s
      {B::sony, packed(399, 1000), "1/3"},  // just under 0.4 s: a fraction of a second
      {B::sony, packed(5, 10), "0\"5"},     {B::sony, packed(6, 10), "0\"6"},
      {B::sony, packed(8, 10), "0\"8"},     {B::sony, packed(10, 13), "0\"8"},
      {B::sony, packed(449, 1000), "0\"4"},  // tenths round half away from zero
      {B::sony, packed(45, 100), "0\"5"},   {B::sony, packed(19, 20), "1\""},
      {B::sony, packed(1, 1), "1\""},       {B::sony, packed(13, 10), "1\"3"},
      {B::sony, packed(25, 10), "2\"5"},    {B::sony, packed(30, 1), "30\""},
      {B::sony, packed(104, 100), "1\""},  // tenths of 0 and 10 drop the tenths
      {B::sony, packed(105, 100), "1\"1"},  {B::sony, packed(199, 100), "2\""},
      {B::sony, packed(0, 65535), "65535"},  // no numerator: the code as it came
      {B::sony, packed(30, 0), kDash},
  });
}

TEST(ExposureValueLabels, NikonSnapsToTheStandardScale) {
  // Codes 1 and 2 do not follow the plain reading: 0.0001 s and 0.0002 s would be 1/10000 and
  // 1/5000, yet 1/8000 and 1/6400 are expected. Other times go to the nearest scale entry by
  // ratio, and 1/65535, shorter than the whole scale, takes its end. The last pairs straddle the
  // midpoint √(250 × 200) = 223.607: code 44 is 1/227.3 and goes to 1/250, code 45 is 1/222.2 and
  // goes to 1/200.
  expectShutterLabels({
      {B::nikon, 1, "1/8000"},
      {B::nikon, 2, "1/6400"},
      {B::nikon, 3, "1/3200"},  // 0.0003 s
      {B::nikon, 40, "1/250"},
      {B::nikon, 10000, "1\""},
      {B::nikon, 300000, "30\""},
      {B::nikon, 0, kDash},
      {B::nikon, 0xFFFFFFFF, kDash},
      {B::nikon, kNikonFraction | packed(1, 250), "1/250"},
      {B::nikon, kNikonFraction | packed(30, 1), "30\""},
      {B::nikon, kNikonFraction | packed(1, 65535), "1/32000"},
      {B::nikon, kNikonFraction | 0xFFFFFFFC, "1\""},  // the last packed code with a time
      {B::nikon, kNikonFraction | 0xFFFFFFFD, kDash},
      {B::nikon, kNikonFraction | 0, kDash},
      {B::nikon, kNikonFraction | packed(0, 250), kDash},
      {B::nikon, kNikonFraction | packed(1, 0), kDash},
      // 1/250 and 1/200 meet at 1/223.607 s (by ratio).
      {B::nikon, 44, "1/250"},
      {B::nikon, 45, "1/200"},
      {B::nikon, kNikonFraction | packed(100, 22361), "1/250"},
      {B::nikon, kNikonFraction | packed(100, 22360), "1/200"},
  });
}

TEST(ExposureValueLabels, CanonShowsItsPublishedScale) {
  // Canon's shutter codes count 1/8 stop down from code 16 = 32 s; a stop's
  // whole, third, half and two-thirds steps are codes +0, +3, +4 and +5 past it,
  // 8 codes per stop, from 30" down to 1/8000.
  const std::vector<std::vector<std::string>> stops{
      {"30\"", "25\"", "20\"", "20\""},
      {"15\"", "13\"", "10\"", "10\""},
      {"8\"", "6\"", "6\"", "5\""},
      {"4\"", "3\"2", "3\"", "2\"5"},
      {"2\"", "1\"6", "1\"5", "1\"3"},
      {"1\"", "0\"8", "0\"7", "0\"6"},
      {"0\"5", "0\"4", "0\"3", "0\"3"},
      {"1/4", "1/5", "1/6", "1/6"},
      {"1/8", "1/10", "1/10", "1/13"},
      {"1/15", "1/20", "1/20", "1/25"},
      {"1/30", "1/40", "1/45", "1/50"},
      {"1/60", "1/80", "1/90", "1/100"},
      {"1/125", "1/160", "1/180", "1/200"},
      {"1/250", "1/320", "1/350", "1/400"},
      {"1/500", "1/640", "1/750", "1/800"},
      {"1/1000", "1/1250", "1/1500", "1/1600"},
      {"1/2000", "1/2500", "1/3000", "1/3200"},
      {"1/4000", "1/5000", "1/6000", "1/6400"},
      {"1/8000"},
  };
  int entries = 0;
  // Indexed by the column of a row, so the columns must stay in the order whole, third, half,
  // two-thirds.
  const int offsets[] = {0, 3, 4, 5};
  for (std::size_t stop = 0; stop < stops.size(); ++stop) {
    for (std::size_t step = 0; step < stops[stop].size(); ++step) {
      const std::int64_t code = 16 + 8 * static_cast<std::int64_t>(stop) + offsets[step];
      EXPECT_EQ(shutterLabel(B::canon, code), stops[stop][step]) << "code " << code;
      ++entries;
    }
  }
  // 18 full rows of 4 and the single last entry make 73, so a row or label dropped from the table
  // is noticed.
  EXPECT_EQ(entries, 73);
  // Codes beyond the ends of the scale take the end label: 11 stands for about 49 s and reads 30",
  // and 254 reads 1/8000. Bulb sits among the long times at code 12, so it has to be recognized
  // before the code is treated as a time. 0 and 255 are no times at all.
  expectShutterLabels({
      {B::canon, 12, "Bulb"},
      {B::canon, 11, "30\""},  // the codes either side of bulb are long times
      {B::canon, 13, "30\""},
      {B::canon, 1, "30\""},
      {B::canon, 152, "1/4000"},  // 1/4096 s
      {B::canon, 254, "1/8000"},
      {B::canon, 0, kDash},
      {B::canon, 255, kDash},
      {B::canon, 0xFFFFFFFF, kDash},
  });
}

TEST(ExposureValueLabels, CanonApertureShowsItsPublishedScale) {
  // f-number 2^((code − 8) / 16): f/1 at code 8, 8 codes per stop, thirds and
  // the half at +3, +4, +5.
  const std::vector<std::vector<std::string>> stops{
      {"f/1", "f/1.1", "f/1.2", "f/1.2"},
      {"f/1.4", "f/1.6", "f/1.7", "f/1.8"},
      {"f/2", "f/2.2", "f/2.4", "f/2.5"},
      {"f/2.8", "f/3.2", "f/3.3", "f/3.5"},
      {"f/4", "f/4.5", "f/4.8", "f/5"},
      {"f/5.6", "f/6.3", "f/6.7", "f/7.1"},
      {"f/8", "f/9", "f/9.5", "f/10"},
      {"f/11", "f/13", "f/13", "f/14"},
      {"f/16", "f/18", "f/19", "f/20"},
      {"f/22", "f/25", "f/27", "f/29"},
      {"f/32"},
  };
  int entries = 0;
  const int offsets[] = {0, 3, 4, 5};
  for (std::size_t stop = 0; stop < stops.size(); ++stop) {
    for (std::size_t step = 0; step < stops[stop].size(); ++step) {
      const std::int64_t code = 8 + 8 * static_cast<std::int64_t>(stop) + offsets[step];
      EXPECT_EQ(apertureLabel(B::canon, code), stops[stop][step]) << "code " << code;
      ++entries;
    }
  }
  // Ten full rows of 4 plus f/32 make 41.
  EXPECT_EQ(entries, 41);
  // Code 1 would be about f/0.74 and is held at f/1; 254 is held at f/32 in the same way.
  expectApertureLabels({
      {B::canon, 1, "f/1"},
      {B::canon, 254, "f/32"},
      {B::canon, 0, kDash},
      {B::canon, 255, kDash},
      {B::canon, 0xFFFF, kDash},
      {B::canon, 0xFFFFFFFF, kDash},
  });
}

TEST(ExposureValueLabels, FujifilmLongTimesFractionsAndMinutes) {
  // Codes are microseconds, except for the special values from 64000030 to 64000180, which stand
  // for whole minutes. Read as a time, 64000030 would be 64 s, so these must be matched first. A
  // sixth of a stop is a ratio of about 1.122: 67 s is 1.117 times 60 s and still reads 60", while
  // 68 s is 1.133 times and is written out as 1'08".
  std::vector<LabelCase> cases{
      {B::fuji, 0xFFFFFFFF, "B"},
      {B::fuji, 0, kDash},
      {B::fuji, 0xFFFF, kDash},
      {B::fuji, 64000030, "2'00\""},
      {B::fuji, 64000060, "4'00\""},
      {B::fuji, 64000090, "8'00\""},
      {B::fuji, 64000120, "15'00\""},
      {B::fuji, 64000150, "30'00\""},
      {B::fuji, 64000180, "60'00\""},
      {B::fuji, 500000, "0.5\""},
      {B::fuji, 4000, "1/250"},
      // A sixth of a stop either side of the long-time marks.
      {B::fuji, 360000, "0.4\""},
      {B::fuji, 350000, "1/3"},
      {B::fuji, 67000000, "60\""},
      {B::fuji, 68000000, "1'08\""},
      // Between two marks, further than a sixth of a stop from both.
      {B::fuji, 700000, "0.8\""},
      {B::fuji, 17000000, "15\""},
      // Minutes and seconds from 100 s.
      {B::fuji, 99400000, "1'39\""},
      {B::fuji, 100000000, "1'40\""},
      {B::fuji, 1, "1/32000"},
  };
  // Fujifilm's long-time marks, each at its own time in microseconds.
  for (const char* mark : {"0.4", "0.5", "0.6", "0.8", "1",  "1.3", "1.6", "2",  "2.5", "3.2", "4", "5",
                           "6",   "8",   "10",  "13",  "15", "20",  "25",  "30", "40",  "50",  "60"}) {
    // Rounds instead of truncating, since the decimal mark times a million may land just below the
    // whole number.
    cases.push_back({B::fuji, std::llround(std::stod(mark) * 1e6), std::string(mark) + "\""});
  }
  // Its fractions, each at the microsecond nearest 1/denominator.
  for (const int denominator : {3,    4,    5,    6,    8,    10,   13,   15,   20,   25,    30,    40,   50,
                                60,   80,   100,  125,  160,  200,  250,  320,  400,  500,   640,   800,  1000,
                                1250, 1600, 2000, 2500, 3200, 4000, 5000, 6400, 8000, 12000, 16000, 32000}) {
    // Most short times are no whole number of microseconds: 1/32000 s is 31.25 and is sent as 31,
    // which must still read 1/32000.
    cases.push_back({B::fuji, std::llround(1e6 / denominator), "1/" + std::to_string(denominator)});
  }
  expectShutterLabels(cases);
}

TEST(ExposureValueLabels, PanasonicMarksSecondsWithBit31) {
  // 1300 shows the effect of the bit: with it the code is 1.3 s, without it 1/1.3. The bulb code
  // has bit 31 set as well, so it must be tested before the seconds.
  expectShutterLabels({
      {B::panasonic, 0xFFFFFFFF, "BULB"},
      {B::panasonic, kPanasonicSeconds | 1300, "1.3\""},
      {B::panasonic, kPanasonicSeconds | 60000, "60\""},
      {B::panasonic, kPanasonicSeconds | 500, "0.5\""},
      {B::panasonic, 8000000, "1/8000"},
      {B::panasonic, 250000, "1/250"},
      {B::panasonic, 1300, "1/1.3"},
      {B::panasonic, 0, kDash},
  });
}

TEST(ExposureValueLabels, OmSystemWritesTheReducedFraction) {
  // The four named codes would also read as fractions with numerator 65535, so they must be caught
  // first. A fraction is cut by ten just when both parts allow it: 60/10 becomes 6/1 and reads 6",
  // while 13/10 stays as it is.
  expectShutterLabels({
      {B::olympus, 0xFFFFFFFA, "COMPOSITE"},
      {B::olympus, 0xFFFFFFFB, "TIME"},
      {B::olympus, 0xFFFFFFFC, "BULB"},
      {B::olympus, 0xFFFFFFFF, "AUTO"},
      {B::olympus, packed(60, 10), "6\""},
      {B::olympus, packed(600, 10), "60\""},
      {B::olympus, packed(1, 10), "1/10"},
      {B::olympus, packed(13, 10), "13/10"},
      {B::olympus, packed(1, 250), "1/250"},
      {B::olympus, packed(100, 100), "10/10"},  // divided by ten once only
      {B::olympus, packed(1, 0), kDash},
  });
}

TEST(ExposureValueLabels, AperturesByMake) {
  // Sony, Nikon and Fujifilm codes are the f-number times 100, OM System codes times 10, and
  // Panasonic gives a dash for both codes tried. Sony rounds to a tenth, so 1234 reads f/12.3,
  // whereas Fujifilm snaps to its own scale, so 430 reads f/4.5.
  std::vector<LabelCase> cases{
      {B::sony, 420, "f/4.2"},       {B::sony, 800, "f/8"},    {B::sony, 560, "f/5.6"},      {B::sony, 1234, "f/12.3"},
      {B::nikon, 1100, "f/11"},      {B::nikon, 350, "f/3.5"}, {B::sony, 0, kDash},          {B::sony, 0xFFFF, kDash},
      {B::nikon, 0xFFFFFFFF, kDash}, {B::olympus, 40, "f/4"},  {B::olympus, 56, "f/5.6"},    {B::olympus, 0, kDash},
      {B::panasonic, 40, kDash},     {B::panasonic, 0, kDash}, {B::fuji, 430, "f/4.5"},      {B::fuji, 1, "f/1"},
      {B::fuji, 0, kDash},           {B::fuji, 0xFFFF, kDash}, {B::fuji, 0xFFFFFFFF, kDash},
  };
  // Fujifilm's f-numbers, each from its own code.
  for (const char* f : {"1", "1.1", "1.2", "1.4", "1.6", "1.8", "2",  "2.2", "2.5", "2.8", "3.2", "3.5", "4",  "4.5",
                        "5", "5.6", "6.3", "7.1", "8",   "9",   "10", "11",  "13",  "14",  "16",  "18",  "20", "22"}) {
    // Rounding matters because a product such as 1.1 × 100 is not exactly 110 in binary floating
    // point.
    cases.push_back({B::fuji, std::llround(std::stod(f) * 100), std::string("f/") + f});
  }
  expectApertureLabels(cases);
}

}  // namespace
}  // namespace orvane::camera
