#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane::l10n::cards {
class Messages;
}  // namespace orvane::l10n::cards

namespace orvane::planning {

enum class AdaptiveTimelapseJpegPretestStatus { success, unavailable, noUniqueMatch, decodeFailed, captureFailed };

// The whole-frame metering of a returned JPEG as the pretest card reads it:
// the image size, whether highlights are clipped, the 99th percentiles of the
// red, green and blue codes (0-255) and the clipped share of the pixels.
struct JpegPretestMeasurement {
  int width = 0;
  int height = 0;
  bool highlightsClipped = false;
  int p99Red = 0;
  int p99Green = 0;
  int p99Blue = 0;
  std::int64_t clippedPixels = 0;
  std::int64_t pixels = 0;

  friend bool operator==(const JpegPretestMeasurement&, const JpegPretestMeasurement&) = default;
};

// One matched test shot: its status, the returned JPEG and its measurement.
struct JpegPretestResult {
  AdaptiveTimelapseJpegPretestStatus status = AdaptiveTimelapseJpegPretestStatus::captureFailed;
  std::optional<std::string> jpeg;
  std::optional<JpegPretestMeasurement> measurement;
};

// Success with both the JPEG and its measurement.
bool isGoodPretest(const JpegPretestResult& result);
// A good pretest whose measurement has clipped highlights.
bool isClippedPretest(const JpegPretestResult& result);

// The sentence of the result card for the result's status (success split by
// clipping).
std::string pretestResultText(const l10n::cards::Messages& texts, const JpegPretestResult& result);

// The clipped pixels as a percentage of the pixels with two decimals ("0.00"
// without pixels).
std::string clippedPercentText(const JpegPretestMeasurement& measurement);

// "Returned JPEG: W × H · RGB highlight code C/255 · clipped pixels P%", C
// the largest of the three 99th percentiles.
std::string jpegDetailsLine(const l10n::cards::Messages& texts, const JpegPretestMeasurement& measurement);

}  // namespace orvane::planning
