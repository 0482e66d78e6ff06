#pragma once

#include <QPainterPath>
#include <QPen>
#include <QSizeF>
#include <functional>

class QPainter;

namespace orvane::common::inline widgets {

// The intro's logo is designed in a square of 1024 units; its circle is
// centred at (493.4287, 531.3023) units with a radius of 124.
inline constexpr double kLogoDesignSize = 1024;
inline constexpr double kLogoCircleX = 493.4287;
inline constexpr double kLogoCircleY = 531.3023;
inline constexpr double kLogoCircleRadius = 124;

// Makes the logo's outline in design units.
using LogoPathFactory = std::function<QPainterPath()>;

// The design path scaled to a canvas: x and y times the canvas width / 1024.
QPainterPath scaledLogoPath(const LogoPathFactory& designPath, QSizeF size);

// Strokes the first `fraction` of every contour of `path` (each from its own
// start), so that all contours grow together: nothing for 0 or less, the
// whole path from 1 on.
void paintPartialStroke(QPainter& painter, const QPainterPath& path, const QPen& pen, double fraction);

// The intro's tracing of the logo: its outline drawn up to outlineProgress
// of its length, then the circle around it up to circleProgress, in white
// strokes 7 design units wide.
struct LogoTracePainter {
  double outlineProgress = 0;
  double circleProgress = 0;
  LogoPathFactory designPath;  // the logo outline the intro hands over

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const LogoTracePainter& old) const {
    return outlineProgress != old.outlineProgress || circleProgress != old.circleProgress;
  }
};

// The soft blue ring of light that blooms around the logo circle, peaking on
// the circle (or at the glow's edge once the glow is smaller than about the
// circle), at 0.22 × intensity.
struct LogoGlowPainter {
  double intensity = 0;
  double scale = 1;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const LogoGlowPainter& old) const { return intensity != old.intensity || scale != old.scale; }
  // The gradient stop of the peak: the circle's radius over the glow's, at most 0.98.
  static double peakStop(double scale);
};

}  // namespace orvane::common::widgets
