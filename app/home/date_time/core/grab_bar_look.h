#pragma once

namespace orvane::home {

// How the panel's grab bar is drawn. Open: a plain fill in its colour.
// Folded: no fill, an accent gradient fading at both ends and a glow, both
// stronger while the handle is pressed.
struct GrabBarLook {
  bool filled = true;
  // Opacity of the accent in the gradient's middle.
  double accentOpacity = 0;
  double glowBlur = 0;
  double glowSpread = 0;
  double glowOpacity = 0;
  bool operator==(const GrabBarLook&) const = default;
};

GrabBarLook grabBarLook(bool folded, bool pressed, bool darkPalette);

// Whether the panel counts as folded for its grab bar: opened less than
// 1.5 steps, or with its slider row at least half hidden.
inline bool panelFolded(double scaleStep, double sliderPosition) { return scaleStep >= 1.5 || sliderPosition >= 0.5; }

// The widest a tools page's title may be in a header `available` wide,
// leaving the gap and the least of the grab bar; 0 leaves only the bar.
inline double titledHeaderTitleWidth(double available) {
  const double width = available - 10 - 18;
  return width > 0 ? width : 0;
}

}  // namespace orvane::home
