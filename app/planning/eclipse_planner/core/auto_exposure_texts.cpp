/*
 * Chooses the wording of the auto exposure card and does its small calculations. Statuses, blocks
 * and check results become message keys, with numbers only for the bracket coverage sentence. EV
 * offsets are written in thirds of a stop, and a free EV value is matched to the picker's choices.
 * The functions share no state and depend only on their arguments.
 */
#include "planning/eclipse_planner/core/auto_exposure_texts.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace orvane::planning {
namespace {

std::string oneDecimal(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

AutoExposureSentence keyed(std::string key) { return {std::move(key), {}, {}}; }

}  // namespace

const char* autoExposureStatusKey(ScheduleAutoExposureStatus status) {
  using S = ScheduleAutoExposureStatus;
  switch (status) {
    case S::disabled: return "schedule_ae_status_disabled";
    case S::planned: return "schedule_ae_status_planned";
    // Both feedback phases share one sentence, so the card's text stays the same when one gives
    // way to the other.
    case S::preparingFeedback:
    case S::readingFeedback: return "schedule_ae_status_metering";
    case S::adjustedFromPhoto: return "schedule_ae_status_adjusted";
    case S::smoothing: return "schedule_ae_status_smoothing";
    case S::atRampingLimit: return "schedule_ae_blocked_range";
    case S::feedbackUnavailable: return "schedule_ae_unavailable";
    case S::feedbackCadenceLimited: return "schedule_ae_feedback_cadence";
    case S::subjectUnlocated: return "schedule_ae_status_tap_subject";
    case S::subjectTooSmall: return "schedule_ae_status_subject_small";
    case S::targetsConflict: return "schedule_ae_status_conflict";
    case S::unreadable: return "schedule_ae_blocked_signal";
    case S::cancelled: return "schedule_ae_status_cancelled";
  }
  // Reached only by a value outside the enumerators; without a default label the compiler can warn
  // when a new status has no case.
  return "schedule_ae_status_disabled";
}

const char* autoExposureBlockKey(ExposureBlock block) {
  switch (block) {
    case ExposureBlock::atRangeLimit: return "schedule_ae_blocked_range";
    case ExposureBlock::notConverging: return "schedule_ae_blocked_converge";
    case ExposureBlock::noSignal: return "schedule_ae_blocked_signal";
  }
  return "schedule_ae_blocked_signal";
}

AutoExposureSentence autoExposureStatusSentence(const AutoExposureStatusFacts& facts) {
  // The order is the priority: with a failed check and a block both set, only the failed check is
  // told.
  if (facts.checkFailed) return keyed("schedule_ae_check_failed");
  if (facts.hostRuntimeStopped) return keyed("schedule_ae_host_runtime_stopped");
  if (facts.checkSlow) return keyed("schedule_ae_taking_longer");
  if (facts.noLegalExposure) return keyed("schedule_ae_no_legal_exposure");
  if (facts.bracketBudgetExceeded) return keyed("schedule_ae_bracket_budget");
  if (facts.bracketGroupsIncomplete) return keyed("schedule_ae_bracket_partial");
  // Tests for presence, not size: a coverage of 0 still gets this sentence, with "0.0" as its
  // number.
  if (facts.bracketCoverageStops) {
    return {"schedule_ae_bracket_coverage", oneDecimal(*facts.bracketCoverageStops),
            oneDecimal(facts.bracketTargetStops)};
  }
  if (facts.block) return keyed(autoExposureBlockKey(*facts.block));
  if (facts.status == ScheduleAutoExposureStatus::feedbackUnavailable &&
      facts.messageCode == "capture_feedback_missing_or_ambiguous") {
    return keyed("schedule_ae_no_matching_photo");
  }
  return keyed(autoExposureStatusKey(facts.status));
}

std::string formatEvOffset(double ev) {
  if (!std::isfinite(ev)) ev = 0;
  // std::round takes halves away from zero: -1.5 EV is −1⅔, not −1⅓.
  const double d = std::round(ev * 3) / 3;
  // Small negative offsets land here too: -0.1 rounds to negative zero, which equals 0, so no
  // minus sign is shown.
  if (d == 0) return "±0 EV";
  const double magnitude = std::abs(d);
  const long long whole = static_cast<long long>(std::floor(magnitude));
  // For -1.5 EV, d is -5/3: the whole part is 1 and 5 % 3 leaves 2 thirds, giving "−1⅔ EV".
  const long long thirds = static_cast<long long>(std::llround(magnitude * 3)) % 3;
  const char* frac = thirds == 1 ? "⅓" : thirds == 2 ? "⅔" : "";
  const std::string body = whole == 0 ? std::string(frac) : std::to_string(whole) + frac;
  return (d > 0 ? "+" : "−") + body + " EV";
}

// A value beyond the ends gets the end choice, and a non-finite one counts as 0 EV, index 6. The
// 1e-12 margin keeps rounding noise from breaking a tie: 0.5 lies midway between ⅓ and ⅔ and stays
// at index 7.
std::size_t nearestCompensationIndex(double ev) {
  if (!std::isfinite(ev)) ev = 0;
  std::size_t best = 0;
  for (std::size_t i = 1; i < kCompensationChoices.size(); ++i) {
    // Strictly nearer only, so the lower choice keeps a tie.
    if (std::abs(kCompensationChoices[i] - ev) < std::abs(kCompensationChoices[best] - ev) - 1e-12) best = i;
  }
  return best;
}

bool autoExposureSourceReady(bool present, bool connected, bool canChangeSettings,
                             std::optional<bool> shutterSettable) {
  // An empty optional differs from false, so an unknown shutter passes and only a definite false
  // refuses.
  return present && connected && canChangeSettings && shutterSettable != false;
}

}  // namespace orvane::planning
