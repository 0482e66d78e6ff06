#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "planning/sky_events/calendar_views/pager_position.h"

namespace orvane::platform::ui {
class GestureTracker;
}

namespace orvane::planning {

struct PickerWheelConfig {
  int count = 0;
  int initialIndex = 0;
  // Height of one row, logical pixels; the wheel is five rows high.
  double itemExtent = 40;
  std::function<std::string(int)> labelOf;
  // Called when the wheel settles on another item.
  std::function<void(int)> onSelected;
};

// A vertical list of labelled items showing five rows, with a selection band
// across the middle; it snaps to the nearest item when a scroll ends and
// reports the index it settled on.
class PickerWheel : public QWidget {
 public:
  static constexpr int kVisibleRows = 5;
  static constexpr std::chrono::milliseconds kSnapDuration{180};

  explicit PickerWheel(PickerWheelConfig config, QWidget* parent = nullptr);
  ~PickerWheel() override;

  // Keeps the position and the current index; takes the new labels and handlers.
  void setConfig(PickerWheelConfig config);

  int currentIndex() const { return currentIndex_; }
  // The scroll position in rows (fractional while it moves).
  double position() const { return position_->page(); }
  bool isMoving() const { return position_->isAnimating(); }

  // Scrolls by a number of rows as a drag would, then ends the scroll.
  void scrollBy(double rows);
  // Ends a scroll: snaps and reports (what the end of a drag or fling does).
  void scrollEnded();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double extent() const { return std::max(1.0, config_.itemExtent); }
  void fling(double velocityRows);

  PickerWheelConfig config_;
  int currentIndex_;
  std::unique_ptr<PagerPosition> position_;
  platform::ui::GestureTracker* gestures_ = nullptr;
};

}  // namespace orvane::planning
