/*
 * Turns metered pixels into the exposure change, in stops, that suits the chosen priorities.
 * solveExposureTarget takes the smallest headroom among the protected regions, then lets the
 * foreground's shadows lower it or report a conflict. trackProtectedSubjects prepares an analysis
 * by dropping a sun or moon that suddenly went dark, and countDarkForeground keeps streaks of dark
 * and normal photos. The records and counters belong to the caller and carry over between photos.
 */
#include "planning/exposure/core/exposure_target.h"

#include <algorithm>
#include <cmath>

#include "planning/exposure/core/metering_statistics.h"
#include "planning/exposure/core/srgb_level.h"

namespace orvane::planning {

namespace {

using P = TimelapseExposurePriority;

constexpr double kNoLimitHeadroom = 6;  // EV, when a level has no light to measure

// The order of the tests settles combinations: snow wins over city lights, giving the lower level.
int highlightTargetLevel(const ExposurePrioritySet& p) {
  if (hasPriority(p, P::snowAndReflections)) return 220;
  if (hasPriority(p, P::cityLights)) return 228;
  return 235;
}

// Here city lights are tested before snow, so a set with both gets the larger allowance, 0.003,
// along with snow's target level of 220.
double allowedClippedFraction(const ExposurePrioritySet& p) {
  if (hasPriority(p, P::starsAndMilkyWay)) return 0.01;
  if (hasPriority(p, P::cityLights) || hasPriority(p, P::silhouette)) return 0.003;
  if (hasPriority(p, P::snowAndReflections)) return 0.0005;
  return 0.001;
}

}  // namespace

double shadowTargetLinear() { return srgbLevelToLinear(28); }

ExposureTarget unsolvedTarget(MeteringReliability verdict) {
  ExposureTarget t;
  t.verdict = verdict;
  return t;
}

ExposureTarget solveExposureTarget(const FrameExposureAnalysis& analysis, const ExposurePrioritySet& priorities,
                                   double sunClippingTolerance) {
  const RegionMetering& frame = analysis.frame;
  // An empty or wholly black frame has no level from which to work out a change.
  if (frame.pixelCount == 0 ||
      (frame.percentileRed == 0 && frame.percentileGreen == 0 && frame.percentileBlue == 0))
    return unsolvedTarget(MeteringReliability::measurementUnreliable);

  const auto subjectOf = [&](ProtectedSubject s) -> const SubjectMetering* {
    const auto it = analysis.subjects.find(s);
    return it == analysis.subjects.end() ? nullptr : &it->second;
  };

  // A sun without a region is not treated as unlocated: the whole frame is protected instead, with
  // a clipping allowance raised to the caller's tolerance.
  const bool sunMissing = hasPriority(priorities, P::sun) && subjectOf(ProtectedSubject::sun) == nullptr;
  bool unlocated = false;
  bool tooSmall = false;
  std::vector<const RegionMetering*> protectedList;
  // A region with a brightest percentile of 8 or less is nearly black, so it counts as not showing
  // the body. A region that is too small ends the solve further down, even if another is
  // unlocated.
  const auto takeBody = [&](ProtectedSubject s) {
    const SubjectMetering* m = subjectOf(s);
    if (m == nullptr) unlocated = true;
    else if (!m->enoughPixels) tooSmall = true;
    else if (m->metering.brightestPercentile() <= 8) unlocated = true;
    else protectedList.push_back(&m->metering);
  };
  if (hasPriority(priorities, P::sun) && !sunMissing) takeBody(ProtectedSubject::sun);
  if (hasPriority(priorities, P::moon)) takeBody(ProtectedSubject::moon);
  const RegionMetering* foreground = nullptr;
  if (hasPriority(priorities, P::foregroundDetail)) {
    const SubjectMetering* m = subjectOf(ProtectedSubject::user);
    if (m == nullptr) unlocated = true;
    else if (!m->enoughPixels) tooSmall = true;
    else foreground = &m->metering;
  }
  if (tooSmall) return unsolvedTarget(MeteringReliability::subjectTooSmall);

  const int targetLevel = highlightTargetLevel(priorities);
  double allowed = allowedClippedFraction(priorities);
  if (sunMissing) allowed = std::max(allowed, sunClippingTolerance);

  const bool frameWideAsked = hasPriority(priorities, P::skyAndClouds) || hasPriority(priorities, P::cityLights) ||
                              hasPriority(priorities, P::snowAndReflections) ||
                              hasPriority(priorities, P::starsAndMilkyWay) || hasPriority(priorities, P::silhouette);
  // With no body and no foreground to go by, the whole frame is the fallback, so something is
  // always protected.
  const bool frameProtected = frameWideAsked || sunMissing || (protectedList.empty() && foreground == nullptr);

  std::optional<double> smallest;
  // The tightest region decides, so that none passes its target: headrooms of 0.5 and -0.7 give
  // -0.7.
  for (const RegionMetering* m : protectedList) {
    const double h = stopsToTarget(*m, targetLevel);
    smallest = smallest ? std::min(*smallest, h) : h;
  }
  const std::optional<double> subjectHeadroom = smallest;
  if (frameProtected) {
    const double h = stopsToTarget(frame, targetLevel);
    smallest = smallest ? std::min(*smallest, h) : h;
  }
  // Only a foreground protected on its own leaves this empty; its shadows then bring the 6 EV down
  // below.
  double correction = smallest.value_or(kNoLimitHeadroom);

  const bool subjectClipped = std::any_of(protectedList.begin(), protectedList.end(),
                                          [](const RegionMetering* m) { return m->highlightsClipped; });
  // The frame needs both a clipped patch and enough clipped pixels: at 0.001 allowed, 1000 in a
  // million.
  const bool frameClipped =
      frame.highlightsClipped && static_cast<double>(frame.clippedPixelCount) >= allowed * frame.pixelCount;
  const double headroom =
      subjectHeadroom ? std::max(0.0, *subjectHeadroom) : std::numeric_limits<double>::infinity();
  // A clipped level cannot show how far over it is, so ask for at least a third of a stop less.
  if (subjectClipped) correction = std::min(correction, -1.0 / 3.0);

  MeteringReliability verdict = unlocated ? MeteringReliability::subjectUnlocated : MeteringReliability::none;

  // A silhouette wants its foreground dark, so the shadow floor does not apply.
  if (foreground != nullptr && !hasPriority(priorities, P::silhouette)) {
    if (foreground->shadowPixelCount > 0) {
      // A shadow mean at half the floor needs 1 EV. With 3 EV of highlight room the correction
      // becomes 1; with 0.5 the targets conflict and the highlight value stands.
      const double need =
          foreground->shadowMean > 0 ? std::log2(shadowTargetLinear() / foreground->shadowMean) : kNoLimitHeadroom;
      if (need > 0 && (subjectClipped || frameClipped || correction < need - 0.1))
        verdict = MeteringReliability::targetsConflict;
      else
        correction = std::min(correction, need);
    } else {
      // Without shadow pixels there is nothing to lift, so the foreground gives no reason to
      // brighten.
      correction = std::min(correction, 0.0);
    }
  }

  // Brightening could blow out a body whose place is unknown; darkening may go ahead with the
  // verdict attached.
  if (unlocated && correction > 0) return unsolvedTarget(MeteringReliability::subjectUnlocated);
  // A dark night sky would otherwise be pushed up towards the highlight level.
  if (hasPriority(priorities, P::starsAndMilkyWay) && protectedList.empty() && correction > 0) correction = 0;

  // Clipped subjects set the severity by their worst region; the frame counts only when no subject
  // is clipped.
  double severity = 0;
  if (subjectClipped) {
    for (const RegionMetering* m : protectedList) severity = std::max(severity, clippedFraction(*m));
  } else if (frameClipped) {
    severity = clippedFraction(frame);
  }

  ExposureTarget t;
  t.correction = correction;
  t.clippingSeverity = severity;
  t.levels = {frame.percentileRed / 255.0, frame.percentileGreen / 255.0, frame.percentileBlue / 255.0};
  t.verdict = verdict;
  t.subjectClipped = subjectClipped;
  t.highlightHeadroom = headroom;
  t.solved = true;
  return t;
}

FrameExposureAnalysis trackProtectedSubjects(TrackedSubjects& tracked, const FrameExposureAnalysis& analysis,
                                             double ev100, double photoTimeSeconds) {
  FrameExposureAnalysis result = analysis;
  for (const ProtectedSubject s : {ProtectedSubject::sun, ProtectedSubject::moon}) {
    const auto it = analysis.subjects.find(s);
    if (it == analysis.subjects.end() || !it->second.enoughPixels) continue;
    const int b = it->second.metering.brightestPercentile();
    const auto record = tracked.find(s);
    // Within 120 s and 0.25 EV, a body recorded at 200 counts as vanished below 80. Records under
    // 64 are too dim to judge a drop.
    const bool vanished = record != tracked.end() &&
                          std::abs(photoTimeSeconds - record->second.timeSeconds) <= 120 &&
                          std::abs(record->second.ev100 - ev100) <= 0.25 && record->second.brightness >= 64 &&
                          b < 0.4 * record->second.brightness;
    if (vanished) {
      result.subjects.erase(s);  // the record stays, so the next photo is judged against the bright one
    } else if (b > 31) {
      tracked[s] = TrackedSubject{b, ev100, photoTimeSeconds};
    }
  }
  return result;
}

// Meters the foreground region if it is a priority and large enough, else the whole frame. Each
// photo extends one streak and clears the other; a shadow mean at a quarter of the floor is 2 EV
// under and counts as dark.
void countDarkForeground(DarkForegroundCounters& counters, const FrameExposureAnalysis& analysis,
                         const ExposurePrioritySet& priorities) {
  const RegionMetering* metering = &analysis.frame;
  if (hasPriority(priorities, P::foregroundDetail)) {
    const auto it = analysis.subjects.find(ProtectedSubject::user);
    if (it != analysis.subjects.end() && it->second.enoughPixels) metering = &it->second.metering;
  }
  ++counters.photos;
  if (metering->shadowPixelCount > 0 && metering->shadowMean > 0) {
    const double d = std::max(0.0, std::log2(shadowTargetLinear() / metering->shadowMean));
    if (d >= 1.5) {
      ++counters.darkStreak;
      counters.normalStreak = 0;
      return;
    }
  }
  counters.darkStreak = 0;
  ++counters.normalStreak;
}

}  // namespace orvane::planning
