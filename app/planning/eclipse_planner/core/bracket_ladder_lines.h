#pragma once

#include <optional>
#include <vector>

namespace orvane::planning {

// One frame of a bracket ladder, top (brightest EV, shortest shutter) first.
struct BracketLadderFrame {
  int k = 0;           // offset index, −n..n
  double ev = 0;       // centre EV − k × step
  double shutterSeconds = 0;  // standard speed nearest to 2^(k × step) × the reference
  bool overLimit = false;     // longer than the longest usable shutter allows
  bool emphasised = false;    // the centre frame

  friend bool operator==(const BracketLadderFrame&, const BracketLadderFrame&) = default;
};

// The frames of a bracket of `count` frames `step` EV apart around the
// reference shutter. A frame is over the limit when `longestUsable` is given
// and its shutter exceeds it by more than a sixth of a stop.
std::vector<BracketLadderFrame> bracketLadderFrames(int count, double step, double centreEv, double referenceShutter,
                                                    std::optional<double> longestUsable);

}  // namespace orvane::planning
