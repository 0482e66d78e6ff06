/*
 * Labels a stick's edges with words above and below, chosen by what the stick does in the given
 * mode.
 */
#include "viewfinder/page/aerial_stick_labels.h"

#include "l10n/generated/viviz_messages.h"

namespace orvane::viewfinder {

AerialStickLabels aerialStickEdgeLabels(const l10n::viviz::Messages& messages, AerialStickMode mode, bool leftStick) {
  // True for the left stick when the mode climbs on the left, and for the right stick when it does
  // not.
  const bool climbs = leftStick == leftStickClimbs(mode);
  const auto word = [](std::string text) { return AerialStickLabel{AerialStickMarkKind::word, std::move(text)}; };
  return {word(climbs ? messages.vrAerialDirUp() : messages.vrAerialDirForward()),
          AerialStickLabel{AerialStickMarkKind::arrow, "chevron_right"},
          word(climbs ? messages.vrAerialDirDown() : messages.vrAerialDirBack()),
          AerialStickLabel{AerialStickMarkKind::arrow, "chevron_left"}};
}

}  // namespace orvane::viewfinder
