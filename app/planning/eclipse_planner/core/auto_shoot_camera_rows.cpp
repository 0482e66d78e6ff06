/*
 * Picks the Auto Shoot card's rows about where stills go and why the exposure is locked, from
 * plain camera facts.
 */
#include "planning/eclipse_planner/core/auto_shoot_camera_rows.h"

namespace orvane::planning {

AutoShootFeedbackRow autoShootFeedbackRow(bool photoFeedback, bool deliversToComputer, std::int64_t framesHeld) {
  using Kind = AutoShootFeedbackRow::Kind;
  const std::int64_t held = framesHeld > 0 ? framesHeld : 0;
  if (photoFeedback) {
    // With feedback on, card-only saving decides the row even if frames are still held.
    if (!deliversToComputer) return {Kind::cardOnlyPlanned};
    return held < 1 ? AutoShootFeedbackRow{Kind::hostCopy} : AutoShootFeedbackRow{Kind::hostQueue, held};
  }
  // Without feedback nothing collects the stills, so a host copy fills the
  // camera's queue until it stops firing.
  if (deliversToComputer) {
    return held < 1 ? AutoShootFeedbackRow{Kind::sendsToHost, 0, true}
                    : AutoShootFeedbackRow{Kind::hostQueueStall, held, true};
  }
  // Frames can still be held with delivery off; the row then makes no card-only offer, as the
  // camera already saves that way.
  if (held >= 1) return {Kind::hostQueueStall, held};
  return {};
}

AutoShootModeRow autoShootModeRow(bool exposureLocked, bool shootController, std::optional<bool> shutterWritable,
                                  std::optional<bool> apertureWritable) {
  if (!exposureLocked) return AutoShootModeRow::none;
  // Both axes must be known: an unknown shutter or aperture falls through to modeLocked.
  if (shootController && shutterWritable == true && apertureWritable == false) return AutoShootModeRow::apertureLocked;
  return AutoShootModeRow::modeLocked;
}

}  // namespace orvane::planning
