#pragma once

#include <cstdint>
#include <optional>

namespace orvane::planning {

// What the Auto Shoot card says about where the camera's stills go, given
// whether photo feedback is on. `count` is the number of frames the camera
// holds for a computer, for the queue kinds.
struct AutoShootFeedbackRow {
  enum class Kind {
    none,
    cardOnlyPlanned,  // feedback on, stills stay on the card: planned exposure only
    hostCopy,         // feedback on, the camera copies to the host
    hostQueue,        // feedback on, frames wait for the host
    sendsToHost,      // feedback off, the camera copies to the host: it will stall
    hostQueueStall,   // feedback off, frames wait for the host: it will stall
  };
  Kind kind = Kind::none;
  std::int64_t count = 0;
  // The row offers to switch the camera to card-only saving.
  bool offersCardOnly = false;
  friend bool operator==(const AutoShootFeedbackRow&, const AutoShootFeedbackRow&) = default;
};

// `deliversToComputer`: the camera copies its stills to this computer;
// `framesHeld`: the frames it holds for a computer, 0 when unknown.
AutoShootFeedbackRow autoShootFeedbackRow(bool photoFeedback, bool deliversToComputer, std::int64_t framesHeld);

// Why the camera will not take the run's shutter times, when it will not.
enum class AutoShootModeRow {
  none,
  apertureLocked,  // the shutter can be set, the aperture not: a manual or adapted lens
  modeLocked,      // the exposure mode keeps the shutter
};

// `exposureLocked`: the camera's mode does not let the run set the exposure;
// `shootController`: the source is a photographic camera of the camera
// remote, whose writable axes are `shutterWritable` and `apertureWritable`
// (none when the body does not say).
AutoShootModeRow autoShootModeRow(bool exposureLocked, bool shootController, std::optional<bool> shutterWritable,
                                  std::optional<bool> apertureWritable);

}  // namespace orvane::planning
