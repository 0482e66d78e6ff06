/*
 * Checks the English texts on the timelapse cards and the rules that sort a pretest result into
 * good, clipped or failed. The functions are called directly with plain values, without widgets or
 * a camera. Those that need translated wording take the message object from one shared helper,
 * while the number formatting is tested without it.
 */
#include <gtest/gtest.h>

#include "l10n/generated/cards_messages.h"
#include "planning/exposure/timelapse/jpeg_pretest_result.h"
#include "planning/exposure/timelapse/timelapse_card_texts.h"
#include "root/locales/message_classes.h"
#include "common/l10n/message_lookup.h"

namespace orvane::planning {
namespace {

// Both objects are static because the returned reference must outlive the call. The lookup result
// comes first since the message object is built from it.
const l10n::cards::Messages& englishTexts() {
  static const auto messages = root::lookupCardMessages(common::parseLocaleName("en"));
  static const l10n::cards::Messages texts(*messages);
  return texts;
}

// The table mixes whole stops with fractional ones: 8 must not become f/8.0, and 5.6 must keep its
// decimal.
TEST(TimelapseCardTexts, FNumberLabelsHaveNoDecimalsWhenWholeElseOne) {
  const std::pair<double, const char*> cases[] = {
      {8, "f/8"}, {5.6, "f/5.6"}, {2.8, "f/2.8"}, {11, "f/11"}, {1.4, "f/1.4"}, {22, "f/22"}, {7.1, "f/7.1"}};
  for (const auto& [fNumber, text] : cases) EXPECT_EQ(formatFNumberLabel(fNumber), text) << fNumber;
}

// Covers both shutter styles: 1/250 of a second is printed as a fraction, 15 seconds with the
// seconds mark. No exposure at all gives a dash.
TEST(TimelapseCardTexts, CameraExposureIsShutterApertureAndIsoOrADash) {
  EXPECT_EQ(formatCameraExposure(std::nullopt), "—");
  EXPECT_EQ(formatCameraExposure(CameraExposure{.iso = 100, .fNumber = 8, .shutterSeconds = 1.0 / 250}),
            "1/250 · f/8 · ISO 100");
  EXPECT_EQ(formatCameraExposure(CameraExposure{.iso = 3200, .fNumber = 2.8, .shutterSeconds = 15}),
            "15\" · f/2.8 · ISO 3200");
}

// The upper limit shown is the smaller of the interval and the saved maximum. With 30 saved, an
// interval of 10 shows 10 and the note, while 60 shows 30 without it.
TEST(TimelapseCardTexts, ShutterSummaryNotesTheSavedMaximumOnlyWhenTheIntervalCutsIt) {
  RampingRangeValues values;
  values.shutterShortest = 1.0 / 8000;
  values.shutterLongest = 30;
  EXPECT_EQ(shutterRangeSummary(englishTexts(), values, 10), "1/8000–10\" for this interval · saved max 30\"");
  EXPECT_EQ(shutterRangeSummary(englishTexts(), values, 60), "1/8000–30\"");
  // Equal to the interval: nothing is cut.
  EXPECT_EQ(shutterRangeSummary(englishTexts(), values, 30), "1/8000–30\"");
  // One second below the saved maximum is already a cut, which fixes the boundary between 29 and
  // 30.
  EXPECT_EQ(shutterRangeSummary(englishTexts(), values, 29), "1/8000–29\" for this interval · saved max 30\"");
}

// Each value is different, so a mix-up shows: the ISO range ends at the ceiling of 25600, while
// the usable maximum of 6400 appears as the preferred limit.
TEST(TimelapseCardTexts, ApertureAndIsoSummaries) {
  RampingRangeValues values;
  values.apertureWidest = 2.8;
  values.apertureNarrowest = 16;
  values.planAperture = 5.6;
  values.isoFloor = 100;
  values.isoMaxUsable = 6400;
  values.isoCeiling = 25600;
  EXPECT_EQ(apertureRangeSummary(englishTexts(), values), "f/2.8–f/16 · prefer f/5.6");
  EXPECT_EQ(isoRangeSummary(englishTexts(), values), "100–25600 · preferred ≤6400");
}

TEST(TimelapseCardTexts, FocusMessageNamesTheModeOrADash) {
  EXPECT_EQ(focusNotManualMessage(englishTexts(), std::string("AF-C")),
            "The camera is currently in AF-C. Finish focusing, then switch to MF so the camera cannot refocus during "
            "the timelapse.");
  // rfind with position 0 can match only at the start, so comparing with 0 is a prefix test. An
  // unknown focus mode is shown as a dash.
  EXPECT_EQ(focusNotManualMessage(englishTexts(), std::nullopt).rfind("The camera is currently in —. Finish", 0), 0u);
}

TEST(JpegPretestResult, TheCardTextFollowsTheStatusTable) {
  using S = AdaptiveTimelapseJpegPretestStatus;
  // The two measurements differ in the clipped flag alone, so that flag must be what selects
  // between the two success texts.
  JpegPretestMeasurement clean{.width = 160, .height = 120};
  JpegPretestMeasurement clipped = clean;
  clipped.highlightsClipped = true;
  const struct {
    JpegPretestResult result;
    const char* start;
  } cases[] = {
      {{S::success, "jpeg", clipped}, "The returned JPEG has significant clipped highlights."},
      {{S::success, "jpeg", clean}, "No significant full-frame clipping was found in the returned JPEG."},
      {{S::unavailable, std::nullopt, std::nullopt}, "For this pretest, set the Sony PC Remote Still Image Save"},
      {{S::noUniqueMatch, std::nullopt, std::nullopt}, "The returned files could not be matched uniquely"},
      {{S::decodeFailed, std::nullopt, std::nullopt}, "The camera returned data, but it was not a complete"},
      {{S::captureFailed, std::nullopt, std::nullopt}, "The pretest capture failed. Check the camera connection"},
  };
  // Only the beginning of each text is compared, so the rest of the wording can change without
  // touching the table. The failing start is printed to identify the case.
  for (const auto& c : cases) {
    EXPECT_EQ(pretestResultText(englishTexts(), c.result).rfind(c.start, 0), 0u) << c.start;
  }
}

// Starts from a result that counts as good and then takes away one condition at a time: the JPEG,
// the measurement, the success status. Clipped needs the JPEG too, so a clipped measurement
// without it is not enough.
TEST(JpegPretestResult, GoodNeedsSuccessTheJpegAndTheMeasurement) {
  using S = AdaptiveTimelapseJpegPretestStatus;
  JpegPretestMeasurement clipped{.highlightsClipped = true};
  EXPECT_TRUE(isGoodPretest({S::success, "jpeg", JpegPretestMeasurement{}}));
  EXPECT_FALSE(isGoodPretest({S::success, std::nullopt, JpegPretestMeasurement{}}));
  EXPECT_FALSE(isGoodPretest({S::success, "jpeg", std::nullopt}));
  EXPECT_FALSE(isGoodPretest({S::decodeFailed, "jpeg", JpegPretestMeasurement{}}));
  EXPECT_TRUE(isClippedPretest({S::success, "jpeg", clipped}));
  EXPECT_FALSE(isClippedPretest({S::success, "jpeg", JpegPretestMeasurement{}}));
  EXPECT_FALSE(isClippedPretest({S::success, std::nullopt, clipped}));
}

// The highest of 240, 251 and 199 gives 251. The share is 12345 / 24000000 = 0.0514%, which two
// decimals show as 0.05%.
TEST(JpegPretestResult, DetailsLineTakesTheLargestPercentileAndTwoDecimals) {
  JpegPretestMeasurement measurement{.width = 6000,
                                     .height = 4000,
                                     .highlightsClipped = false,
                                     .p99Red = 240,
                                     .p99Green = 251,
                                     .p99Blue = 199,
                                     .clippedPixels = 12345,
                                     .pixels = 24000000};
  EXPECT_EQ(jpegDetailsLine(englishTexts(), measurement),
            "Returned JPEG: 6000 × 4000 · RGB highlight code 251/255 · clipped pixels 0.05%");
  // With no pixels there is nothing to divide by, and the text must still be 0.00.
  measurement.pixels = 0;
  measurement.clippedPixels = 0;
  EXPECT_EQ(clippedPercentText(measurement), "0.00");
}

}  // namespace
}  // namespace orvane::planning
