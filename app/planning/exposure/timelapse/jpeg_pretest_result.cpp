/*
 * Judges a finished pretest and puts it into words for the result card. The two predicates build
 * on each other, and the details line takes its percentage from clippedPercentText.
 */
#include "planning/exposure/timelapse/jpeg_pretest_result.h"

#include <algorithm>
#include <cstdio>

#include "l10n/generated/cards_messages.h"

namespace orvane::planning {

// The status alone is not enough: callers may dereference the measurement once this returns true,
// as isClippedPretest does.
bool isGoodPretest(const JpegPretestResult& result) {
  return result.status == AdaptiveTimelapseJpegPretestStatus::success && result.jpeg && result.measurement;
}

bool isClippedPretest(const JpegPretestResult& result) {
  return isGoodPretest(result) && result.measurement->highlightsClipped;
}

std::string pretestResultText(const l10n::cards::Messages& texts, const JpegPretestResult& result) {
  using S = AdaptiveTimelapseJpegPretestStatus;
  switch (result.status) {
    case S::success:
      return result.measurement && result.measurement->highlightsClipped ? texts.adaptiveTlPretestClipped()
                                                                         : texts.adaptiveTlPretestHighlightsOk();
    case S::unavailable:
      return texts.adaptiveTlPretestSonyDestination();
    case S::noUniqueMatch:
      return texts.adaptiveTlPretestNoUniqueMatch();
    case S::decodeFailed:
      return texts.adaptiveTlPretestDecodeFailed();
    case S::captureFailed:
      return texts.adaptiveTlPretestCaptureFailed();
  }
  // Reached only by a value outside the enum; it reads as a failed capture.
  return texts.adaptiveTlPretestCaptureFailed();
}

std::string clippedPercentText(const JpegPretestMeasurement& measurement) {
  // The zero check avoids a division by zero. With 28,800 clipped pixels of 24,000,000 the share
  // is 0.0012, times 100 is 0.12, and the text is "0.12".
  const double percent = measurement.pixels > 0 ? static_cast<double>(measurement.clippedPixels) /
                                                      static_cast<double>(measurement.pixels) * 100.0
                                                : 0.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", percent);
  return text;
}

std::string jpegDetailsLine(const l10n::cards::Messages& texts, const JpegPretestMeasurement& measurement) {
  // The brightest channel stands for the frame, so clipping in one colour is not averaged away:
  // 243, 238 and 251 give 251.
  const int code = std::max({measurement.p99Red, measurement.p99Green, measurement.p99Blue});
  return texts.adaptiveTlJpegDetails(std::to_string(measurement.width), std::to_string(measurement.height),
                                     std::to_string(code), clippedPercentText(measurement));
}

}  // namespace orvane::planning
