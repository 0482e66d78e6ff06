#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "weather/aurora/aurora_card_state.h"

namespace orvane::weather {

// The play button: cancels a running history load; else pauses a playing
// animation; else gathers the history (no frames yet); else plays.
void toggleAuroraPlayback(AuroraCardHandle handle);

// Gathers the frames of the shared history window (the backend's archive
// before NOAA's own last 24 hours), thins them, pre-loads every picture one
// after the other and then plays, or shows the frame of a pinned planning
// time. A newer load, clearAuroraHistory or a reload ends it at its next
// check.
QCoro::Task<> loadAuroraHistory(AuroraCardHandle handle);

// The 120 ms animation, looping until paused; nothing without frames.
void startAuroraPlayback(AuroraCardHandle handle);
void pauseAuroraPlayback(AuroraCardState& state);

// Back to the live picture: no history frames, no running history load.
void clearAuroraHistory(AuroraCardState& state);
// Leaves the archived picture; a running snapshot load's result is dropped.
void clearAuroraSnapshot(AuroraCardState& state);

// The archive button: the archived picture nearest to the planning time.
QCoro::Task<> loadAuroraSnapshot(AuroraCardHandle handle);

// Listener of the planning clock: a pinned time shows the history frame
// nearest to it, pausing the animation.
void onAuroraTimeChanged(AuroraCardHandle handle);
// Listener of the history window: gathers again while the animation is on.
void onAuroraWindowChanged(AuroraCardHandle handle);

// What the full-screen viewer is opened with.
struct AuroraViewerRequest {
  std::vector<AuroraFrame> frames{};
  std::size_t startIndex = 0;
  std::size_t nowIndex = 0;
};

// The viewer's frames: the history frames from frameIndex, else the one
// shown picture (the snapshot's, else the newest live one); none without a
// picture.
std::optional<AuroraViewerRequest> auroraViewerRequest(const AuroraCardState& state,
                                                       const base::DateTime& now = base::DateTime::now());
// The index the viewer closed on becomes the shown history frame (clamped);
// nothing without history frames.
void applyAuroraViewerResult(AuroraCardState& state, std::size_t index);

}  // namespace orvane::weather
