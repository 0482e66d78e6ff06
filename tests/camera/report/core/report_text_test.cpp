/*
 * Checks the helpers that turn numbers and texts into report lines: single values, shortened value
 * lists, histograms folded to a fixed size, and titled sections. The formatters return a string,
 * while writeIndentedSection appends to one. The expected strings are exact, so a changed
 * separator or digit count fails here.
 */
#include "camera/report/core/report_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace orvane::camera {
namespace {

std::vector<std::int64_t> oneTo(int n) {
  std::vector<std::int64_t> values(n);
  std::iota(values.begin(), values.end(), 1);
  return values;
}

TEST(ReportText, ValueForms) {
  EXPECT_EQ(reportFlag(true), "true");
  EXPECT_EQ(reportFlag(false), "false");
  // A whole number keeps one decimal, and a small one such as 0.000125 stays out of exponent form.
  EXPECT_EQ(reportReal(5), "5.0");
  EXPECT_EQ(reportReal(0.3), "0.3");
  EXPECT_EQ(reportReal(0.000125), "0.000125");
  EXPECT_EQ(reportReal(1.0 / 3), "0.3333333333333333");
  EXPECT_EQ(reportFixed(29.97, 2), "29.97");
  EXPECT_EQ(reportFixed(0.0125, 6), "0.012500");
  EXPECT_EQ(formatPeakLevel(0.5), "0.5000");
  EXPECT_EQ(formatPeakLevel(0.98765), "0.9877");
}

TEST(ReportText, ValueListsAreCutOnlyPastEight) {
  EXPECT_EQ(formatAcceptedValues({}), "accepts[0]: ");
  EXPECT_EQ(formatAcceptedValues(oneTo(8)), "accepts[8]: 1 2 3 4 5 6 7 8");
  // Nine values become the first four, a mark and the last two, while the brackets keep the full
  // count of 9. The sweep form below has no count and uses & as its mark.
  EXPECT_EQ(formatAcceptedValues(oneTo(9)), "accepts[9]: 1 2 3 4 … 8 9");
  EXPECT_EQ(formatAcceptedValues({-3, 0}), "accepts[2]: -3 0");
  EXPECT_EQ(formatSweepValues(oneTo(8)), "1 2 3 4 5 6 7 8");
  EXPECT_EQ(formatSweepValues(oneTo(9)), "1 2 3 4 & 8 9");
  EXPECT_EQ(formatSweepValues(oneTo(40)), "1 2 3 4 & 39 40");
  EXPECT_EQ(formatSweepValues({}), "");
}

TEST(ReportText, HistogramsFoldIntoSixteenBuckets) {
  // 10 counts: width 1, the counts then six zeros.
  EXPECT_EQ(compressHistogram(oneTo(10)), "1,2,3,4,5,6,7,8,9,10,0,0,0,0,0,0");
  // 256 ones: width 16, every bucket 16.
  EXPECT_EQ(compressHistogram(std::vector<std::int64_t>(256, 1)),
            "16,16,16,16,16,16,16,16,16,16,16,16,16,16,16,16");
  // 257 counts: width 17, so the last bucket holds counts 255 and 256 only.
  std::vector<std::int64_t> counts(257, 0);
  // The width is 257 / 16 rounded up. Bucket 14 covers indexes 238 to 254, so the 100 lands there,
  // and bucket 15 gets 5 + 7 = 12.
  counts[254] = 100;
  counts[255] = 5;
  counts[256] = 7;
  EXPECT_EQ(compressHistogram(counts), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,100,12");
  EXPECT_EQ(compressHistogram({42}), "42,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(compressHistogram({}), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

TEST(ReportText, IndentedSections) {
  std::string out;
  writeIndentedSection(out, "journal (last start):", {});
  EXPECT_EQ(out, "") << "an empty list writes nothing, not even the title";
  writeIndentedSection(out, "journal (last start):", {"open", "start 1920x1080"});
  EXPECT_EQ(out, "journal (last start):\n  open\n  start 1920x1080\n");
  EXPECT_EQ(joinTexts({"a", "b", "c"}, " | "), "a | b | c");
  EXPECT_EQ(joinTexts({}, ","), "");
}

}  // namespace
}  // namespace orvane::camera
