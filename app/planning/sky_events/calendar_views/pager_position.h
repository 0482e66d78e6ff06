#pragma once

#include <chrono>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "platform/ui/cubic_curve.h"

namespace orvane::planning {

// The scroll position of a pager in pages (fractional while it moves), shared
// by the calendar's paged controls: drags move it, jumps set it, animations
// run it on the animation clock. The page counts as changed when the nearest
// whole page changes (a swipe, fling or animation passing half-way).
class PagerPosition {
 public:
  explicit PagerPosition(double page = 0.0);
  PagerPosition(const PagerPosition&) = delete;
  PagerPosition& operator=(const PagerPosition&) = delete;

  double page() const { return page_; }
  // The nearest whole page.
  int roundedPage() const;
  bool isAnimating() const { return animation_.isAnimating(); }

  // Moves to the page at once (a running animation stops).
  void jumpTo(double page);
  // Runs to the page; `onDone` is called when it gets there (not when stopped).
  void animateTo(double page, std::chrono::milliseconds duration, platform::ui::CubicCurve curve,
                 std::function<void()> onDone = {});
  // Moves by a number of pages, for a drag (a running animation stops).
  void dragBy(double pages);
  // Stops where it stands.
  void stop();

  // Called with the new nearest page when it changes.
  std::function<void(int)> onPageChanged;
  // Called on every move.
  std::function<void()> onMoved;

 private:
  void setPage(double page);

  double page_;
  double from_ = 0.0;
  double to_ = 0.0;
  std::function<void()> onDone_;
  platform::ui::Animation animation_;
  platform::ListenerHandle valueListener_;
  platform::ListenerHandle statusListener_;
};

}  // namespace orvane::planning
