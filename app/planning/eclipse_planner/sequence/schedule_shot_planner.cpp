/*
 * Turns a due shot into the frames to fire: a bracket that starts at the shot and grows brighter,
 * or the shot alone. `planCaptureForDueShot` is the entry; it takes a frame count, builds and
 * corrects the members, and adds up their time against the interval. The count comes from a search
 * over all plan rows that uses the same building and fitting steps, and is kept for as long as the
 * run identity stays the same. Noted host-queue drains flow back into the time estimate.
 */
#include "planning/eclipse_planner/sequence/schedule_shot_planner.h"

#include <algorithm>
#include <cmath>

#include "camera/remote/core/capture_feedback_rules.h"
#include "planning/eclipse_planner/core/eclipse_shot_timeline.h"

namespace orvane::planning {
namespace {

// Slack for the camera's start and end of a group, seconds and ms.
constexpr double kGroupSlackSeconds = 0.15;
// The same slack as above in the unit that the deadline and the metering budget need; the two
// values have to change together.
constexpr int kGroupSlackMs = 150;

// `rows()` returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<EclipseExposureRow> kNoRows;

}  // namespace

ScheduleShotPlanner::ScheduleShotPlanner(ScheduleShotServices services) : services_(std::move(services)) {}

double ScheduleShotPlanner::interval() const {
  return services_.genericInterval ? services_.genericInterval() : 5.0;
}

const std::vector<EclipseExposureRow>& ScheduleShotPlanner::rows() const {
  return services_.planRows ? services_.planRows() : kNoRows;
}

BracketCapacity ScheduleShotPlanner::capacity() const {
  return bracketCapacity(rows(), services_.bracketShots ? services_.bracketShots() : 5);
}

int ScheduleShotPlanner::cameraOverheadMs() {
  const std::optional<EclipseCameraLink> link = services_.cameraLink ? services_.cameraLink() : std::nullopt;
  const double ms = link && link->perFrameMs ? *link->perFrameMs : kDefaultCameraOverheadMs;
  return static_cast<int>(std::lround(ms));
}

// Built on the measured return time plus the longest drain noted so far. That drain can grow but
// not shrink, so one slow group keeps later estimates high for this planner's lifetime.
int ScheduleShotPlanner::photoFeedbackAllowanceMs() {
  const std::optional<int> measured = services_.measuredPhotoReturnMs ? services_.measuredPhotoReturnMs() : std::nullopt;
  int allowance = static_cast<int>(camera::captureFeedbackNeededMs(std::optional<double>(measured)));
  if (longestDrainMs_) allowance += *longestDrainMs_;
  return allowance;
}

// A camera that saves every frame to the host pays the photo allowance per frame; for others
// `bracketFitsInterval` adds it once. With 500 ms overhead, 1000 ms allowance and 3 frames that is
// 4.5 s against 2.5 s, shutters aside.
int ScheduleShotPlanner::perFrameOverheadMs() {
  const std::optional<EclipseCameraLink> link = services_.cameraLink ? services_.cameraLink() : std::nullopt;
  int overhead = cameraOverheadMs();
  if (link && link->savesEveryFrameToHost) overhead += photoFeedbackAllowanceMs();
  return overhead;
}

void ScheduleShotPlanner::noteHostQueueDrain(int milliseconds) {
  if (!longestDrainMs_ || milliseconds > *longestDrainMs_) longestDrainMs_ = milliseconds;
}

bool ScheduleShotPlanner::bracketFitsInterval(const CapturePlan& plan) {
  const double overheadSeconds = perFrameOverheadMs() / 1000.0;
  double total = 0;
  for (const common::ExposureSetting& member : plan.correctedMembers) total += member.shutterSeconds + overheadSeconds;
  const std::optional<EclipseCameraLink> link = services_.cameraLink ? services_.cameraLink() : std::nullopt;
  // Without the host queue the returned photo is fetched once, after the group.
  if (!link || !link->savesEveryFrameToHost) total += photoFeedbackAllowanceMs() / 1000.0;
  total += kGroupSlackSeconds;
  return !std::isnan(total) && total <= interval();
}

std::optional<CapturePlan> ScheduleShotPlanner::buildBracketMembers(const common::ExposureSetting& shot,
                                                                    const BracketPlan& plan, bool strict) {
  // The reference keeps the shot's own exposure and is not solved again, so a plan of one frame
  // works without a solver.
  CapturePlan result;
  common::ExposureSetting reference = shot;
  reference.reference = true;
  result.members.push_back(reference);
  const double ev0 = common::exposureValue100(shot);
  for (int j = 1; j < plan.frames; ++j) {
    if (!services_.solveWithCurrentLimits) return std::nullopt;
    // A lower EV100 means a brighter frame: from EV 12 with a step of 1, three frames aim at 12,
    // 11 and 10.
    const std::optional<ExposureTriple> triple = services_.solveWithCurrentLimits(ev0 - j * plan.step);
    if (!triple) return std::nullopt;
    common::ExposureSetting member;
    member.time = shot.time;
    member.label = shot.label;
    member.iso = triple->iso;
    member.fNumber = triple->fNumber;
    member.shutterSeconds = triple->shutterSeconds;
    result.members.push_back(member);
  }
  for (const common::ExposureSetting& member : result.members) {
    std::optional<common::ExposureSetting> corrected =
        services_.correctShotExposure ? services_.correctShotExposure(member, strict) : member;
    // One member without a legal exposure discards the whole bracket, so a caller never gets an
    // incomplete one.
    if (!corrected) return std::nullopt;
    result.correctedMembers.push_back(std::move(*corrected));
  }
  return result;
}

// Tries 5, then 3 for an odd limit, or 4, then 2 for an even one. With no rows at all the test
// holds trivially, so the limit itself is returned when it is above 1.
int ScheduleShotPlanner::largestFittingBracket(int frames) {
  const std::vector<EclipseExposureRow>& planRows = rows();
  for (int count = frames; count > 1; count -= 2) {
    const bool everyRowFits = std::all_of(planRows.begin(), planRows.end(), [&](const EclipseExposureRow& row) {
      if (!services_.solveWithCurrentLimits) return false;
      const std::optional<ExposureTriple> triple = services_.solveWithCurrentLimits(row.ev);
      if (!triple) return false;
      common::ExposureSetting capture;
      capture.time = row.time;
      capture.iso = triple->iso;
      capture.fNumber = triple->fNumber;
      capture.shutterSeconds = triple->shutterSeconds;
      // Each row is built with its own span. The correction is not strict here, so trying out
      // brackets does not make the controller show its limit.
      const std::optional<CapturePlan> members =
          buildBracketMembers(capture, bracketPlanFor(count, rowBracketSpan(row).value_or(0)));
      return members && bracketFitsInterval(*members);
    });
    if (everyRowFits) return count;
  }
  return 1;
}

BracketPlan ScheduleShotPlanner::bracketPlanForShot(const common::ExposureSetting& shot, bool bracketsOn) {
  if (!bracketsOn) return {};
  // Without a run identity the search is repeated at each call, and the remembered run is cleared,
  // so the next real run starts with a fresh search.
  const std::optional<std::uint64_t> run = services_.currentRun ? services_.currentRun() : std::nullopt;
  // Found once per run, so a run keeps its bracket while the settings change.
  if (!run || run != runSeen_) {
    runSeen_ = run;
    fittingFrameCount_ = largestFittingBracket(capacity().frames);
  }
  // The frame count is held for the run, but the span is read from the current rows for each shot,
  // falling back to the span of the overall capacity.
  const double span = firstRowSpanAt(rows(), shot.time).value_or(capacity().span);
  return bracketPlanFor(fittingFrameCount_, span);
}

CapturePlan ScheduleShotPlanner::planCaptureForDueShot(const std::vector<common::ExposureSetting>& dueCaptures) {
  // With the controller off, or for a shot that keeps the camera's exposure, the due captures pass
  // through unchanged and without a deadline, which leaves the runner free to use the camera's own
  // bracket.
  const bool rampOn = services_.rampOn && services_.rampOn();
  if (!rampOn || dueCaptures.empty() || dueCaptures.front().fixed) {
    return {dueCaptures, dueCaptures, std::nullopt, 0};
  }
  const common::ExposureSetting& shot = dueCaptures.front();
  const bool bracketsOn = services_.bracketsOn && services_.bracketsOn();
  const BracketPlan plan = bracketPlanForShot(shot, bracketsOn);
  const std::optional<CapturePlan> members = buildBracketMembers(shot, plan, true);
  const bool fits = plan.enabled && members && bracketFitsInterval(*members);
  // Reported only when the current rows and settings could give a bracket at all.
  bracketDoesNotFit_ = bracketsOn && capacity().frames > 1 && !fits;
  partialBracketNote_.reset();

  if (fits) {
    // Measures the span left after correction. Corrected EVs of 12, 11 and 10.2 reach 1.8; a row
    // span of 2.5 exceeds 1.9, so the pair (1.8, 2.5) is noted. A shortfall of up to 0.1 EV is
    // ignored.
    const double firstEv = common::exposureValue100(members->correctedMembers.front());
    double reachable = 0;
    for (const common::ExposureSetting& member : members->correctedMembers) {
      reachable = std::max(reachable, firstEv - common::exposureValue100(member));
    }
    const double rowSpan = widestRowSpanAt(rows(), shot.time);
    if (rowSpan > reachable + 0.1) partialBracketNote_ = std::pair{reachable, rowSpan};
    CapturePlan answer = *members;
    // For an interval of 5 s the deadline is 4.85 s after the shot's time. The runner checks each
    // further member against it.
    answer.deadline = shot.time.add(base::Duration::microseconds(std::llround(1e6 * interval())))
                          .subtract(base::Duration::milliseconds(kGroupSlackMs));
    answer.perFrameOverheadMs = perFrameOverheadMs();
    return answer;
  }

  // The darkest frame alone keeps the highlights when no bracket can be fired.
  common::ExposureSetting single = shot;
  // The reference mark is what makes the hooks meter this lone frame.
  single.reference = true;
  single.fixed = false;
  const std::optional<common::ExposureSetting> corrected =
      services_.correctShotExposure ? services_.correctShotExposure(single, true) : single;
  // The runner counts a slot with an empty plan as failed and moves on to the next.
  if (!corrected) return {};
  return {{single}, {*corrected}, std::nullopt, 0};
}

void ScheduleShotPlanner::afterScheduleCapture(const common::ExposureSetting& capture) {
  if (!capture.reference || !services_.meterReturnedPhoto) return;
  // Takes off the camera's own overhead without the photo allowance, because the photo's return is
  // what this budget is for. An interval of 5 s, a shutter of 0.5 s and an overhead of 500 ms
  // leave 3850 ms.
  const int budgetMs = static_cast<int>(std::lround(1000 * (interval() - capture.shutterSeconds))) -
                       cameraOverheadMs() - kGroupSlackMs;
  services_.meterReturnedPhoto(capture, budgetMs);
}

}  // namespace orvane::planning
