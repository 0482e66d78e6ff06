/*
 * Checks the arithmetic behind the angle of view and framing results against fixed numbers,
 * without any widget. A framing case goes from sensor size and inputs to an orientation, two focal
 * lengths that would just fit the subject along the long and the short edge, and a recommended
 * one, which is the smaller of them reduced by the margin. Field size and fill follow from the
 * recommended length.
 */
#include "planning/exposure/framing/core/focal_length_sums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace orvane::planning {
namespace {

TEST(FramingSubjects, TheSevenSubjectsInStoredOrder) {
  const struct {
    const char* name;
    double width, height;
  } want[] = {{"Person", 0.5, 1.75}, {"Lion", 2.2, 1.2},     {"Bird", 0.22, 0.1}, {"Airplane", 60, 15},
              {"Building", 30, 50},  {"Car", 4.5, 1.5},     {"Custom", 2, 2}};
  const auto& subjects = framingSubjects();
  // The loop runs over the real list, so want needs a row for each of its subjects. A subject's
  // index is stored as a preference, so the order matters as well as the sizes.
  for (std::size_t i = 0; i < subjects.size(); ++i) {
    EXPECT_STREQ(subjects[i].name, want[i].name) << i;
    EXPECT_EQ(subjects[i].width, want[i].width) << i;
    EXPECT_EQ(subjects[i].height, want[i].height) << i;
  }
}

TEST(AngleOfViewSums, FullFrameAndApsC) {
  const AngleOfViewSums ff = angleOfViewSums(36, 24, 50);
  EXPECT_NEAR(ff.horizontalDegrees, 39.598, 1e-3);
  EXPECT_NEAR(ff.verticalDegrees, 26.991, 1e-3);
  EXPECT_NEAR(ff.diagonalDegrees, 46.793, 1e-3);
  EXPECT_DOUBLE_EQ(ff.equivalent35mm, 50);
  EXPECT_DOUBLE_EQ(ff.cropFactor, 1);
  const AngleOfViewSums apsc = angleOfViewSums(23.5, 15.6, 35);
  // The two ratios differ: the equivalent length uses the widths, 35 · 36 / 23.5 = 53.617, while
  // the crop factor uses the diagonals, 43.27 / 28.21 = 1.534.
  EXPECT_NEAR(apsc.equivalent35mm, 53.617, 1e-3);
  EXPECT_NEAR(apsc.cropFactor, 1.5339, 1e-4);
}

TEST(FramingSums, DefaultPersonOnFullFrame) {
  const FramingSums s = framingSums(36, 24, FramingInputs{});
  EXPECT_TRUE(s.portrait);
  // The subject is 0.5 × 1.75 m at 20 m: 36 · 20 / 1.75 = 411 and 24 · 20 / 0.5 = 960. A margin of
  // 0.1 on both sides leaves 0.8 of the smaller one, 329.
  EXPECT_EQ(std::lround(s.focalLong), 411);
  EXPECT_EQ(std::lround(s.focalShort), 960);
  EXPECT_EQ(std::lround(s.recommended), 329);
  EXPECT_EQ(std::lround(s.equivalent35mm), 329);
  EXPECT_EQ(formatFramingLength(s.fieldLong), "2.2 m");
  EXPECT_EQ(formatFramingLength(s.fieldShort), "1.5 m");
  EXPECT_NEAR(s.fillWidth, 0.343, 5e-4);
  EXPECT_NEAR(s.fillHeight, 0.8, 1e-9);
  EXPECT_NEAR(s.frameAspect, 24.0 / 36, 1e-12);
  EXPECT_NEAR(s.subjectAspect, 0.5 / 1.75, 1e-12);
}

TEST(FramingSums, LionOnApsCWithoutMargin) {
  const FramingSums s = framingSums(23.5, 15.6, {2.2, 1.2, 30, 0, std::nullopt});
  EXPECT_FALSE(s.portrait);
  EXPECT_EQ(std::lround(s.focalLong), 320);
  EXPECT_EQ(std::lround(s.focalShort), 390);
  EXPECT_EQ(std::lround(s.recommended), 320);
  EXPECT_EQ(std::lround(s.equivalent35mm), 491);
  EXPECT_NEAR(s.frameAspect, 23.5 / 15.6, 1e-12);
  EXPECT_NEAR(s.fillWidth, 1, 1e-9) << "no margin fills the long edge";
}

TEST(FramingSums, MarginScalesTheSmallerEdgeLength) {
  FramingInputs in{3, 2, 50, 0, std::nullopt};
  const double tight = framingSums(36, 24, in).recommended;
  EXPECT_DOUBLE_EQ(tight, std::min(framingSums(36, 24, in).focalLong, framingSums(36, 24, in).focalShort));
  in.margin = 0.4;
  // Both edges give 600 mm here; a margin of 0.4 on both sides leaves 1 − 0.8 = 0.2 of it, 120 mm.
  EXPECT_NEAR(framingSums(36, 24, in).recommended, tight / 5, 1e-9);
}

TEST(FramingSums, OrientationSquareSubjectAndOverride) {
  // The custom 2 × 2 m subject is framed in landscape unless portrait is picked.
  FramingInputs square{2, 2, 10, 0.1, std::nullopt};
  EXPECT_FALSE(framingSums(36, 24, square).portrait);
  square.portraitOverride = true;
  EXPECT_TRUE(framingSums(36, 24, square).portrait);
  FramingInputs tall{0.5, 1.75, 20, 0.1, false};
  const FramingSums s = framingSums(36, 24, tall);
  EXPECT_FALSE(s.portrait) << "the picked orientation wins";
  EXPECT_EQ(s.alongLong, 0.5);
  EXPECT_EQ(s.alongShort, 1.75);
}

TEST(FramingText, LengthsAndMarginPercent) {
  const struct {
    double metres;
    const char* text;
  } lengths[] = {{2.1875, "2.2 m"}, {999.9, "999.9 m"}, {1000, "1.0 km"}, {1500, "1.5 km"}, {0.04, "0.0 m"}};
  for (const auto& c : lengths) EXPECT_EQ(formatFramingLength(c.metres), c.text) << c.metres;
  const struct {
    double margin;
    int percent;
  } margins[] = {{0, 0}, {0.004, 0}, {0.005, 1}, {0.05, 5}, {0.1, 10}, {0.4, 40}};
  // Half a percent rounds up, so 0.005 gives 1 while 0.004 gives 0.
  for (const auto& c : margins) EXPECT_EQ(compositionMarginPercent(c.margin), c.percent) << c.margin;
}

}  // namespace
}  // namespace orvane::planning
