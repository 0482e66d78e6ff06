/*
 * Turns transit predictions into capture timing and the short texts shown for it, each function
 * working from its arguments alone. A crossing time from captureCrossingSeconds can be widened by
 * captureWindowDuration and then laid around the transit instant by transitCaptureWindow.
 * secondsBetween gives signed seconds, positive while the second instant lies ahead, the sign
 * displayPhaseOf and countdownLabel expect.
 */
#include "aerospace/station_transits/core/transit_capture_timing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "base/number_text.h"

namespace orvane::aerospace {
namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::optional<std::string> sourceOf(const std::string& name) {
  if (endsWith(name, " (TLE)")) return "TLE";
  if (endsWith(name, " (OEM)")) return "OEM";
  return std::nullopt;
}

}  // namespace

double frameCrossingSeconds(double focalMm, double relativeRateDegPerS, double motionAngleDeg) {
  if (!std::isfinite(relativeRateDegPerS) || relativeRateDegPerS <= 0) return 0;
  const double f = std::isfinite(focalMm) && focalMm > 0 ? focalMm : 600;
  // The frame is 24 mm high and 36 mm wide: at 600 mm half its height spans atan(0.02), about
  // 1.15°, so straight-up motion at 0.5° per second crosses it in about 4.6 s.
  const double halfAcross = std::atan(36.0 / (2 * f)) * kRadToDeg;
  const double halfUp = std::atan(24.0 / (2 * f)) * kRadToDeg;
  const double m = motionAngleDeg / kRadToDeg;
  const double inf = std::numeric_limits<double>::infinity();
  // Motion along one axis never meets the edges of the other; infinity there avoids dividing by
  // nearly zero and drops out of the minimum, which picks the edge met first.
  const double up = std::abs(std::cos(m)) > 1e-9 ? halfUp / std::abs(std::cos(m)) : inf;
  const double across = std::abs(std::sin(m)) > 1e-9 ? halfAcross / std::abs(std::sin(m)) : inf;
  return 2 * std::min(up, across) / relativeRateDegPerS;
}

double captureCrossingSeconds(bool moonTarget, bool sunlit, double durationS, double focalMm,
                              double relativeRateDegPerS, double motionAngleDeg) {
  // A lit station before the Moon shows against the sky beside the disc too,
  // so the whole frame counts; before the Sun only its silhouette does.
  if (moonTarget && sunlit) return frameCrossingSeconds(focalMm, relativeRateDegPerS, motionAngleDeg);
  return std::isfinite(durationS) && durationS > 0 ? durationS : 0;
}

base::Duration captureWindowDuration(base::Duration margin, double crossingSeconds) {
  // Clamping comes before the cast, since converting a double outside the integer's range is
  // undefined. A crossing of 4.6 s with a 3 s margin becomes 5 + 6 = 11 s.
  const std::int64_t c =
      std::isfinite(crossingSeconds) ? static_cast<std::int64_t>(std::clamp(std::ceil(crossingSeconds), 0.0, 600.0)) : 0;
  return base::Duration::seconds(std::max<std::int64_t>(1, c + 2 * margin.inSeconds()));
}

TransitCaptureWindow transitCaptureWindow(const base::DateTime& transitTime, base::Duration captureDuration) {
  // An odd microsecond is dropped by the halving: 1,000,001 µs gives 500,000 either side, which
  // keeps the window symmetric.
  const base::Duration half = base::Duration::microseconds(captureDuration.inMicroseconds() / 2);
  return {transitTime.subtract(half), transitTime.add(half)};
}

double secondsBetween(const base::DateTime& now, const base::DateTime& to) {
  return static_cast<double>(to.difference(now).inMilliseconds()) / 1000.0;
}

TransitDisplayPhase displayPhaseOf(TransitCapturePhase phase, double secondsToStart, base::Duration warmupLead) {
  switch (phase) {
    case TransitCapturePhase::idle: return TransitDisplayPhase::idle;
    case TransitCapturePhase::waiting:
      // Tested before the warm-up lead, so a lead under 10 s goes from ready straight to
      // countdown. With a 30 s lead, 31 s is ready, 20 s warmup and 10.5 s countdown.
      if (secondsToStart <= 10.5) return TransitDisplayPhase::countdown;
      if (secondsToStart > static_cast<double>(warmupLead.inMilliseconds()) / 1000.0 + 0.5) {
        return TransitDisplayPhase::ready;
      }
      return TransitDisplayPhase::warmup;
    case TransitCapturePhase::capturing: return TransitDisplayPhase::capturing;
    case TransitCapturePhase::done: return TransitDisplayPhase::done;
    case TransitCapturePhase::cameraGone: return TransitDisplayPhase::cameraGone;
    case TransitCapturePhase::failed: return TransitDisplayPhase::failed;
  }
  return TransitDisplayPhase::idle;
}

std::string countdownLabel(double secondsToStart) {
  const bool after = secondsToStart < 0;
  // Rounding precedes the minute test, so 59.6 s before the start reads T-1:00, not T-60s; 3.7 s
  // after it reads T+3s.
  const auto s = static_cast<long long>(after ? std::floor(-secondsToStart) : std::round(secondsToStart));
  const char* sign = after ? "+" : "-";
  char text[48];
  if (s < 60) {
    std::snprintf(text, sizeof text, "T%s%llds", sign, s);
  } else {
    std::snprintf(text, sizeof text, "T%s%lld:%02lld", sign, s / 60, s % 60);
  }
  return text;
}

std::string stationDisplayName(const std::string& predictionName) {
  // Both suffixes sourceOf accepts are six characters long, the leading space included.
  if (sourceOf(predictionName)) return predictionName.substr(0, predictionName.size() - 6);
  return predictionName;
}

std::string crossingSecondsText(double seconds) {
  return base::fixedTextTiesAway(seconds, seconds >= 10 ? 0 : 1);
}

std::optional<SourceMismatch> sourceMismatch(const std::string& name, const base::DateTime& time,
                                             const std::string& otherName, const base::DateTime& otherTime) {
  const double difference = std::abs(secondsBetween(time, otherTime));
  if (!(difference >= 1)) return std::nullopt;
  const std::string delta = base::fixedTextTiesAway(difference, 1);
  std::string other = sourceOf(otherName).value_or(endsWith(name, " (OEM)") ? "TLE" : "OEM");
  // A gap of 2.3 s suggests 3 + 1 = 4 s, one of exactly 2 s suggests 3.
  return SourceMismatch{delta, std::move(other), static_cast<int>(std::ceil(difference)) + 1};
}

}  // namespace orvane::aerospace
