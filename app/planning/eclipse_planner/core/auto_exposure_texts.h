#pragma once

#include <array>
#include <optional>
#include <string>

#include "planning/exposure/core/adaptive_exposure_stepper.h"
#include "planning/exposure/core/exposure_feedback_loop.h"

namespace orvane::planning {

// The message key of a status's own sentence.
const char* autoExposureStatusKey(ScheduleAutoExposureStatus status);
// The message key of a block's sentence.
const char* autoExposureBlockKey(ExposureBlock block);

// What the status sentence of the auto exposure card depends on.
struct AutoExposureStatusFacts {
  bool checkFailed = false;  // the last exposure check ended with an error
  bool hostRuntimeStopped = false;
  bool checkSlow = false;
  bool noLegalExposure = false;  // on, and the limits leave no legal exposure
  bool bracketBudgetExceeded = false;
  bool bracketGroupsIncomplete = false;  // the active run omitted bracket members
  std::optional<double> bracketCoverageStops;
  double bracketTargetStops = 0;
  std::optional<ExposureBlock> block;
  ScheduleAutoExposureStatus status = ScheduleAutoExposureStatus::disabled;
  std::string messageCode;
};

// The sentence the card shows: a message key and, for the bracket coverage
// sentence, its two numbers written with one decimal.
struct AutoExposureSentence {
  std::string key;
  std::string coverage;  // "covered" placeholder, empty unless the coverage key
  std::string target;    // "target" placeholder

  friend bool operator==(const AutoExposureSentence&, const AutoExposureSentence&) = default;
};

// The first rule that applies, from the check failure down to the status's own text.
AutoExposureSentence autoExposureStatusSentence(const AutoExposureStatusFacts& facts);

// The EV offset rounded to thirds: "±0 EV", "+⅓ EV", "−1⅔ EV" (U+2212 minus).
std::string formatEvOffset(double ev);

// The 13 brightness compensations the picker offers, EV.
inline constexpr std::array<double, 13> kCompensationChoices = {
    -2.0, -5.0 / 3, -4.0 / 3, -1.0, -2.0 / 3, -1.0 / 3, 0.0, 1.0 / 3, 2.0 / 3, 1.0, 4.0 / 3, 5.0 / 3, 2.0};

// The index of the choice nearest to `ev`, the lowest on a tie.
std::size_t nearestCompensationIndex(double ev);

// The card's switch may move: the source is ready, or a running auto exposure
// is switched off.
inline bool autoExposureSwitchEnabled(bool ready, bool on) { return ready || on; }

// Whether a source is ready for auto exposure: connected, reads and changes
// the full exposure settings, and its mode does not forbid setting the
// exposure (unknown counts as allowed).
bool autoExposureSourceReady(bool present, bool connected, bool canChangeSettings,
                             std::optional<bool> shutterSettable);

}  // namespace orvane::planning
