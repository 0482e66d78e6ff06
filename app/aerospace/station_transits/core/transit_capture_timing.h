#pragma once

#include <array>
#include <optional>
#include <string>

#include "aerospace/station_transits/core/transit_capture_target.h"
#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::aerospace {

// Seconds the target body takes to cross a 36 × 24 mm frame at `focalMm`
// (600 when not a positive finite number), for a station moving at
// `relativeRateDegPerS` in the direction `motionAngleDeg` (0 = straight up);
// 0 when the rate is not a positive finite number.
double frameCrossingSeconds(double focalMm, double relativeRateDegPerS, double motionAngleDeg);

// The seconds that count for a capture: the frame crossing for a sunlit
// station before the Moon, else the disc crossing `durationS` when it is a
// positive finite number, else 0.
double captureCrossingSeconds(bool moonTarget, bool sunlit, double durationS, double focalMm,
                              double relativeRateDegPerS, double motionAngleDeg);

// max(1, c + 2 × the margin's whole seconds) seconds, c the crossing rounded
// up and clamped to 0..600 (0 when not a finite number).
base::Duration captureWindowDuration(base::Duration margin, double crossingSeconds);

// The capture window around the transit instant: half the duration (in whole
// microseconds, halved as integers) either side.
struct TransitCaptureWindow {
  base::DateTime start;
  base::DateTime end;
};
TransitCaptureWindow transitCaptureWindow(const base::DateTime& transitTime, base::Duration captureDuration);

// Seconds from `now` to `to`, from whole milliseconds.
double secondsBetween(const base::DateTime& now, const base::DateTime& to);

// The phase the status line shows: waiting splits into ready (more than the
// warm-up lead + 0.5 s to the capture start), warmup and countdown (10.5 s
// or less); the other phases show as themselves.
enum class TransitDisplayPhase { idle, ready, warmup, countdown, capturing, done, cameraGone, failed };
TransitDisplayPhase displayPhaseOf(TransitCapturePhase phase, double secondsToStart, base::Duration warmupLead);

// "T-12s", "T+3s", "T-1:05": the sign is "+" once the start has passed
// (seconds floored) and "-" before it (seconds rounded).
std::string countdownLabel(double secondsToStart);

// The prediction's name without a trailing " (TLE)" or " (OEM)".
std::string stationDisplayName(const std::string& predictionName);

// The crossing seconds as text: whole from 10 s on, else one decimal.
std::string crossingSecondsText(double seconds);

// How far the prediction of the other element source lies from this one,
// when it is 1 s or more: the difference as text with one decimal, the other
// source ("TLE" or "OEM", from its name's suffix, else the opposite of this
// prediction's) and the margin in whole seconds that covers both.
struct SourceMismatch {
  std::string deltaText;
  std::string otherSource;
  int suggestSeconds = 0;
};
std::optional<SourceMismatch> sourceMismatch(const std::string& name, const base::DateTime& time,
                                             const std::string& otherName, const base::DateTime& otherTime);

// The margins offered by the margin sheet, seconds.
inline constexpr std::array<int, 10> kCaptureMarginChoices{0, 1, 2, 3, 4, 5, 6, 8, 10, 15};
// The focal lengths of the focal length sheet, mm.
inline constexpr std::array<int, 74> kFocalLengthChoices{
    8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  20,  21,   23,   24,   25,   26,   27,   28,
    30,  32,  33,  35,  38,  40,  45,  50,  55,  56,  58,  60,  63,   64,   65,   70,   75,   80,   85,
    90,  100, 105, 110, 120, 135, 140, 150, 160, 180, 200, 210, 230,  240,  250,  280,  300,  350,  400,
    420, 450, 500, 560, 600, 700, 800, 840, 900, 1000, 1120, 1200, 1400, 1600, 1800, 2000, 3000};

}  // namespace orvane::aerospace
