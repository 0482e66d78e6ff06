#pragma once

namespace orvane::planning {

// The measures of the half-length person of the framing simulation in a box
// of w × h, seen from the viewing angle a (degrees around the person from the
// Sun's azimuth; 0 puts the photographer on the Sun's side).
struct FramingFigureGeometry {
  double c = 0, s = 0, absS = 0;  // cos a, sin a, |sin a|
  bool backLit = false;           // c < −0.42
  bool profile = false;           // |s| > 0.42 and |c| < 0.72
  double k = 0;                   // −1: light from the left (s ≥ 0), +1: from the right
  double o = 0;                   // the figure's axis x
  double T = 0;                   // head height
  double P = 0;                   // shadow height
  double u = 0;                   // head width
  double v = 0;                   // shoulder width
  double Y = 0;                   // head centre y
  double top = 0;                 // top of the head
  double n = 0;                   // neck length
  double A = 0;                   // shoulder line
  double C = 0;                   // torso height
  double B = 0;                   // waist
  double M = 0;                   // middle of the torso
  double Hd = 0;                  // hair width
  double E = 0;                   // hair length below the shoulders
  double Hb = 0;                  // hair bottom
  double G = 0;                   // neck width
  double r = 0;                   // line scale
};
FramingFigureGeometry framingFigureGeometry(double width, double height, double angleDegrees);

// The visibility 0..1 of the eyebrow and of the eye on side e (−1, +1).
double eyebrowVisibility(const FramingFigureGeometry& g, int side);
double eyeVisibility(const FramingFigureGeometry& g, int side);
// The alpha of the ear (0 when it is not drawn: |s| ≤ 0.25).
double earAlpha(const FramingFigureGeometry& g);
// Whether the face shadow is drawn, and the left edge of its band.
bool drawsFaceShadow(const FramingFigureGeometry& g);
double faceShadowLeft(const FramingFigureGeometry& g);
// Whether the face features are drawn (c > 0.06, not back-lit) and the front
// glow (c > 0.45, neither profile nor back-lit).
bool drawsFaceFeatures(const FramingFigureGeometry& g);
bool drawsFrontGlow(const FramingFigureGeometry& g);

}  // namespace orvane::planning
