/*
 * Derives a landscape decision from screen size and device attitude, with gaps between the roll
 * thresholds so that small movements do not flip the layout.
 */
#include "viewfinder/page/core/screen_rotation.h"

#include <cmath>

namespace orvane::viewfinder {

int quarterTurnFromAttitude(int previous, double pitch, double roll) {
  if (std::abs(pitch) > 85) return previous;
  const double magnitude = std::abs(roll);
  if (magnitude >= 50 && magnitude <= 130) return roll > 0 ? 1 : -1;
  if (magnitude <= 35 || magnitude >= 145) return 0;
  // In the gaps the last turn stands: roll 40 keeps 1 after 60, but 0 after 20.
  return previous;
}

bool isLandscapeOrRotated(const LandscapeInputs& inputs, int& quarterTurn) {
  if (inputs.width > inputs.height) return true;
  if (!inputs.autoRotate) return false;
  quarterTurn = quarterTurnFromAttitude(quarterTurn, inputs.pitch, inputs.roll);
  return quarterTurn != 0;
}

}  // namespace orvane::viewfinder
