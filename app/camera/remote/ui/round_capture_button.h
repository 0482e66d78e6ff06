#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class Animation;
}

namespace orvane::camera {

// What sits inside the circle: a Material icon by name, else a short text.
struct RoundCaptureContent {
  std::string icon;
  QString text;
  // The icon's or the text's pixel size; 0: the button's own.
  int size = 0;
  // The icon's or the text's colour; none: the one that suits the fill.
  std::optional<QColor> color;
};

// Everything the owner gives the round capture button on each rebuild.
struct RoundCaptureButtonParams {
  // Keeps several buttons on one screen apart ("ridizu_shutter").
  QString tag;
  // An action runs: taps and presses do nothing.
  bool busy = false;
  // The button now stops something: drawn in the bad-status colour.
  bool stopState = false;
  // Press-and-hold is on: the end of a long press calls onHoldEnd.
  bool holdMode = false;
  std::function<void()> onTap;
  std::function<void()> onHoldStart;
  std::function<void()> onHoldEnd;
  RoundCaptureContent content;
  // Owned by the owner; 0..1 shrinks the button from 1.0 to 0.9.
  platform::ui::Animation* pressAnimation = nullptr;
  // 0..1: the ring's fill; none hides the ring.
  std::optional<double> progress;
};

// The camera-remote page's round capture button: a 56 px circle in the
// accent colour (the accent ink in hold mode, the bad-status colour in the
// stop state) with an optional white progress ring at its rim. A tap calls
// onTap; a press held for the long-press time calls onHoldStart (not while
// busy or in the stop state) and, in hold mode, its release onHoldEnd. A
// press that became a long press is no tap.
class RoundCaptureButton : public QWidget {
 public:
  static constexpr int kDiameter = 56;
  static constexpr double kRingWidth = 3.0;
  // The scale at the end of the press animation.
  static constexpr double kPressedScale = 0.9;

  explicit RoundCaptureButton(RoundCaptureButtonParams params, QWidget* parent = nullptr);

  // Takes the owner's new parameters; a press under way goes on.
  void setParams(RoundCaptureButtonParams params);
  const RoundCaptureButtonParams& params() const { return params_; }
  // Forgets the press under way, for a gesture another handler took over:
  // its release is then neither a tap nor a hold end.
  void cancelPress();

  QSize sizeHint() const override { return {kDiameter, kDiameter}; }
  QSize minimumSizeHint() const override { return sizeHint(); }
  // The circle's colour now.
  QColor fillColor() const;
  // The scale the button is drawn at now.
  double scale() const;
  bool ringShown() const { return params_.progress.has_value(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void startLongPress();

  RoundCaptureButtonParams params_;
  platform::ListenerHandle animationListener_;
  platform::ListenerHandle longPressTimer_;
  bool pressed_ = false;
  bool longPressed_ = false;
};

}  // namespace orvane::camera
