/*
 * Chooses the best stretch of a night for exposures and does the arithmetic on such windows.
 * recommendExposureWindow cuts the counted segments into short pieces, samples and rates each one,
 * then grows a window outwards from the best. The remaining functions add up, print and fill
 * windows with frames, and do not depend on that choice.
 */
#include "planning/deep_sky/core/exposure_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

namespace orvane::planning {

namespace {

constexpr std::int64_t kPieceMs = 60000;

struct Piece {
  std::int64_t startMs;
  std::int64_t endMs;
  double quality;
  double altitude;
  bool moonUp;
};

double sinDegrees(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }

double pieceQuality(const NightVisibilitySample& sample) {
  double quality = sinDegrees(std::clamp(sample.altitude, 0.0, 90.0));
  if (sample.moonUp) {
    const double separation = std::clamp(sample.separation, 0.0, 180.0);
    quality -= 0.7 * std::clamp(sample.illumination, 0.0, 1.0) *
               sinDegrees(std::clamp(sample.moonAltitude, 0.0, 90.0)) * (0.25 + 0.75 * (1 - separation / 180));
  }
  return quality;
}

}  // namespace

std::optional<RecommendedExposureWindow> recommendExposureWindow(bool moonTimeCounts,
                                                                 const std::vector<VisibilitySegment>& segments,
                                                                 const VisibilitySampler& sampler) {
  std::vector<Piece> pieces;
  for (const VisibilitySegment& segment : countedSegmentDuration(segments, moonTimeCounts).segments) {
    // A segment of 150 s gives pieces of 60, 60 and 30 s, sampled at 30, 90 and 135 s.
    for (std::int64_t start = segment.startMs; start < segment.endMs; start += kPieceMs) {
      const std::int64_t end = std::min(start + kPieceMs, segment.endMs);
      const NightVisibilitySample sample = sampler(start + (end - start) / 2);
      // A dropped piece leaves a gap in time, which later stops the window from growing across it.
      if (!sample.observable || (!moonTimeCounts && sample.moonUp)) continue;
      pieces.push_back({start, end, pieceQuality(sample), sample.altitude, sample.moonUp});
    }
  }
  if (pieces.size() < 2) return std::nullopt;

  std::size_t best = 0;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    // The strict comparison keeps the earliest of equally rated pieces.
    if (pieces[i].quality > pieces[best].quality) best = i;
  }
  // The floor is tied to the best piece, not to the neighbour, so a slow decline cannot stretch
  // the window without limit: a best of 0.80 admits pieces down to 0.72.
  const double floor = pieces[best].quality - 0.08;
  std::size_t first = best;
  while (first > 0 && pieces[first - 1].endMs == pieces[first].startMs && pieces[first - 1].quality >= floor) {
    --first;
  }
  std::size_t last = best;
  while (last + 1 < pieces.size() && pieces[last + 1].startMs == pieces[last].endMs &&
         pieces[last + 1].quality >= floor) {
    ++last;
  }
  RecommendedExposureWindow window{pieces[first].startMs, pieces[last].endMs, pieces[first].altitude, true};
  for (std::size_t i = first; i <= last; ++i) {
    window.peakAltitude = std::max(window.peakAltitude, pieces[i].altitude);
    if (pieces[i].moonUp) window.moonless = false;
  }
  return window;
}

std::int64_t totalWindowDuration(const std::vector<VisibilitySegment>& windows) {
  std::int64_t total = 0;
  for (const VisibilitySegment& window : windows) total += window.endMs - window.startMs;
  return total;
}

// Negative durations print as 0:00:00, and hours are neither padded nor wrapped: 3725999 ms gives
// 1:02:05.
std::string formatWindowDuration(std::int64_t durationMs) {
  const std::int64_t seconds = std::max<std::int64_t>(0, durationMs) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

std::int64_t framesInWindow(const VisibilitySegment& window, base::Duration exposure, base::Duration gap) {
  const std::int64_t exposureUs = exposure.inMicroseconds();
  const std::int64_t gapUs = gap.inMicroseconds();
  if (exposureUs <= 0 || gapUs < 0) throw std::invalid_argument("Exposure must be positive and gap nonnegative");
  const std::int64_t lengthUs = (window.endMs - window.startMs) * 1000;
  // Without this, a window slightly too short would still count one frame, because the negative
  // quotient truncates to 0 before the 1 is added.
  if (lengthUs < exposureUs) return 0;
  // The last frame needs no gap after it. For 600 s, 120 s exposures and 10 s gaps: 480 / 130
  // gives 3, plus 1 is 4 frames.
  return (lengthUs - exposureUs) / (exposureUs + gapUs) + 1;
}

}  // namespace orvane::planning
