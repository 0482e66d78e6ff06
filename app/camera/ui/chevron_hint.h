#pragma once

#include <QWidget>
#include <chrono>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

class QPainter;

namespace orvane::camera {

// One frame of a chevron hint: three chevrons pointing to their side, each as
// bright as the wave running through them makes it (or all at the base
// opacity while still). Replaced, and the hint repainted, only when one of
// these differs from the painter before.
struct ChevronHintPainter {
  const platform::ui::Animation* animation = nullptr;
  bool animating = false;
  bool pointingLeft = false;
  double baseOpacity = 0.3;

  bool shouldRepaint(const ChevronHintPainter& previous) const;
  // Chevron 0 (the farthest from where they point) to 2: the base opacity when
  // still, else the wave's at the animation value, exp(−1.6 (5.5 f − 1 − j)²)
  // above the base, clamped to 0..1.
  double chevronOpacity(int chevron) const;
  void paint(QPainter& painter, const QSizeF& size) const;
};

// Whether the capture row's control slid towards a hint's side: below 0 for
// the left hint, above 0 for the right one.
bool chevronSideEngaged(bool pointingLeft, double slideOffset);

// The 14 × 14 hint between the capture row's sliding control and one side's
// tile. While its side is enabled and the control is not slid towards it, a
// wave of light runs through its chevrons towards the side every 1.6 s
// (unless the platform asks to leave out animations); engaged it is fully
// lit, disabled dim, both still.
class ChevronHint : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kWave{1600};
  static constexpr int kSize = 14;

  struct Inputs {
    bool pointingLeft = false;
    bool enabled = false;
    bool engaged = false;
  };

  explicit ChevronHint(Inputs inputs, QWidget* parent = nullptr);

  // Takes the inputs of a rebuild: starts the wave afresh when the hint turns
  // animating, stops it when it no longer is, and repaints when the painter changed.
  void setInputs(Inputs inputs);
  const Inputs& inputs() const { return inputs_; }
  const ChevronHintPainter& currentPainter() const { return painter_; }
  const platform::ui::Animation& animation() const { return animation_; }

  QSize sizeHint() const override { return {kSize, kSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();

  Inputs inputs_;
  platform::ui::Animation animation_{platform::ui::Motion{kWave}};
  ChevronHintPainter painter_;
  platform::ListenerHandle ticks_;
  platform::ListenerHandle statuses_;
};

}  // namespace orvane::camera
