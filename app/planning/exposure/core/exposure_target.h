#pragma once

#include <limits>
#include <map>
#include <vector>

#include "planning/exposure/core/exposure_priority.h"
#include "planning/exposure/core/frame_metering.h"

namespace orvane::planning {

// Why the solver could not decide, or none.
enum class MeteringReliability {
  none,
  smoothing,
  subjectUnlocated,
  subjectTooSmall,
  targetsConflict,
  measurementUnreliable,
};

// By how many stops the next exposure should change, and why.
struct ExposureTarget {
  double correction = 0;       // EV, positive means more light
  double clippingSeverity = 0; // fraction of pixels clipped beyond what is allowed
  std::vector<double> levels;  // whole-frame 99th-percentile red, green, blue over 255; empty when unsolved
  MeteringReliability verdict = MeteringReliability::none;
  bool subjectClipped = false;
  double highlightHeadroom = std::numeric_limits<double>::infinity();  // EV
  bool solved = false;
};

// What the stepper remembers of the sun or the moon between photos.
struct TrackedSubject {
  int brightness = 0;       // brightest 99th-percentile level of the region
  double ev100 = 0;         // of the photo's exposure
  double timeSeconds = 0;   // of the photo
};

using TrackedSubjects = std::map<ProtectedSubject, TrackedSubject>;

// Streaks of photos whose foreground is too dark, and of the others.
struct DarkForegroundCounters {
  int photos = 0;
  int darkStreak = 0;
  int normalStreak = 0;
};

// Linear light of sRGB level 28, the floor for the shadows of the foreground.
double shadowTargetLinear();

// An unsolved target with the verdict.
ExposureTarget unsolvedTarget(MeteringReliability verdict);

// The correction that keeps the prioritised highlights and shadows right; sunClippingTolerance
// is the fraction of the frame allowed to clip when the sun is a priority but has no region.
ExposureTarget solveExposureTarget(const FrameExposureAnalysis& analysis, const ExposurePrioritySet& priorities,
                                   double sunClippingTolerance = 0);

// A copy of the analysis without the sun or moon when it suddenly darkened at the same exposure
// (a cloud, or the region lost the body); updates the tracked records.
FrameExposureAnalysis trackProtectedSubjects(TrackedSubjects& tracked, const FrameExposureAnalysis& analysis,
                                             double ev100, double photoTimeSeconds);

// Counts the photo as one with a dark foreground (shadows 1.5 EV or more below the floor) or not.
void countDarkForeground(DarkForegroundCounters& counters, const FrameExposureAnalysis& analysis,
                         const ExposurePrioritySet& priorities);

}  // namespace orvane::planning
