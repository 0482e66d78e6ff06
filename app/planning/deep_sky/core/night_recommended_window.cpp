/*
 * Picks the best stretch of a night for a target and measures the time and exposures that fit. The
 * recommendation filters the spans by the plan, cuts them into minute slots, scores each slot with
 * the slot score, and widens the best one in both directions. Spans are in epoch milliseconds; the
 * frame count switches to microseconds to keep short exposures exact.
 */
#include "planning/deep_sky/core/night_recommended_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

namespace orvane::planning {

namespace {

constexpr std::int64_t kSlotMs = 60000;

struct Slot {
  std::int64_t startMs;
  std::int64_t endMs;
  double score;
  double altitude;
  bool moonUp;
};

double sinDegrees(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }

}  // namespace

double nightSlotScore(const NightVisibilitySample& sample) {
  const double altitude = sinDegrees(std::clamp(sample.targetAltitude, 0.0, 90.0));
  if (!sample.moonUp) return altitude;
  const double illumination = std::clamp(sample.moonIllumination, 0.0, 1.0);
  const double moonHeight = sinDegrees(std::clamp(sample.moonAltitude, 0.0, 90.0));
  const double separation = std::clamp(sample.moonSeparation, 0.0, 180.0) / 180.0;
  // With the target at 30 degrees and a half-lit Moon also at 30 degrees, 90 degrees away, the
  // penalty is 0.5 × 0.5 × 0.625 × 0.7, about 0.11, and the score about 0.39. A low target under a
  // bright Moon can score below zero.
  return altitude - illumination * moonHeight * ((1 - separation) * 0.75 + 0.25) * 0.7;
}

std::optional<NightRecommendedWindow> recommendNightWindow(bool includeMoonlit,
                                                           const std::vector<VisibilitySpan>& spans,
                                                           const VisibilitySampler& sampler) {
  std::vector<Slot> slots;
  for (const VisibilitySpan& span : spansForPlan(spans, includeMoonlit)) {
    for (std::int64_t start = span.startMs; start < span.endMs; start += kSlotMs) {
      // The last slot of a span may be shorter than a minute, so its end is cut to the span and
      // its midpoint stays inside.
      const std::int64_t end = std::min(start + kSlotMs, span.endMs);
      const NightVisibilitySample sample = sampler(start + (end - start) / 2);
      // A skipped slot leaves a gap in time, which later stops the window from growing across it.
      if (!sample.usable || (!includeMoonlit && sample.moonUp)) continue;
      slots.push_back({start, end, nightSlotScore(sample), sample.targetAltitude, sample.moonUp});
    }
  }
  if (slots.empty()) return std::nullopt;

  std::size_t best = 0;
  for (std::size_t i = 1; i < slots.size(); ++i) {
    // The strict comparison keeps the earliest of equally good slots.
    if (slots[i].score > slots[best].score) best = i;
  }
  // The limit is tied to the best slot, not to the neighbour, so a slow decline cannot carry the
  // window far from its peak.
  const double threshold = slots[best].score - 0.08;
  std::size_t first = best;
  // Exact equality of end and start is what proves two slots adjacent; slots from separated spans
  // fail it.
  while (first > 0 && slots[first - 1].endMs == slots[first].startMs && slots[first - 1].score >= threshold) {
    --first;
  }
  std::size_t last = best;
  while (last + 1 < slots.size() && slots[last + 1].startMs == slots[last].endMs &&
         slots[last + 1].score >= threshold) {
    ++last;
  }
  NightRecommendedWindow window{slots[first].startMs, slots[last].endMs, slots[first].altitude, true};
  for (std::size_t i = first; i <= last; ++i) {
    window.peakAltitude = std::max(window.peakAltitude, slots[i].altitude);
    if (slots[i].moonUp) window.moonless = false;
  }
  return window;
}

std::int64_t availableWindowTotal(const std::vector<VisibilitySpan>& spans, bool includeMoonlit) {
  return totalSpanDuration(spansForPlan(spans, includeMoonlit));
}

std::string formatHms(std::int64_t durationMs) {
  const std::int64_t seconds = std::max<std::int64_t>(0, durationMs) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

std::int64_t framesInWindow(const VisibilitySpan& window, base::Duration exposure, base::Duration gap) {
  const std::int64_t exposureUs = exposure.inMicroseconds();
  const std::int64_t gapUs = gap.inMicroseconds();
  if (exposureUs <= 0 || gapUs < 0) throw std::invalid_argument("Exposure must be positive and gap nonnegative");
  // The product stays in integers, so no rounding can gain or lose a frame at the boundary.
  const std::int64_t lengthUs = (window.endMs - window.startMs) * 1000;
  // Integer division truncates towards zero, so without this return a slightly too short span
  // would still count one frame.
  if (lengthUs < exposureUs) return 0;
  // The last exposure needs no gap, so it is set aside first. For 600 s, 120 s exposures and 10 s
  // gaps: 480 / 130 is 3, plus 1 gives 4 frames, which take 510 s.
  return (lengthUs - exposureUs) / (exposureUs + gapUs) + 1;
}

}  // namespace orvane::planning
