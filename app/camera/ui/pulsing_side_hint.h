#pragma once

#include <QWidget>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

class QPainter;

namespace orvane::camera {

// What one PulsingSideHint paints: replaced (and the hint repainted) only
// when one of these differs from the painter before.
struct PulsingSideHintPainter {
  const platform::ui::Animation* animation = nullptr;
  bool animating = false;
  bool leading = false;
  double opacity = 0.0;

  // An opacity that is not a number always counts as changed.
  bool shouldRepaint(const PulsingSideHintPainter& previous) const;
  // A chevron pointing away from the timer button, with a ring that grows
  // and fades as the animation runs while the hint pulses.
  void paint(QPainter& painter, const QSizeF& size) const;
};

// The small mark beside the interval-shooting row's timer button, one for
// each side: it shows by its opacity whether its side is disabled, idle or
// the one indicated, and pulses three times (1.6 s each) when its side
// becomes usable, unless the platform asks to leave out animations.
class PulsingSideHint : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kPulse{1600};
  static constexpr int kSize = 14;

  struct Inputs {
    bool leading = true;  // drawn for the leading side (else the trailing one)
    bool enabled = false;  // the side can be used now
    bool active = false;  // the side is the one indicated now
  };

  explicit PulsingSideHint(Inputs inputs, QWidget* parent = nullptr);

  // Takes the inputs of a rebuild: starts or stops the pulses as the side's
  // eligibility changed, and repaints when the painter changed.
  void setInputs(Inputs inputs);
  const Inputs& inputs() const { return inputs_; }

  // 0.12 when disabled, 0.3 when enabled but not active, 1.0 when active.
  double opacity() const;
  bool animating() const { return animating_; }
  // Completed pulses since the side last became eligible.
  int cycles() const { return cycles_; }
  const platform::ui::Animation& animation() const { return animation_; }
  const PulsingSideHintPainter& currentPainter() const { return painter_; }

  QSize sizeHint() const override { return {kSize, kSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool eligible() const;
  void updatePulse();
  void onStatus(platform::ui::AnimationStatus status);
  void replacePainter();

  Inputs inputs_;
  platform::ui::Animation animation_{platform::ui::Motion{kPulse}};
  bool animating_ = false;
  int cycles_ = 0;
  PulsingSideHintPainter painter_;
  platform::ListenerHandle ticks_;
  platform::ListenerHandle statuses_;
};

}  // namespace orvane::camera
