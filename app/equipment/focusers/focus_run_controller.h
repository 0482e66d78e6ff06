#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "common/state/coalesced_notifier.h"
#include "equipment/focusers/core/focus_run_records.h"
#include "equipment/focusers/core/focus_run_tuning.h"
#include "platform/core/completer.h"

namespace orvane::equipment {

class FocuserDevice;

// The state of the focus runs of one focuser: its tuning, the run in
// progress with its samples, the last result and the focuser's
// autofocus-enabled setting. The focuser page listens to it. One per focuser
// device (focus_run_registry.h); the fields are the run's working state, so
// they are open to it.
class FocusRunController : public common::CoalescedNotifier {
 public:
  explicit FocusRunController(FocuserDevice& device) : focuser(device) {}

  FocuserDevice& focuser;
  // The focuser link's connection generation when the run started; the run
  // goes on only while the link keeps it.
  std::optional<std::int64_t> runGeneration;
  // Asked before each move whether the run may go on; empty counts as yes.
  std::function<bool()> continueCheck;
  FocusRunTuning tuning;
  bool autofocusEnabled = false;
  bool autofocusSettingKnown = false;  // loaded from the preferences or set by the user
  int autofocusSettingChanges = 0;     // a load that ends after a change is not applied
  FocusRunState state = FocusRunState::idle;
  std::optional<FocusRunResult> lastResult;
  int samplesTaken = 0;
  int plannedSamples = 0;
  std::optional<FocusSample> lastSample;
  double bestSharpness = 0.0;  // among the run's samples that had frames
  bool cancelRequested = false;
  std::vector<FocusSample> samples;  // in the order measured
  std::optional<std::vector<FocusFrameMeasurement>> frameMeasurements;  // of the sample being taken
  std::optional<base::DateTime> sampleStartTime;
  int framesSeen = 0;  // frames offered to the sample being taken
  // Completes when the sample being taken has its frames or the run is cancelled.
  std::optional<platform::Completer<void>> sampleWait;
  bool measuringFrame = false;
};

}  // namespace orvane::equipment
