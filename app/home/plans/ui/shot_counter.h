#pragma once

#include <QAbstractButton>
#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::home {

// The pill's shot count followed by a small down arrow; a tap runs the open
// action. When the count grows by exactly one, an 850 ms run pulses the count
// and floats a "+1" above it.
class ShotCounter : public QAbstractButton {
 public:
  static constexpr std::chrono::milliseconds kDuration{850};

  ShotCounter(std::int64_t count, std::function<void()> onOpen, QWidget* parent = nullptr);

  std::int64_t count() const { return count_; }
  // Shows `count`; animates only when it is exactly one more than before.
  void setCount(std::int64_t count);
  // The run's value, 0 to 1; whether it runs.
  double progress() const { return run_.value(); }
  bool isAnimating() const { return run_.isAnimating(); }

  // The count's scale at run value v: 1 + 0.25 sin(pi v / 0.25) while
  // 0 < v < 0.25, else 1.
  static double countScale(double v);
  // The "+1" label's top offset (pixels, from the count's top) and opacity at v.
  static double plusOneOffset(double v);
  static double plusOneOpacity(double v);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::int64_t count_;
  std::function<void()> onOpen_;
  platform::ui::Animation run_{platform::ui::Motion{kDuration}};
  platform::ListenerHandle runListener_;
};

}  // namespace orvane::home
