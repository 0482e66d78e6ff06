/*
 * Returns the default filled look for an open panel, else an unfilled one whose accent and glow
 * grow with a press and whose glow is stronger on a dark palette.
 */
#include "home/date_time/core/grab_bar_look.h"

namespace orvane::home {

GrabBarLook grabBarLook(bool folded, bool pressed, bool darkPalette) {
  if (!folded) return {};
  GrabBarLook look{.filled = false};
  look.accentOpacity = pressed ? 0.70 : 0.38;
  look.glowBlur = pressed ? 10 : 7;
  look.glowSpread = pressed ? 1.2 : 0.4;
  if (darkPalette) {
    look.glowOpacity = pressed ? 0.34 : 0.16;
  } else {
    look.glowOpacity = pressed ? 0.28 : 0.12;
  }
  return look;
}

}  // namespace orvane::home
