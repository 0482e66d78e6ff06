/*
 * Checks reading and writing of the compact texts that hold angles for presets, with entries split
 * by commas and parts by colons. Band overrides need both a start and an end; core angles have a
 * start and an optional end. The parsers drop a bad entry and keep the good ones, and the band
 * text is also read back after writing.
 */
#include "planning/ephemeris/timelapse/core/timelapse_angle_texts.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

using P = TimelapsePreset;

// The built-in bands with a night Sun altitude of −18.
std::optional<BandAngles> builtIn(TimelapsePreset preset) {
  switch (preset) {
    case P::dayToNight: return BandAngles{0, -18};
    case P::nightToDay: return BandAngles{-18, 0};
    case P::sunrise: return BandAngles{-6, 6};
    case P::sunset: return BandAngles{6, -6};
    case P::moonrise: return BandAngles{0, 6};
    case P::moonset: return BandAngles{6, 0};
    default: return std::nullopt;
  }
}

TEST(TimelapseAngleTexts, BandOverridesRestoreClampedAndSkipWhatDoesNotParse) {
  struct Case {
    const char* text;
    BandOverrideMap expected;
  };
  // A value is held within 6 of the built-in angle: sunrise starts at −6, so −20 becomes −12, and
  // dayToNight ends at −18, so −30 becomes −24.
  const Case cases[] = {
      {"", {}},
      {"sunrise:-20:6,foo:1:2,sunset:1", {{P::sunrise, {-12, 6}}}},
      {"sunrise:-5.0:6.0,moonset:7.0:0.0", {{P::sunrise, {-5, 6}}, {P::moonset, {7, 0}}}},
      // A later entry replaces an earlier one; the map keeps preset order.
      {"moonset:7:0,sunrise:-5:6,moonset:5:1", {{P::sunrise, {-5, 6}}, {P::moonset, {5, 1}}}},
      // Presets without a band, bad numbers, wrong part counts.
      {"mwcRise:1:2,sunrise:x:6,sunset:1:2:3,moonrise:1", {}},
      {"dayToNight:3:-30", {{P::dayToNight, {3, -24}}}},
      {"sunrise:nan:6,sunrise:-6:inf", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseBandOverrideText(c.text, builtIn), c.expected) << c.text;
  }
}

TEST(TimelapseAngleTexts, BandOverridesWriteShortestNumbersWithAFraction) {
  EXPECT_EQ(formatBandOverrideText({{P::moonset, {7, 0}}, {P::sunrise, {-5, 6}}}), "sunrise:-5.0:6.0,moonset:7.0:0.0");
  EXPECT_EQ(formatBandOverrideText({{P::sunset, {5.5, -1.5}}}), "sunset:5.5:-1.5");
  EXPECT_EQ(formatBandOverrideText({}), "");
  // Both angles lie within 6 of the built-in −18 and 0, so clamping leaves them alone and the text
  // must give back the same doubles, 0.1 included.
  const BandOverrideMap written{{P::nightToDay, {-17.25, 0.1}}};
  EXPECT_EQ(parseBandOverrideText(formatBandOverrideText(written), builtIn), written);
}

TEST(TimelapseAngleTexts, CoreAnglesRestoreStartWithinSixAndOptionalEnd) {
  struct Case {
    const char* text;
    CoreAngleMap starts;
    CoreAngleMap ends;
  };
  // The start is held between −6 and 6, while the end is taken as read: 31 stays 31. A start of 0
  // leaves no entry, so mwcRise:0 also wipes out the 3 before it.
  const Case cases[] = {
      {"mwcRise:9,mwcSet:0:x", {{P::mwcRise, 6}}, {}},
      {"mwcSet:0:20", {}, {{P::mwcSet, 20}}},
      {"mwcRise:-2.5:31,mwcSet:-9", {{P::mwcRise, -2.5}, {P::mwcSet, -6}}, {{P::mwcRise, 31}}},
      {"mwcRise:3,mwcRise:0", {}, {}},
      {"sunrise:3,mwcRise,mwcSet:1:2:3,mwcRise:y", {}, {}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    const CoreAngles angles = parseCoreAngleText(c.text);
    EXPECT_EQ(angles.startAngles, c.starts) << c.text;
    EXPECT_EQ(angles.endAltitudes, c.ends) << c.text;
  }
}

TEST(TimelapseAngleTexts, CoreAnglesWriteRiseThenSetWithZeroStartForAnEndOnly) {
  EXPECT_EQ(formatCoreAngleText({{{P::mwcSet, 2}, {P::mwcRise, -1.5}}, {{P::mwcSet, 25}}}),
            "mwcRise:-1.5,mwcSet:2.0:25.0");
  // The end is the third part, so a zero start has to be written to hold the place before it.
  EXPECT_EQ(formatCoreAngleText({{}, {{P::mwcSet, 20}}}), "mwcSet:0.0:20.0");
  EXPECT_EQ(formatCoreAngleText({}), "");
}

}  // namespace
}  // namespace orvane::planning
