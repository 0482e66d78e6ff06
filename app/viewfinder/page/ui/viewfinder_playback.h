#pragma once

#include <qcoro/qcorotask.h>

// The rail keeps a pointer to its menu, which must be a complete type here.
#include <QMenu>

#include <cstdint>
#include <vector>

#include "common/widgets/controls/control_rail.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// The time playback of a viewfinder page: the planning time runs from where
// play was pressed at the chosen speed, or sweeps the range another feature
// published (continuously or in steps, looping or not, drawing the Sun's or
// the Moon's track at each step). A ticker on the animation clock moves it
// every frame while the page is shown.

// Starts or stops; the same state again changes nothing. Stopping forgets
// the range unless it is kept after stop.
void setPlaying(ViewfinderPage& page, bool on);
void togglePlay(ViewfinderPage& page);
// Stops and, when play had started from a time, returns the planning time
// there after the next frame.
void resetPlayback(ViewfinderPage& page);
// Play runs on from the planning time of now, the ticker's time back at 0.
void reanchorPlayback(ViewfinderPage& page);
// One frame of the ticker, `elapsedMs` after it started.
void onPlaybackTick(ViewfinderPage& page, double elapsedMs);
// The planning time moved to `timeMs` (milliseconds since the epoch).
void applyPlaybackTime(ViewfinderPage& page, std::int64_t timeMs);

// The speed list in a choice sheet; a new speed drops the range and its
// track and, while playing, runs on from now at that speed.
QCoro::Task<> openPlaySpeedPicker(ViewfinderPage& page);

// The entries of the rail's "play" group: play (pause in the accent colour
// while playing), reset while playing, and the speed.
std::vector<common::RailButton> buildPlayEntries(ViewfinderPage& page);

// The page follows the ranges published for playing: a new one is played
// from its start of sweep at once. Called once by the page.
void installViewfinderPlayback(ViewfinderPage& page);

}  // namespace orvane::viewfinder
