#pragma once

#include <optional>
#include <string>

namespace orvane::planning {

// Constants of the feedback loop (EV unless told).
struct FeedbackTuning {
  double arriveTolerance = 0.2;
  double acquireStepLimit = 1.0;
  double fineTrimStepLimit = 1.0 / 6.0;
  double coarseTrimStepLimit = 0.5;
  double offsetLimit = 3.0;
  double acquireGainFactor = 1.0;
  double trimGainFactor = 0.5;
  double quietSeverity = 0.02;
  double wideSeverity = 0.5;
  double wideStep = 1.5;
};

enum class ExposureStage { acquire, trim };

// Why the loop stopped stepping for this photo.
enum class ExposureBlock { atRangeLimit, noSignal, notConverging };

// What the loop decided for one photo.
struct FeedbackDecision {
  enum class Kind { hold, step, arrived, blocked };
  Kind kind = Kind::hold;
  std::string holdText;            // hold
  double value = 0;                // step: EV amount; arrived: EV error
  ExposureBlock block = ExposureBlock::noSignal;  // blocked

  static FeedbackDecision hold(std::string text) { return {Kind::hold, std::move(text), 0, {}}; }
  static FeedbackDecision stepBy(double ev) { return {Kind::step, {}, ev, {}}; }
  static FeedbackDecision arrivedAt(double error) { return {Kind::arrived, {}, error, {}}; }
  static FeedbackDecision blocked(ExposureBlock reason) { return {Kind::blocked, {}, 0, reason}; }
};

// Turns each photo's exposure error into a bounded step of an exposure offset, and learns
// from the following photos whether (and how strongly) the picture followed.
struct ExposureFeedbackLoop {
  FeedbackTuning tuning;
  int waitPhotos = 3;
  int noSignalPhotos = 6;
  int maxSteps = 60;
  int maxStalls = 8;
  int rangeLimitHitsToBlock = 3;

  double offset = 0;           // EV asked for, within the offset limit
  double confirmedOffset = 0;  // when the camera last applied a change
  double gain = 1;             // observed change per asked change, 0.35..2.5
  bool settled = false;        // false: acquire stage; true: trim stage
  std::optional<double> previousError;
  double previousSeverity = 0;
  std::optional<double> askedStep;  // an applied change the picture has yet to show
  int waitCount = 0;
  int stepCount = 0;        // since the last arrival
  int rangeLimitHits = 0;
  int stallCount = 0;
  int noSignalCount = 0;
  std::optional<double> bestError;  // smallest |error| since the last improvement or arrival

  ExposureStage stage() const { return settled ? ExposureStage::trim : ExposureStage::acquire; }
};

// Decides for one photo, given its error (EV), clipping severity and an optional step cap (EV).
FeedbackDecision decideExposureStep(ExposureFeedbackLoop& loop, double error, double severity,
                                    std::optional<double> stepCap = std::nullopt);

// The applied exposure changed by change EV between the last two photos (at least 1/24 EV).
void noteAppliedStep(ExposureFeedbackLoop& loop, double change);

// The asked change did not reach the camera; atLimit when the camera is at the end of its range.
void noteStepNotApplied(ExposureFeedbackLoop& loop, bool atLimit);

// The photo could not be metered.
FeedbackDecision noteNoSignal(ExposureFeedbackLoop& loop);

// Learns the gain from an asked change and the change the picture showed.
void updateFeedbackGain(ExposureFeedbackLoop& loop, double asked, double observed);

// The member name of a block reason ("atRangeLimit").
const char* exposureBlockName(ExposureBlock block);

}  // namespace orvane::planning
