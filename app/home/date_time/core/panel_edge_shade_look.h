#pragma once

namespace orvane::home {

// How the date-time panel's soft top edge is drawn at a reveal fraction:
// nothing at 0 or less; otherwise a box 12 × f px high at opacity f holding a
// shadow band (6 px in from each end, 5 px high, black fading downwards) and,
// 1 px from the top, a 2 px hairline with 6 px free at each end in the border
// colour, held from 16 % to 84 % of its length and fading to transparent at
// both ends, with a soft shadow of the border colour.
struct PanelEdgeShadeLook {
  bool visible = false;
  double height = 0;   // px
  double opacity = 0;  // 0..1
  // The shadow band.
  double shadowInset = 6;
  double shadowHeight = 5;
  double shadowTopOpacity = 0;  // black at the top, transparent at the bottom
  // The hairline.
  double lineTop = 1;
  double lineHeight = 2;
  double lineInset = 6;
  double lineRadius = 1;
  double lineOpacity = 0;  // of the border colour
  double lineHoldFrom = 0.16;
  double lineHoldTo = 0.84;
  double glowOpacity = 0;  // of the border colour
  double glowBlur = 10;
  double glowSpread = 1.5;
  bool operator==(const PanelEdgeShadeLook&) const = default;
};

// The look at `fraction` (clamped to 0..1) on a dark or light palette.
PanelEdgeShadeLook panelEdgeShadeLook(double fraction, bool darkPalette);

inline constexpr double kPanelEdgeShadeFullHeight = 12;

}  // namespace orvane::home
