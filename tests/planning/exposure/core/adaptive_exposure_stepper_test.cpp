#include "planning/exposure/core/adaptive_exposure_stepper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "planning/exposure/core/exposure_ladders.h"
#include "planning/exposure/core/srgb_level.h"

namespace orvane::planning {
namespace {

using Kind = FeedbackDecision::Kind;
using S = ScheduleAutoExposureStatus;

const CameraExposure kReference{100, 8.0, 1.0 / 125};

RegionMetering region(int pixels, int brightest, int clipped = 0, bool clippedFlag = false) {
  RegionMetering m;
  m.pixelCount = pixels;
  m.percentileRed = m.percentileGreen = m.percentileBlue = brightest;
  m.clippedPixelCount = clipped;
  m.highlightsClipped = clippedFlag;
  return m;
}

FrameExposureAnalysis frameOf(RegionMetering whole) {
  FrameExposureAnalysis a;
  a.width = a.height = 100;
  a.frame = whole;
  a.confidence = ValueConfidence::high;
  return a;
}

// A camera that varies only the shutter time, on the third-stop ladder within 1/8000 to 30 s.
std::optional<CameraExposure> shutterOnlyCamera(double ev100) {
  const double t = kReference.fNumber * kReference.fNumber / std::exp2(ev100);
  if (t < 1.0 / 8000 * 0.97 || t > 30 * 1.03) return std::nullopt;
  return CameraExposure{kReference.iso, kReference.fNumber, nearestShutterSpeed(t)};
}

double encodeSrgb(double linear) {
  const double l = std::clamp(linear, 0.0, 1.0);
  return l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
}

// A scene whose photos follow the exposure: pixel radiances spread over six stops, with the
// brightest percent landing on level 235 when the photo gets `sceneError` EV more light than planned.
struct SimulatedCamera {
  double sceneError = 0;  // EV of light the planned exposure lacks
  double response = 1;    // how strongly the picture follows a change of exposure
  double drift = 0;       // EV per second the light falls (dusk) or rises (negative)

  RgbFrame photo(const CameraExposure& sent, double timeSeconds) const {
    const int w = 80, h = 50;
    RgbFrame f{w, h, {}};
    f.rgb.reserve(w * h * 3);
    const double applied = exposureEv100(kReference) - exposureEv100(sent);
    const double gain = std::exp2(response * applied - sceneError - drift * timeSeconds);
    for (int i = 0; i < w * h; ++i) {
      // Log-spaced radiances; the 99th percentile of pixels sits at the top rung below 1.
      const double fraction = static_cast<double>(i) / (w * h - 1);
      const double radiance = srgbLevelToLinear(235) * std::exp2(6 * (fraction / 0.99 - 1));
      const auto level = static_cast<std::uint8_t>(std::lround(255 * encodeSrgb(radiance * gain)));
      f.rgb.insert(f.rgb.end(), {level, level, level});
    }
    return f;
  }
};

struct RunResult {
  std::vector<double> steps;
  std::vector<double> errors;     // solver correction per photo
  std::vector<S> statuses;
  std::vector<std::string> texts;
};

// The runner's side: send the planned exposure moved by the loop's offset and the bias, meter
// the returned photo, run the step.
RunResult runShoot(AdaptiveExposureStepper& stepper, const SimulatedCamera& camera, int photos,
                   ScheduleFeedbackPhase phase, double intervalSeconds) {
  RunResult r;
  for (int i = 0; i < photos; ++i) {
    const double wanted = exposureEv100(kReference) - (stepper.loop.offset + stepper.evBias);
    const CameraExposure sent = shutterOnlyCamera(wanted).value_or(
        shutterOnlyCamera(wanted > exposureEv100(kReference) ? 20 : -5).value_or(kReference));
    const RgbFrame frame = camera.photo(sent, i * intervalSeconds);
    const FrameExposureAnalysis analysis = analyseFramePixels(frame, {});
    r.errors.push_back(solveExposureTarget(analysis, stepper.priorities).correction);
    const double before = stepper.loop.offset;
    runAdaptiveExposureStep(stepper, analysis, sent, phase, SchedulePhoto{kReference, i * intervalSeconds, sent});
    if (stepper.loop.offset != before) r.steps.push_back(stepper.loop.offset - before);
    r.statuses.push_back(stepper.status);
    r.texts.push_back(stepper.statusText.value_or(""));
  }
  return r;
}

AdaptiveExposureStepper newStepper() {
  AdaptiveExposureStepper s;
  s.enabled = true;
  s.exposureForEv = shutterOnlyCamera;
  resetAdaptiveExposureStepper(s);
  return s;
}

int signChanges(const std::vector<double>& v) {
  int changes = 0;
  for (std::size_t i = 1; i < v.size(); ++i)
    if ((v[i] > 0) != (v[i - 1] > 0)) ++changes;
  return changes;
}

TEST(AdaptiveExposureStepperTest, TestPhotosConvergeFromEitherSideWithoutOscillation) {
  for (const double sceneError : {2.4, -1.7, 0.9, 2.9, -0.6}) {
    AdaptiveExposureStepper s = newStepper();
    const RunResult r = runShoot(s, SimulatedCamera{sceneError}, 40, ScheduleFeedbackPhase::preparation, 5);
    ASSERT_FALSE(r.steps.empty()) << sceneError;
    for (const double step : r.steps) EXPECT_LE(std::abs(step), 1.0 + 1e-12) << sceneError;
    // Never overshoots into stepping back more than once (a final trim may correct a ladder rounding).
    EXPECT_LE(signChanges(r.steps), 1) << sceneError;
    EXPECT_EQ(r.statuses.back(), S::adjustedFromPhoto) << sceneError;
    EXPECT_LT(std::abs(r.errors.back()), 0.2) << sceneError;
    EXPECT_EQ(s.loop.stage(), ExposureStage::trim) << sceneError;
    EXPECT_NEAR(s.loop.offset, std::clamp(sceneError, -3.0, 3.0), 0.35) << sceneError;
    // An underexposed photo arrives within the acquire steps its error needs (one stop each, a
    // photo of waiting at most each). An overexposed one reads a smaller error while its
    // highlights are clipped, and waits for each step to show, so it takes longer.
    int firstArrival = -1;
    for (std::size_t i = 0; i < r.texts.size() && firstArrival < 0; ++i)
      if (r.texts[i].rfind("arrived at ", 0) == 0) firstArrival = static_cast<int>(i);
    ASSERT_GE(firstArrival, 0) << sceneError;
    const int steps = static_cast<int>(std::ceil(std::abs(sceneError)));
    EXPECT_LE(firstArrival, sceneError > 0 ? 2 * steps + 1 : 30) << sceneError;
    // Once arrived, the picture stays within the tolerance: no trim step ever leaves it.
    for (std::size_t i = firstArrival; i < r.texts.size(); ++i)
      EXPECT_EQ(r.texts[i].rfind("arrived at ", 0), 0u) << sceneError << " photo " << i << " " << r.texts[i];
  }
}

TEST(AdaptiveExposureStepperTest, WeakPictureResponseIsLearnedAsGain) {
  AdaptiveExposureStepper s = newStepper();
  const RunResult r = runShoot(s, SimulatedCamera{1.5, 0.5}, 20, ScheduleFeedbackPhase::preparation, 5);
  EXPECT_LT(s.loop.gain, 0.8);
  EXPECT_LT(std::abs(r.errors.back()), 0.2);
  for (const double step : r.steps) EXPECT_LE(std::abs(step), 1.0 + 1e-12);
}

TEST(AdaptiveExposureStepperTest, RunFramesFollowSlowlyWithinTheSmoothingLimits) {
  AdaptiveExposureStepper s = newStepper();
  const RunResult r = runShoot(s, SimulatedCamera{-1.0}, 60, ScheduleFeedbackPhase::running, 10);
  EXPECT_EQ(r.statuses.front(), S::smoothing);
  EXPECT_EQ(r.texts.front(), "smoothing");
  ASSERT_FALSE(r.steps.empty());
  for (const double step : r.steps) {
    EXPECT_LT(step, 0);
    EXPECT_LE(std::abs(step), 1.0 + 1e-12);
  }
  EXPECT_EQ(signChanges(r.steps), 0);
  EXPECT_LT(std::abs(r.errors.back()), 0.2);
}

TEST(AdaptiveExposureStepperTest, RunFramesTrackFallingLightAtDuskWithoutOscillation) {
  // The light falls by one stop every twenty minutes; a photo every 10 s for 40 minutes.
  AdaptiveExposureStepper s = newStepper();
  const RunResult r = runShoot(s, SimulatedCamera{0, 1, 1.0 / 1200}, 240, ScheduleFeedbackPhase::running, 10);
  ASSERT_GE(r.steps.size(), 5u);
  for (const double step : r.steps) {
    EXPECT_GT(step, 0);  // only ever brighter
    EXPECT_LE(step, 1.0 + 1e-12);
  }
  // The median over ten minutes lags a steady ramp, and arrival hides errors under 0.2 EV, so
  // the picture trails the light by up to about half a stop, never more than 0.8.
  for (std::size_t i = 0; i < r.errors.size(); ++i) EXPECT_LT(std::abs(r.errors[i]), 0.8) << "photo " << i;
  EXPECT_NEAR(s.loop.offset, 2.0, 0.8);
  // Following the light is converging: no photo reports otherwise.
  for (std::size_t i = 0; i < r.texts.size(); ++i) EXPECT_NE(r.texts[i], "blocked: notConverging") << "photo " << i;
}

TEST(AdaptiveExposureStepperTest, CameraAtItsLimitEndsInARangeLimitBlock) {
  AdaptiveExposureStepper s = newStepper();
  s.loop.offset = 0.5;  // a step of +0.5 was decided on the last photo
  s.stepPending = true;
  s.appliedOffset = 0;
  // The camera cannot give more light than the reference.
  s.exposureForEv = [](double ev) -> std::optional<CameraExposure> {
    if (ev < exposureEv100(kReference) - 0.01) return kReference;
    return shutterOnlyCamera(ev);
  };
  const FrameExposureAnalysis dark = frameOf(region(10000, 120));
  for (int photo = 1; photo <= 3; ++photo) {
    runAdaptiveExposureStep(s, dark, kReference, ScheduleFeedbackPhase::preparation,
                            SchedulePhoto{kReference, photo * 5.0, kReference});
    if (photo < 3) {
      EXPECT_EQ(s.status, S::adjustedFromPhoto) << photo;
      EXPECT_EQ(s.loop.rangeLimitHits, photo) << photo;
    }
  }
  EXPECT_EQ(s.status, S::atRampingLimit);
  EXPECT_EQ(s.statusText, "blocked: atRangeLimit");
  EXPECT_EQ(s.lastBlock, ExposureBlock::atRangeLimit);
  EXPECT_DOUBLE_EQ(s.loop.offset, s.loop.confirmedOffset);
}

TEST(AdaptiveExposureStepperTest, CameraLimitCheckComparesTheNextThirdStop) {
  AdaptiveExposureStepper s = newStepper();
  EXPECT_FALSE(cameraAtExposureLimit(s, kReference));
  s.exposureForEv = [](double) { return std::optional<CameraExposure>(); };
  EXPECT_TRUE(cameraAtExposureLimit(s, kReference));
  s.exposureForEv = [](double) { return std::optional<CameraExposure>(CameraExposure{200, 8.0, 1.0 / 125}); };
  EXPECT_FALSE(cameraAtExposureLimit(s, kReference));
  s.exposureForEv = [](double) { return std::optional<CameraExposure>(CameraExposure{100, 7.1, 1.0 / 125}); };
  EXPECT_FALSE(cameraAtExposureLimit(s, kReference));
  s.exposureForEv = [](double) { return std::optional<CameraExposure>(CameraExposure{100, 8.0, 1.0 / 125 * 1.029}); };
  EXPECT_TRUE(cameraAtExposureLimit(s, kReference));
  s.exposureForEv = [](double) { return std::optional<CameraExposure>(CameraExposure{100, 8.0, 1.0 / 125 * 1.031}); };
  EXPECT_FALSE(cameraAtExposureLimit(s, kReference));
}

TEST(AdaptiveExposureStepperTest, PositiveBiasIsLimitedByTheSubjectHeadroom) {
  AdaptiveExposureStepper s = newStepper();
  s.priorities = {TimelapseExposurePriority::moon};
  setExposureBias(s, 1.0);
  // Moon level such that its headroom to 235 is 0.4 EV; the frame is not protected.
  int level = 0;
  for (int l = 255; l > 0; --l)
    if (std::log2(srgbLevelToLinear(235) / srgbLevelToLinear(l)) >= 0.4) {
      level = l;
      break;
    }
  const double headroom = std::log2(srgbLevelToLinear(235) / srgbLevelToLinear(level));
  FrameExposureAnalysis a = frameOf(region(10000, 100));
  a.subjects[ProtectedSubject::moon] = {region(400, level), true};
  runAdaptiveExposureStep(s, a, kReference, ScheduleFeedbackPhase::preparation, SchedulePhoto{kReference, 0, kReference});
  // Error = headroom + min(bias, headroom) = 2 x headroom, stepped at gain 1 in acquire.
  EXPECT_NEAR(s.loop.offset, std::min(1.0, 2 * headroom), 1e-12);
  char expected[32];
  std::snprintf(expected, sizeof expected, "step %.3f stops", std::min(1.0, 2 * headroom));
  EXPECT_EQ(s.statusText, expected);
  setExposureBias(s, 9);
  EXPECT_DOUBLE_EQ(s.evBias, 3);
}

TEST(AdaptiveExposureStepperTest, ClippedSubjectTakesNoBiasAndABrighteningBiasConflicts) {
  for (const double bias : {1.0, -1.0}) {
    AdaptiveExposureStepper s = newStepper();
    s.priorities = {TimelapseExposurePriority::moon};
    setExposureBias(s, bias);
    FrameExposureAnalysis a = frameOf(region(10000, 100));
    a.subjects[ProtectedSubject::moon] = {region(400, 250, 40, true), true};
    runAdaptiveExposureStep(s, a, kReference, ScheduleFeedbackPhase::running, SchedulePhoto{kReference, 0, kReference});
    // Clipped: no smoothing, no cap, no bias; the solver's -1/3 is stepped as it is.
    EXPECT_DOUBLE_EQ(s.loop.offset, -1.0 / 3.0) << bias;
    EXPECT_EQ(s.status, bias > 0 ? S::targetsConflict : S::adjustedFromPhoto) << bias;
  }
}

TEST(AdaptiveExposureStepperTest, SolverVerdictsStopTheStep) {
  AdaptiveExposureStepper s = newStepper();
  s.priorities = {TimelapseExposurePriority::moon};
  FrameExposureAnalysis a = frameOf(region(10000, 100));
  a.subjects[ProtectedSubject::moon] = {region(10, 200), false};
  runAdaptiveExposureStep(s, a, kReference, ScheduleFeedbackPhase::preparation, SchedulePhoto{kReference, 0, kReference});
  EXPECT_EQ(s.status, S::subjectTooSmall);
  EXPECT_EQ(s.statusText, "subjectTooSmall");
  EXPECT_DOUBLE_EQ(s.loop.offset, 0);
  runAdaptiveExposureStep(s, frameOf(region(0, 0)), kReference, ScheduleFeedbackPhase::preparation,
                          SchedulePhoto{kReference, 5, kReference});
  EXPECT_EQ(s.status, S::unreadable);
  EXPECT_EQ(s.statusText, "measurementUnreliable");
}

TEST(AdaptiveExposureStepperTest, StatusTextsOfEachDecision) {
  EXPECT_EQ(feedbackDecisionText(FeedbackDecision::arrivedAt(-0.12)), "arrived at -0.120EV");
  EXPECT_EQ(feedbackDecisionText(FeedbackDecision::stepBy(0.5)), "step 0.500 stops");
  EXPECT_EQ(feedbackDecisionText(FeedbackDecision::blocked(ExposureBlock::notConverging)), "blocked: notConverging");
  EXPECT_EQ(feedbackDecisionText(FeedbackDecision::hold("x")), "hold (x)");
  struct Row {
    MeteringReliability verdict;
    S status;
  };
  for (const Row row : {Row{MeteringReliability::none, S::adjustedFromPhoto},
                        Row{MeteringReliability::smoothing, S::smoothing},
                        Row{MeteringReliability::subjectUnlocated, S::subjectUnlocated},
                        Row{MeteringReliability::subjectTooSmall, S::subjectTooSmall},
                        Row{MeteringReliability::targetsConflict, S::targetsConflict},
                        Row{MeteringReliability::measurementUnreliable, S::unreadable}})
    EXPECT_EQ(statusFromVerdict(row.verdict), row.status) << meteringReliabilityName(row.verdict);
}

TEST(AdaptiveExposureStepperTest, PhotoHandlerFailuresAndReset) {
  AdaptiveExposureStepper s = newStepper();
  noteMissingPreview(s);
  EXPECT_EQ(s.status, S::feedbackUnavailable);
  EXPECT_EQ(s.statusText, "capture_feedback_missing_or_ambiguous");
  noteUndecodablePreview(s);
  EXPECT_EQ(s.status, S::unreadable);
  EXPECT_EQ(s.statusText, "hold (nothing in the frame to meter)");
  EXPECT_EQ(s.unreadablePhotos, 2);
  EXPECT_EQ(s.loop.noSignalCount, 2);
  noteMeteringFailed(s, "bad preview");
  EXPECT_EQ(s.statusText, "bad preview");
  const int session = s.sessionNumber;
  s.loop.offset = 2;
  resetAdaptiveExposureStepper(s);
  EXPECT_EQ(s.sessionNumber, session + 1);
  EXPECT_EQ(s.status, S::planned);
  EXPECT_FALSE(s.statusText);
  EXPECT_DOUBLE_EQ(s.loop.offset, 0);
  EXPECT_EQ(s.unreadablePhotos, 0);
  s.enabled = false;
  resetAdaptiveExposureStepper(s);
  EXPECT_EQ(s.status, S::disabled);
}

}  // namespace
}  // namespace orvane::planning
