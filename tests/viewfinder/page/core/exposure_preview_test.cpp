/*
 * Pins the numbers and texts that an exposure preview derives from aperture, shutter time and ISO.
 * computeExposurePreview holds the inputs to their ranges and yields an EV at ISO 100 together
 * with the difference from a fixed reference exposure. That difference then feeds both
 * formatRelativeEv and exposureVeil. The remaining tests cover the choice lists and how closely a
 * current value must match a choice. No state is shared between the tests.
 */
#include "viewfinder/page/core/exposure_preview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace orvane::viewfinder {
namespace {

// Expected values worked out by hand from EV = log2(N² / t) and the
// reference S t / N² = 100 · (1/125) / 64.
TEST(ExposurePreview, ValuesAndTheirTextsAgainstTheReference) {
  // ev100 is log2(N² / t) less log2(ISO / 100), and relative is the reference's 12.9658 less
  // ev100, held to -6..+6. For f/2.8, 1/30 s and ISO 3200 that is 7.88 - 5 = 2.88, about 10.09
  // stops above the reference, which becomes 6. Only the difference is limited: the dark row keeps
  // its ev100 of 23.97.
  const struct {
    const char* name;
    double aperture;
    double shutter;
    long long iso;
    double ev100;
    double relative;
    const char* relativeText;
    const char* ev100Text;
  } cases[] = {
      {"the reference", 8, 1.0 / 125, 100, 12.9658, 0, "0 EV", "13.0"},
      {"two stops closed", 16, 1.0 / 125, 100, 14.9658, -2, "-2.0 EV", "15.0"},
      {"two stops open", 4, 1.0 / 125, 100, 10.9658, 2, "+2.0 EV", "11.0"},
      {"1/60 s", 8, 1.0 / 60, 100, std::log2(3840.0), std::log2(125.0 / 60), "+1.1 EV", "11.9"},
      {"bright night shot clamped to +6", 2.8, 1.0 / 30, 3200, std::log2(7.84 * 30) - 5, 6, "+6.0 EV", "2.9"},
      {"dark clamped to -6", 32, 0.000125, 50, std::log2(1024 / 0.000125) + 1, -6, "-6.0 EV", "24.0"},
  };
  for (const auto& c : cases) {
    const ExposurePreviewValues v = computeExposurePreview(c.aperture, c.shutter, c.iso);
    // The wider tolerance is for the expected EVs that are typed with four decimals; the relative
    // values are exact or computed.
    EXPECT_NEAR(v.ev100, c.ev100, 1e-4) << c.name;
    EXPECT_NEAR(v.relativeEv, c.relative, 1e-9) << c.name;
    EXPECT_EQ(formatRelativeEv(v.relativeEv), c.relativeText) << c.name;
    EXPECT_EQ(formatEv100(v.ev100), c.ev100Text) << c.name;
  }
}

TEST(ExposurePreview, InputsAreKeptWithinTheirRanges) {
  // The ranges are f/1 to f/32, 1/8000 s (0.000125) to 30 s, and ISO 50 to 51200. A value outside
  // moves to the nearer end and leaves the other two as given.
  const struct {
    const char* name;
    double aperture;
    double shutter;
    long long iso;
    double keptAperture;
    double keptShutter;
    int keptIso;
  } cases[] = {
      {"inside", 5.6, 0.5, 800, 5.6, 0.5, 800},
      {"aperture below f/1", 0.7, 0.5, 800, 1.0, 0.5, 800},
      {"aperture above f/32", 45, 0.5, 800, 32, 0.5, 800},
      {"shutter below 1/8000", 2.8, 0.0001, 800, 2.8, 0.000125, 800},
      {"shutter above 30 s", 2.8, 60, 800, 2.8, 30, 800},
      {"ISO 30 read as 50", 8, 0.008, 30, 8, 0.008, 50},
      {"ISO 25600 kept", 8, 0.008, 25600, 8, 0.008, 25600},
      {"ISO above 51200", 8, 0.008, 102400, 8, 0.008, 51200},
  };
  for (const auto& c : cases) {
    const ExposurePreviewValues v = computeExposurePreview(c.aperture, c.shutter, c.iso);
    EXPECT_DOUBLE_EQ(v.aperture, c.keptAperture) << c.name;
    EXPECT_DOUBLE_EQ(v.shutterSeconds, c.keptShutter) << c.name;
    EXPECT_EQ(v.iso, c.keptIso) << c.name;
  }
  EXPECT_EQ(clampExposureIso(30), 50);
  EXPECT_EQ(clampExposureIso(51201), 51200);
}

TEST(ExposurePreview, TheVeilOfEachExposure) {
  // Strength is 1 - 2^-|relative|; at the 0.08 threshold that is about 0.054.
  const double k008 = 1 - std::exp2(-0.08);
  // Opacity is the strength, at most 0.82, times 0.36 for a white veil or 0.72 for a dark one. One
  // stop darker gives 0.72 · (1 - 1/2) = 0.36. At 2.47 stops the strength is 0.8195, so the cap
  // does not act yet.
  const struct {
    const char* name;
    double relative;
    std::optional<ExposureVeil> veil;
  } cases[] = {
      {"at the reference", 0, std::nullopt},
      {"just under the threshold", 0.079, std::nullopt},
      {"just under the threshold, darker", -0.079, std::nullopt},
      {"at the threshold", 0.08, ExposureVeil{true, 0.36 * k008}},
      {"at the threshold, darker", -0.08, ExposureVeil{false, 0.72 * k008}},
      {"two stops darker", -2, ExposureVeil{false, 0.72 * 0.75}},
      {"two stops brighter", 2, ExposureVeil{true, 0.36 * 0.75}},
      {"one stop darker", -1, ExposureVeil{false, 0.72 * 0.5}},
      {"2.5 stops, just under the cap", 2.47, ExposureVeil{true, 0.36 * (1 - std::exp2(-2.47))}},
      {"strength capped at 0.82", 6, ExposureVeil{true, 0.36 * 0.82}},
      {"strength capped at 0.82, darker", -6, ExposureVeil{false, 0.72 * 0.82}},
  };
  for (const auto& c : cases) {
    const std::optional<ExposureVeil> veil = exposureVeil(c.relative);
    // Once both optionals agree, c.veil can be dereferenced whenever veil holds a value.
    ASSERT_EQ(veil.has_value(), c.veil.has_value()) << c.name;
    if (!veil) continue;
    EXPECT_EQ(veil->white, c.veil->white) << c.name;
    EXPECT_NEAR(veil->opacity, c.veil->opacity, 1e-12) << c.name;
  }
}

TEST(ExposurePreview, ApertureShutterAndEvTexts) {
  // 9.96 rounds to 10.0 and loses its zero, while 22.4 shows no decimal at all. Times under a
  // second become a rounded reciprocal, so 0.008 reads 1/125. A difference that rounds to zero
  // drops its sign, and 0.05 is the first to show one.
  const struct {
    double value;
    const char* text;
  } apertures[] = {{1.2, "f/1.2"}, {2.0, "f/2"}, {5.6, "f/5.6"}, {8, "f/8"}, {9.96, "f/10"}, {10, "f/10"},
                   {11, "f/11"},   {16, "f/16"}, {22.4, "f/22"}},
    shutters[] = {{0.000125, "1/8000"}, {1.0 / 60, "1/60"}, {0.008, "1/125"}, {0.5, "1/2"}, {1, "1s"},
                  {1.5, "1.5s"},        {2, "2s"},          {15, "15s"},      {0, ""},     {-1, ""}},
    evs[] = {{0, "0 EV"},         {0.049, "0 EV"},         {-0.049, "0 EV"}, {0.05, "+0.1 EV"},
             {1.27, "+1.3 EV"},   {-2, "-2.0 EV"},         {-0.3, "-0.3 EV"}};
  for (const auto& a : apertures) EXPECT_EQ(formatAperture(a.value), a.text) << a.value;
  for (const auto& s : shutters) EXPECT_EQ(formatShutterTime(s.value), s.text) << s.value;
  for (const auto& e : evs) EXPECT_EQ(formatRelativeEv(e.value), e.text) << e.value;
}

TEST(ExposurePreview, ChoiceListsAndTheirLabels) {
  const char* apertureLabels[] = {"f/1.2", "f/1.4", "f/1.8", "f/2", "f/2.8", "f/4", "f/5.6", "f/8", "f/11", "f/16"};
  const char* shutterLabels[] = {"1/8000", "1/4000", "1/2000", "1/1000", "1/500", "1/250", "1/125",
                                 "1/60",   "1/30",   "1/15",   "1/8",    "1/4",   "1/2",   "1s",
                                 "2s",     "4s",     "8s",     "15s",    "30s"};
  const int isos[] = {50, 100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600};
  // The sizes must match before the loops below, which index both lists by the length of the
  // expected one.
  ASSERT_EQ(kExposureApertureChoices.size(), std::size(apertureLabels));
  ASSERT_EQ(kExposureShutterChoices.size(), std::size(shutterLabels));
  ASSERT_EQ(kExposureIsoChoices.size(), std::size(isos));
  for (std::size_t i = 0; i < std::size(apertureLabels); ++i) {
    EXPECT_EQ(formatAperture(kExposureApertureChoices[i]), apertureLabels[i]) << i;
  }
  for (std::size_t i = 0; i < std::size(shutterLabels); ++i) {
    EXPECT_EQ(formatShutterTime(kExposureShutterChoices[i]), shutterLabels[i]) << i;
  }
  for (std::size_t i = 0; i < std::size(isos); ++i) EXPECT_EQ(kExposureIsoChoices[i], isos[i]) << i;
}

TEST(ExposurePreview, ChipSelectionToleranceOnBothSides) {
  EXPECT_TRUE(isApertureChoiceSelected(1.2, 1.2));
  // Apertures match within an absolute 0.01, whatever the f-number.
  EXPECT_TRUE(isApertureChoiceSelected(2.009, 2.0));
  EXPECT_FALSE(isApertureChoiceSelected(2.011, 2.0));
  EXPECT_FALSE(isApertureChoiceSelected(2.2, 2.0));
  // 1 % of the chip's own time.
  EXPECT_TRUE(isShutterChoiceSelected(1.0 / 60 * 1.009, 1.0 / 60));
  EXPECT_FALSE(isShutterChoiceSelected(1.0 / 60 * 1.011, 1.0 / 60));
  // One per cent of 30 s is 0.3 s, so 29.8 matches and 29.6 does not. ISO values have to be equal.
  EXPECT_TRUE(isShutterChoiceSelected(29.8, 30));
  EXPECT_FALSE(isShutterChoiceSelected(29.6, 30));
  EXPECT_TRUE(isIsoChoiceSelected(400, 400));
  EXPECT_FALSE(isIsoChoiceSelected(401, 400));
}

}  // namespace
}  // namespace orvane::viewfinder
