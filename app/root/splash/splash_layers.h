#pragma once

#include <QPainterPath>
#include <QWidget>
#include <optional>

#include "root/splash/splash_frame_values.h"
#include "root/splash/splash_stages.h"
#include "root/splash/splash_wipe_paths.h"

namespace orvane::root {

// One layer of the splash logo. It fills the logo square and draws what it
// shows at the splash animation's value t, which its logo hands it on every
// change; it repaints only when what it draws changes.
class SplashLayer : public QWidget {
 public:
  explicit SplashLayer(QWidget* parent = nullptr);

  void setProgress(double t);
  double progress() const { return t_; }

 protected:
  // Whether the layer draws differently at t than at `shown`.
  virtual bool changesBetween(double shown, double t) const = 0;

 private:
  double t_ = 0;
};

// Layers 1 and 2: the swoosh image through one wipe's clip outline, turning
// in over the wipe's interval (splashSwooshTransform).
class SplashWipeLayer : public SplashLayer {
 public:
  SplashWipeLayer(SplashWipeConfig config, QWidget* parent = nullptr);
  SplashSwooshFrame frame() const { return splashSwooshTransform(progress(), config_); }

 protected:
  bool changesBetween(double shown, double t) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  SplashWipeConfig config_;
};

// Layer 3: the blue stem, drained from the top as its trim runs, with the
// swoosh image through the third clip outline on top; the whole turns in
// like a wipe layer.
class SplashStemLayer : public SplashLayer {
 public:
  struct Frame {
    SplashSwooshFrame wipe;
    // Ease-in-out over 0.5 to 0.66: the stem's visible band starts this far
    // down its lower part.
    double trim = 0;
    friend bool operator==(const Frame&, const Frame&) = default;
  };
  // The stem shows from this design height down, at trim s: 754.5 + 213.5 s.
  static double stemTop(double trim) { return 754.5 + 213.5 * trim; }

  SplashStemLayer(SplashWipeConfig config, QWidget* parent = nullptr);
  Frame frame() const { return frameAt(progress()); }

 protected:
  bool changesBetween(double shown, double t) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Frame frameAt(double t) const;

  SplashWipeConfig config_;
};

// Layer 4: the burst outline (splashBurstStage); nothing before it begins.
class SplashBurstLayer : public SplashLayer {
 public:
  using SplashLayer::SplashLayer;
  std::optional<SplashBurstStage> frame() const { return splashBurstStage(progress()); }

 protected:
  bool changesBetween(double shown, double t) const override;
  void paintEvent(QPaintEvent* event) override;
};

// Layer 5: the glow behind the globe (splashFlareStage); nothing before it begins.
class SplashFlareLayer : public SplashLayer {
 public:
  using SplashLayer::SplashLayer;
  std::optional<SplashFlarePainter> frame() const { return splashFlareStage(progress()); }

 protected:
  bool changesBetween(double shown, double t) const override;
  void paintEvent(QPaintEvent* event) override;
};

// Layer 6: the globe image, scaled about the square's centre and faded in.
class SplashGlobeLayer : public SplashLayer {
 public:
  using SplashLayer::SplashLayer;
  struct Frame {
    double scale = 0;
    double opacity = 0;
    friend bool operator==(const Frame&, const Frame&) = default;
  };
  Frame frame() const { return frameAt(progress()); }

 protected:
  bool changesBetween(double shown, double t) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  static Frame frameAt(double t);
};

// Layer 7: the ring image revealed by a wedge that sweeps one turn clockwise
// from -0.35 rad about the ring's centre; unclipped once the sweep is whole.
class SplashRingLayer : public SplashLayer {
 public:
  using SplashLayer::SplashLayer;
  // The sweep's progress, 0 to 1 (ease-in-out-sine over 0.84 to 1).
  double frame() const { return splashFrameValues(progress()).ringProgress; }
  // The wedge at `sweep` (0 to 1) in a box of `width`: apex at the ring's
  // centre, radius 3 times the width; none for a whole turn.
  static std::optional<QPainterPath> wedge(double sweep, double width);

 protected:
  bool changesBetween(double shown, double t) const override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane::root
