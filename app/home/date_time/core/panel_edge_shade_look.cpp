/*
 * Scales the edge shade's height and opacity with the clamped reveal fraction and takes the other
 * opacities from the palette: 0.5 gives 6 px at opacity 0.5.
 */
#include "home/date_time/core/panel_edge_shade_look.h"

#include <algorithm>

namespace orvane::home {

PanelEdgeShadeLook panelEdgeShadeLook(double fraction, bool darkPalette) {
  const double f = std::clamp(fraction, 0.0, 1.0);
  PanelEdgeShadeLook look;
  if (!(f > 0)) return look;
  look.visible = true;
  look.height = kPanelEdgeShadeFullHeight * f;
  look.opacity = f;
  look.shadowTopOpacity = darkPalette ? 0.23 : 0.09;
  look.lineOpacity = darkPalette ? 0.72 : 0.86;
  look.glowOpacity = darkPalette ? 0.24 : 0.20;
  return look;
}

}  // namespace orvane::home
