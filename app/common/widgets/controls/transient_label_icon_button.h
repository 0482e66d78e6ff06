#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clock.h"

namespace orvane::common::inline widgets {

// A round icon control that shows its label beside it for 2 s after each
// tap. The control is 2 × `size` wide: a circle of that diameter, or with
// `pill` a fully rounded pill `size` high, on the neutral surface (the accent
// when `filled`) with a 0.9 px border, the icon in the middle. The label
// bubble stands 8 px to its left, vertically centred (0.85 × the body size,
// semi-bold, at least 28 px high, corner radius 11), never takes pointer
// input and fades in or out over 180 ms. `quarterTurns` turns the label, and
// the icon unless `rotateIcon` is false, so that texts stay upright.
class TransientLabelIconButton : public QWidget {
 public:
  static constexpr int kLabelGap = 8;
  static constexpr std::chrono::milliseconds kLabelTime{2000};
  static constexpr std::chrono::milliseconds kFadeTime{180};

  struct Options {
    double size = 21;
    bool filled = false;
    bool pill = false;
    int quarterTurns = 0;
    bool rotateIcon = true;
  };

  // The bubble is made in `overlay` (the control's parent when null), where
  // it may stand outside the control's own box.
  TransientLabelIconButton(std::string icon, QString label, std::function<void()> onTap, Options options,
                           QWidget* parent = nullptr, QWidget* overlay = nullptr);
  ~TransientLabelIconButton() override;

  bool labelVisible() const { return labelVisible_; }
  QWidget* labelBubble() const { return bubble_; }
  // The bubble's shown opacity, 0..1.
  double labelOpacity() const { return fade_.value(); }
  const Options& options() const { return options_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void tap();
  void placeBubble();

  std::string icon_;
  std::function<void()> onTap_;
  Options options_;
  QWidget* bubble_ = nullptr;
  bool labelVisible_ = false;
  bool pressed_ = false;
  platform::ui::AnimationClock& clock_;
  platform::ui::Animation fade_;
  platform::ListenerHandle hideTimer_;
  platform::ListenerHandle fadeListening_;
};

}  // namespace orvane::common::widgets
