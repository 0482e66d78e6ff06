/*
 * Steers exposure photo by photo. decideExposureStep moves the loop's offset and returns a hold,
 * step, arrival or block; the caller then reports a step's fate through noteAppliedStep or
 * noteStepNotApplied. A reported step makes later decisions wait until the error has moved, and
 * that movement trains the gain that scales the next steps. All state lives in the loop passed in,
 * so photos must come in order.
 */
#include "planning/exposure/core/exposure_feedback_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvane::planning {

namespace {

std::string threeDecimals(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

void backToConfirmed(ExposureFeedbackLoop& loop) { loop.offset = loop.confirmedOffset; }

}  // namespace

const char* exposureBlockName(ExposureBlock block) {
  switch (block) {
    case ExposureBlock::atRangeLimit: return "atRangeLimit";
    case ExposureBlock::noSignal: return "noSignal";
    case ExposureBlock::notConverging: return "notConverging";
  }
  return "noSignal";
}

FeedbackDecision noteNoSignal(ExposureFeedbackLoop& loop) {
  ++loop.noSignalCount;
  // The count is of photos in a row, since a metered photo clears it: with the default 6, five
  // hold and the sixth blocks.
  if (loop.noSignalCount < loop.noSignalPhotos) return FeedbackDecision::hold("nothing in the frame to meter");
  return FeedbackDecision::blocked(ExposureBlock::noSignal);
}

void updateFeedbackGain(ExposureFeedbackLoop& loop, double asked, double observed) {
  // Dividing by a tiny asked step would turn metering noise into a large ratio.
  if (std::abs(asked) < 0.1) return;
  const double r = observed / asked;
  // Half old, half new: gain 1 with 0.25 EV seen for 0.5 asked gives 0.75. A picture that moved
  // the wrong way teaches nothing.
  if (std::isfinite(r) && r > 0) loop.gain = std::clamp(0.5 * loop.gain + 0.5 * r, 0.35, 2.5);
}

void noteAppliedStep(ExposureFeedbackLoop& loop, double change) {
  loop.rangeLimitHits = 0;
  loop.confirmedOffset = loop.offset;
  loop.waitCount = 0;
  // A change under 0.05 EV is too small to recognise in the picture, so no wait is armed.
  loop.askedStep = std::abs(change) >= 0.05 ? std::optional<double>(change) : std::nullopt;
}

void noteStepNotApplied(ExposureFeedbackLoop& loop, bool atLimit) {
  loop.askedStep.reset();
  loop.waitCount = 0;
  if (atLimit) {
    ++loop.rangeLimitHits;
    // Gives up the offset the camera could not reach. The hit count stays, so the next decision
    // blocks unless the photo arrives.
    if (loop.rangeLimitHits >= loop.rangeLimitHitsToBlock) backToConfirmed(loop);
  } else {
    loop.rangeLimitHits = 0;
  }
}

FeedbackDecision decideExposureStep(ExposureFeedbackLoop& loop, double error, double severity,
                                    std::optional<double> stepCap) {
  if (!std::isfinite(error) || !std::isfinite(severity) || (stepCap && (!std::isfinite(*stepCap) || *stepCap < 0)))
    return noteNoSignal(loop);
  loop.noSignalCount = 0;
  const FeedbackTuning& t = loop.tuning;

  // Wait until an applied change shows in the picture before stepping again.
  if (loop.askedStep) {
    const double k = *loop.askedStep;
    ++loop.waitCount;
    if (loop.previousError && loop.waitCount <= loop.waitPhotos) {
      const double observed = *loop.previousError - error;
      // A quarter of the expected change is enough: 0.5 EV asked at gain 1 needs 0.125.
      // previousError stays as it was during holds, so slow movement adds up.
      const double needed = std::max(0.05, std::abs(k) * loop.gain * 0.25);
      const double along = (k > 0 ? 1.0 : k < 0 ? -1.0 : 0.0) * observed;
      if (along < needed)
        return FeedbackDecision::hold("waiting for the picture to move: asked " + threeDecimals(k) + ", saw " +
                                      threeDecimals(observed));
      // Clipped levels hide part of the change, so the gain is learnt only between two quiet
      // photos.
      if (loop.previousSeverity <= t.quietSeverity && severity <= t.quietSeverity)
        updateFeedbackGain(loop, k, observed);
    }
    loop.askedStep.reset();
    loop.waitCount = 0;
  }

  loop.previousError = error;
  loop.previousSeverity = severity;

  if (std::abs(error) < t.arriveTolerance) {
    loop.settled = true;
    // Arriving proves the loop converges: the step and stall limits count from here, so a
    // long run that keeps following the light is not reported as failing to converge.
    loop.stepCount = 0;
    loop.stallCount = 0;
    loop.bestError.reset();
    return FeedbackDecision::arrivedAt(error);
  }
  if (loop.rangeLimitHits >= loop.rangeLimitHitsToBlock) {
    backToConfirmed(loop);
    return FeedbackDecision::blocked(ExposureBlock::atRangeLimit);
  }

  double limit = !loop.settled ? t.acquireStepLimit
                 : severity > t.quietSeverity ? t.coarseTrimStepLimit
                                              : t.fineTrimStepLimit;
  if (stepCap) limit = std::min(limit, *stepCap);
  // Under heavy clipping only the error's sign is used, with a fixed size.
  const double aim = severity > t.wideSeverity ? (error >= 0 ? t.wideStep : -t.wideStep) : error;
  const double factor = loop.settled ? t.trimGainFactor : t.acquireGainFactor;
  // Settled and quiet, error 0.6 at gain 1.2 gives 0.25, cut to 1/6.
  const double step = std::clamp(aim / loop.gain * factor, -limit, limit);

  const double newOffset = std::clamp(loop.offset + step, -t.offsetLimit, t.offsetLimit);
  const bool moved = std::abs(newOffset - loop.offset) >= 0.0001;
  loop.offset = newOffset;
  ++loop.stepCount;

  // Progress must beat the best error by more than 0.02: after 0.50, 0.49 is a stall and 0.47 is
  // not.
  if (loop.bestError && std::abs(error) >= *loop.bestError - 0.02) {
    ++loop.stallCount;
  } else {
    loop.bestError = std::abs(error);
    loop.stallCount = 0;
  }
  if (loop.stallCount >= loop.maxStalls || loop.stepCount >= loop.maxSteps)
    return FeedbackDecision::blocked(ExposureBlock::notConverging);

  if (!moved) {
    ++loop.rangeLimitHits;
    if (loop.rangeLimitHits >= loop.rangeLimitHitsToBlock) {
      backToConfirmed(loop);
      return FeedbackDecision::blocked(ExposureBlock::atRangeLimit);
    }
  }
  return FeedbackDecision::stepBy(step);
}

}  // namespace orvane::planning
