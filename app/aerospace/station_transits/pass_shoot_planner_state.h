#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/station_transits/core/pass_shot_plan.h"
#include "aerospace/station_transits/core/station_pass.h"
#include "base/duration.h"
#include "camera/astro_capture/astro_capture_source.h"

namespace orvane::l10n::cards {
class Messages;
}

namespace orvane::aerospace {

// The ways a pass can be shot; a pass is recorded as one light trail.
enum class PassShootMode { trail };

// The choices of the pass shoot planner page.
struct PassShootPlannerState {
  bool autoShootOn = false;
  PassShootMode mode = PassShootMode::trail;
  base::Duration leadTime = base::Duration::seconds(5);  // before and after the visible part
  base::Duration frameLength{};                          // each frame when not in bulb mode
  bool bulb = false;                                     // one frame over the whole window
  bool panelOpen = false;                                // the camera panel instead of the strip
  bool previewOpen = false;
  std::shared_ptr<camera::AstroCaptureSource> confirmedCamera{};  // the camera auto shoot was confirmed for
};

// The fixed ladders of the planner's pickers.
const std::vector<double>& passFocalLengthChoices();
const std::vector<std::int64_t>& passIsoChoices();
const std::vector<double>& passFNumberChoices();
// 2..15 s.
std::vector<int> passLeadTimeChoices();

// Auto shoot off, trail, 5 s lead time, panel and preview closed, then the
// frame length and bulb flag of the pass: bulb when the safe exposure is at
// least the window in whole seconds, else frames of the clamped safe exposure.
PassShootPlannerState createPassShootPlannerState(const StationPass& pass);

// The key of the pass: its visible start and object name.
PassShootKey passShootKeyOf(const StationPass& pass);

// The window shot: the visible part widened by the lead time on each side.
base::DateTime passWindowStart(const StationPass& pass, const PassShootPlannerState& state);
base::DateTime passWindowEnd(const StationPass& pass, const PassShootPlannerState& state);
base::Duration passWindowDuration(const StationPass& pass, const PassShootPlannerState& state);

// The safe single exposure (seconds) at the app's ISO and f-number under the
// sky at the pass's visible start, with the planning place's light pollution.
double passSafeShutter(const StationPass& pass);

// The frames of the window: one frame of the whole window in bulb mode, else
// frames of the chosen length.
StationPassShotPlan currentPassShotPlan(const StationPass& pass, const PassShootPlannerState& state);

// "Bulb" when the safe exposure reaches the window in whole seconds, else the
// clamped safe exposure's seconds and "s".
std::string recommendedShutterText(const l10n::cards::Messages& messages, double safeSeconds,
                                   base::Duration window);
// The shutter button's label: "Bulb" in bulb mode, else the frame length's
// whole seconds and "s".
std::string passShutterLabel(const l10n::cards::Messages& messages, const PassShootPlannerState& state);
// The plan in one line: the split text with the frame count and the first
// frame's seconds for more than one frame, else the single text (0 s without
// frames).
std::string passPlanText(const l10n::cards::Messages& messages, const StationPassShotPlan& plan);

// The focal length (mm) that fits the pass's whole trail on the app's camera
// sensor (a 36 × 24 mm "Full frame" when none is chosen).
std::optional<double> recommendedFocalForPass(const StationPass& pass);

// The collapsed strip's status: capturing while the current run captures or
// waits between frames; the seconds to the first frame while it waits.
struct PassAutoShootStatus {
  bool capturing = false;
  std::optional<int> secondsToStart{};
};
PassAutoShootStatus passAutoShootStatus();

// What the VR preview shows: the pass's object and element set, the site and
// the frames of the plan.
struct PassPreviewFrame {
  base::DateTime start{};
  base::DateTime end{};
};
struct PassPreviewRequest {
  std::string objectName;
  TleRecord elementSet;
  double siteLatitude = 0, siteLongitude = 0;  // degrees
  std::vector<PassPreviewFrame> frames;
};
// None when the plan has no frames.
std::optional<PassPreviewRequest> passPreviewRequest(const StationPass& pass, const StationPassShotPlan& plan);

}  // namespace orvane::aerospace
