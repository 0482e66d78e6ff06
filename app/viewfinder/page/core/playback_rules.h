#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/context/core/play_range.h"

namespace orvane::viewfinder {

// One entry of the playback speed list: how many times faster than real time
// the planning time runs, and its label.
struct PlaybackSpeed {
  double multiplier = 1;
  std::string_view label;
};

// The speeds the picker offers, slowest first; the thousands are written
// with the multiplication sign, the others with the letter x.
inline constexpr std::array<PlaybackSpeed, 14> kPlaybackSpeeds{{{0.1, "0.1x"},
                                                                {0.2, "0.2x"},
                                                                {0.5, "0.5x"},
                                                                {1, "1x"},
                                                                {4, "4x"},
                                                                {16, "16x"},
                                                                {30, "30x"},
                                                                {60, "60x"},
                                                                {120, "120x"},
                                                                {240, "240x"},
                                                                {480, "480x"},
                                                                {1000, "1k\u00d7"},
                                                                {2000, "2k\u00d7"},
                                                                {4000, "4k\u00d7"}}};
// 1000 times real time.
inline constexpr int kDefaultPlaybackSpeedIndex = 11;

// The speed at an index, clamped into the list.
const PlaybackSpeed& playbackSpeedAt(int index);

// Where a range playback started at the planning time `nowMs` begins:
// the share of the range already behind `nowMs` when it lies strictly inside
// the range, else 0.
double playRangeStartProgress(const std::optional<common::PlayRange>& range, std::int64_t nowMs);

// The range kept once playback stops: only one marked keep-after-stop.
std::optional<common::PlayRange> rangeAfterStop(const std::optional<common::PlayRange>& range);

// What a frame of the playback ticker reads.
struct PlaybackTickInput {
  std::optional<std::int64_t> anchorMs{};  // the planning time when play started
  double speedMultiplier = 1;
  std::optional<common::PlayRange> range{};
  double rangeStartProgress = 0;
  int lastStep = -1;
  double elapsedMs = 0;  // since the ticker started
};

// What a frame does.
struct PlaybackTick {
  // The planning time to apply; none leaves it.
  std::optional<std::int64_t> timeMs{};
  // The end of a range that does not loop: stop once the end is applied.
  bool stop = false;
  // The range loops: start progress back to 0, the ticker restarted, the
  // track cleared and the last step forgotten.
  bool restartLoop = false;
  // A new step of a range with a body: the last step becomes this one and
  // the body's position at `timeMs` joins the track.
  std::optional<int> reachedStep{};

  friend bool operator==(const PlaybackTick&, const PlaybackTick&) = default;
};

// Free running: the anchor plus round(multiplier × elapsed) milliseconds.
// A range of D seconds: progress p = start progress + elapsed / D (1 for
// D <= 0); at p >= 1 the end (or, looping, the start again); with two steps
// or more the time of step clamp(floor(p n), 0, n - 1) of n equal ones from
// start to end, else start + round((end - start) p).
PlaybackTick playbackTickAt(const PlaybackTickInput& input);

// What choosing a speed in the picker changes: the index, and always the
// range is dropped and the body track cleared.
struct PlaybackSpeedChange {
  int speedIndex = kDefaultPlaybackSpeedIndex;
  // While playing, the time runs on from where it is at the new speed.
  bool reanchor = false;

  friend bool operator==(const PlaybackSpeedChange&, const PlaybackSpeedChange&) = default;
};

// None when nothing was chosen or the same index was.
std::optional<PlaybackSpeedChange> playbackSpeedChange(int currentIndex, std::optional<int> chosenIndex,
                                                       bool playing);

}  // namespace orvane::viewfinder
