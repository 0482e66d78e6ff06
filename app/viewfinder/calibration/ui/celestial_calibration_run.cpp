/*
 * Drives a calibration from start to finish: build the targets, wait for the user's pick, check
 * its distance, then apply the offsets. A process-wide flag admits one run at a time and is held
 * by a scope object across the waits. The context widget is held through a guarded pointer and
 * checked after each wait, since it may be gone by then.
 */
#include "viewfinder/calibration/ui/celestial_calibration_run.h"

#include <QPointer>
#include <QWidget>
#include <exception>
#include <optional>
#include <vector>

#include "common/context/device_attitude.h"
#include "common/context/planning_context.h"
#include "common/l10n/view_message.h"
#include "platform/core/async.h"
#include "platform/services/share_sheet.h"
#include "viewfinder/calibration/ui/calibration_target_picker.h"
#include "viewfinder/calibration/ui/calibration_targets.h"
#include "viewfinder/calibration/ui/compass_interference_dialog.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::viewfinder {
namespace {

// A plain bool without locking, so calls are expected from one thread.
bool& busyFlag() {
  static bool busy = false;
  return busy;
}

// Clears the busy flag however the calibration ends.
struct BusyScope {
  BusyScope() { busyFlag() = true; }
  ~BusyScope() { busyFlag() = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace

bool celestialCalibrationBusy() { return busyFlag(); }

QCoro::Task<> startCelestialCalibration(const QWidget* context) {
  // Checked before the scope object exists, so a refused call cannot clear the flag of the
  // calibration already running.
  if (busyFlag() || !OverlayPreferences::instance().arMode) co_return;
  // Lives in the coroutine frame, so the flag stays set while suspended and is cleared by each
  // return or exception.
  const BusyScope busy;
  const QPointer<const QWidget> view(context);
  std::vector<CalibrationTarget> targets = co_await buildCalibrationTargets(context);
  if (!view) co_return;
  const std::optional<CalibrationPick> pick = co_await pickCalibrationTarget(view, std::move(targets));
  if (!pick || !view) co_return;
  // Both sides of the check come from the tap, so moving the device afterwards changes nothing.
  if (!calibrationTargetInReach(pick->target, pick->measured)) {
    platform::services::playHaptic(platform::services::HapticKind::light);
    // The message stays up on its own; the calibration has ended.
    platform::runDetached(showCalibrationMessage(view, common::viewMessage(view, "message_calibration_target_too_far")));
    co_return;
  }
  applyCelestialCalibration(pick->target, pick->measured);
  platform::services::playHaptic(platform::services::HapticKind::success);
}

void applyCelestialCalibration(const CalibrationTarget& target, SkyDirection measured) {
  // Measured azimuth 5° against a target at 355° gives −350°, wrapped to a heading offset of 10°;
  // measured altitude 42° against 40° gives a pitch offset of 2°.
  const CalibrationOffsets offsets = calibrationOffsets(target, measured);
  common::DeviceAttitude& attitude = common::DeviceAttitude::instance();
  attitude.setOffsets(offsets.headingOffsetDeg, offsets.pitchOffsetDeg);
  // Listeners are notified only once both offsets are set, so they do not see a new heading with
  // an old pitch.
  attitude.notifyChanged();
  common::PlanningContext::instance().skyBodyPositions().notifyChanged();
}

}  // namespace orvane::viewfinder
