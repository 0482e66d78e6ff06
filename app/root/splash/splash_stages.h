#pragma once

#include <QPainter>
#include <QRectF>
#include <optional>

#include "root/splash/splash_wipe_paths.h"

namespace orvane::root {

// The logo's swoosh, burst and flare over the splash animation t (0 to 1).
// Geometry is in the logo square; the design square is 1024 units.

// A swoosh piece at t: scaled by 0.82 + 0.18 x and turned by (1 - x) times
// the wipe's rotation factor about the square's centre, at opacity x, where x
// is the ease-out-cubic progress over the wipe's interval.
struct SplashSwooshFrame {
  double scale = 0.82;
  double rotation = -0.95;  // radians, clockwise on the screen
  double opacity = 0;
  friend bool operator==(const SplashSwooshFrame&, const SplashSwooshFrame&) = default;
};
SplashSwooshFrame splashSwooshTransform(double t, const SplashWipeConfig& config);

// The white outline that bursts over the logo: it traces the logo for
// `growth` (0 to 1) and a circle round the globe for `secondPhase`.
class SplashBurstPainter {
 public:
  SplashBurstPainter(double growth, double secondPhase) : growth_(growth), secondPhase_(secondPhase) {}
  void paint(QPainter& painter, const QRectF& square) const;
  double growth() const { return growth_; }
  double secondPhase() const { return secondPhase_; }
  // Equal painters draw the same: the splash repaints only on a change.
  friend bool operator==(const SplashBurstPainter&, const SplashBurstPainter&) = default;

 private:
  double growth_;
  double secondPhase_;
};

// The blue glow behind the globe: `progress` (0 to 1) brings its light up,
// `scale` its size.
class SplashFlarePainter {
 public:
  SplashFlarePainter(double progress, double scale) : progress_(progress), scale_(scale) {}
  void paint(QPainter& painter, const QRectF& square) const;
  double progress() const { return progress_; }
  double scale() const { return scale_; }
  friend bool operator==(const SplashFlarePainter&, const SplashFlarePainter&) = default;

 private:
  double progress_;
  double scale_;
};

// The burst at t with the opacity it is drawn at: it shows from t = 0.42,
// changes in a second phase from 0.54 and fades out between 0.66 and 0.76.
// None (nothing drawn) before it begins.
struct SplashBurstStage {
  SplashBurstPainter painter;
  double opacity = 0;
  friend bool operator==(const SplashBurstStage&, const SplashBurstStage&) = default;
};
std::optional<SplashBurstStage> splashBurstStage(double t);

// The flare at t, fully opaque, from t = 0.72; none before.
std::optional<SplashFlarePainter> splashFlareStage(double t);

}  // namespace orvane::root
