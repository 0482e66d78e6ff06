#pragma once

#include <QPushButton>
#include <functional>
#include <optional>

#include "base/date_time.h"

namespace orvane::planning {

// Whether a schedule shows its Auto Shoot button: with an active capture
// source, or when the application can connect a camera.
bool autoShootButtonShown();

// The full-width Auto Shoot button of a schedule ("autoShootButton"). It is
// closed without a schedule or once the schedule's last planned time lies
// before now: disabled and muted, reading "This window has already passed"
// when a schedule exists. Otherwise "Auto Shoot" in the accent colour, and a
// press opens the schedule's runner.
class AutoShootButton : public QPushButton {
 public:
  struct Inputs {
    // The schedule's last planned time; none without a schedule.
    std::optional<base::DateTime> lastPlannedTime;
    std::function<base::DateTime()> now;
    std::function<void()> openRunner;
  };
  explicit AutoShootButton(Inputs inputs, QWidget* parent = nullptr);

  bool closed() const { return closed_; }

 private:
  bool closed_ = true;
};

}  // namespace orvane::planning
