/*
 * Turns the box size and viewing angle into one set of measures, then derives from them which
 * parts of the figure show and how strongly. Head, hair and body sizes all come from the height
 * through T; the box width only places the axis o and scales the lines through r.
 */
#include "planning/exposure/painters/core/framing_figure_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::planning {

FramingFigureGeometry framingFigureGeometry(double width, double height, double angleDegrees) {
  FramingFigureGeometry g;
  const double a = angleDegrees * std::numbers::pi / 180;
  g.c = std::cos(a);
  g.s = std::sin(a);
  g.absS = std::abs(g.s);
  g.backLit = g.c < -0.42;
  // The two flags can hold together: at 120° c is −0.5 and |s| about 0.87, so the figure is both
  // back-lit and in profile.
  g.profile = g.absS > 0.42 && std::abs(g.c) < 0.72;
  g.k = g.s >= 0 ? -1 : 1;
  g.o = width / 2;
  g.T = 0.3 * height;
  g.P = 0.12 * g.T;
  g.u = (0.82 - 0.28 * g.absS) * g.T;
  g.v = (2.2 - 0.8 * g.absS) * g.u;
  g.Y = 0.36 * height;
  g.top = g.Y - g.T / 2;
  g.n = 0.22 * g.T;
  g.A = g.Y + g.T / 2 + g.n;
  g.C = 1.3 * g.T;
  g.B = g.A + g.C;
  g.M = (g.A + g.B) / 2;
  g.Hd = 1.6 * g.u;
  g.E = 0.8 * g.C;
  g.Hb = g.A + g.E;
  g.G = (0.3 - 0.08 * g.absS) * g.u;
  g.r = width / 160;
  return g;
}

double eyebrowVisibility(const FramingFigureGeometry& g, int side) {
  // At 45° side +1 gets 0.71 − 0.42 = 0.28, while side −1 exceeds 1 and is clamped to fully
  // visible.
  return std::clamp(g.c - 0.6 * side * g.s, 0.0, 1.0);
}

double eyeVisibility(const FramingFigureGeometry& g, int side) {
  return std::clamp(g.c - 0.55 * side * g.s, 0.0, 1.0);
}

double earAlpha(const FramingFigureGeometry& g) {
  if (!(g.absS > 0.25)) return 0;
  return std::clamp((g.absS - 0.25) / 0.75, 0.0, 1.0);
}

bool drawsFaceShadow(const FramingFigureGeometry& g) { return !g.backLit && (g.profile || g.absS > 0.25); }

// With light from the right the band starts a whole head width left of the
// axis, so only a narrow strip at the head's left edge falls on the head.
double faceShadowLeft(const FramingFigureGeometry& g) { return g.k < 0 ? g.o : g.o - g.u; }

bool drawsFaceFeatures(const FramingFigureGeometry& g) { return g.c > 0.06 && !g.backLit; }

bool drawsFrontGlow(const FramingFigureGeometry& g) { return g.c > 0.45 && !g.profile && !g.backLit; }

}  // namespace orvane::planning
