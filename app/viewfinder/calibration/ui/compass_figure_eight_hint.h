#pragma once

#include <QPointF>
#include <QWidget>
#include <optional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation_clock.h"

namespace orvane::viewfinder {

// The animated hint of the compass interference dialog: a framed box 164 px
// high with a faint figure-eight guide path and a phone symbol on a small
// raised tile tracing the eight once every 3.6 s. When the platform asks for
// no animations the phone rests on the right-hand loop (t = 0.125). The
// choice is read when the hint is shown and whenever the style changes.
class CompassFigureEightHint : public QWidget {
 public:
  static constexpr int kHeight = 164;
  static constexpr double kPeriodSeconds = 3.6;
  static constexpr double kRestingValue = 0.125;

  explicit CompassFigureEightHint(QWidget* parent = nullptr);

  // The animation value 0..1 the phone is drawn at.
  double animationValue() const;
  bool running() const { return ticker_.active(); }

  QSize sizeHint() const override { return {240, kHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Starts or stops the ticker for the platform's animation setting; nothing
  // when the setting is unchanged and the ticker runs.
  void followAnimationSetting();

  platform::ui::AnimationClock& clock_;
  platform::ui::AnimationClock::Time start_{};
  platform::ListenerHandle ticker_;
  std::optional<bool> lastDisabled_;
};

// The guide point j of 0..100 in a box of `width` × `height`:
// (w/2 + 0.39 w sin t, h/2 + 0.34 h sin 2t) with t = 2π j / 100.
QPointF figureEightGuidePoint(int j, double width, double height);
// The phone's offset from the centre (px) at animation value t: (62 sin a, 31 sin 2a), a = 2π t.
QPointF figureEightPhoneOffset(double t);
// The phone's turn in radians at animation value t: 0.18 cos a.
double figureEightPhoneTurn(double t);

}  // namespace orvane::viewfinder
