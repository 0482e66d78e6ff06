#pragma once

namespace orvane::planning {

// A catalogue position moved along its proper motion.
struct StarPosition {
  double rightAscensionHours;
  double declinationDeg;
};

// Moves a J2000 position by its proper motions (milliarcseconds per year in
// right ascension, already multiplied by cos δ, and in declination) over
// `years` since J2000.0, on the unit sphere. Both motions exactly 0: the
// position unchanged.
StarPosition applyProperMotion(StarPosition position, double properMotionRaMasPerYear,
                               double properMotionDecMasPerYear, double years);

}  // namespace orvane::planning
