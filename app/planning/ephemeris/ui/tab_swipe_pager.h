#pragma once

#include <QPointF>
#include <QPointer>
#include <QStackedWidget>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class Animation;
class AnimationClock;
}

namespace orvane::planning {

// The ephemeris page's horizontal pager of its tab views. A horizontal swipe
// anywhere over the pages drags them sideways and, on release, settles on the
// neighbour or back (pagerSettlePage); a vertical drag and a tap stay with
// the widgets under the pointer. animateTo() slides to a page in 260 ms;
// setCurrentIndex() jumps. currentChanged() fires once the pager has settled
// on a new page, however it got there.
class TabSwipePager : public QStackedWidget {
 public:
  static constexpr std::chrono::milliseconds kSlideDuration{260};

  explicit TabSwipePager(QWidget* parent = nullptr);
  ~TabSwipePager() override;

  // Slides to the page (ignored out of range); a jump when not visible.
  void animateTo(int index);
  // Whether a swipe or a slide is under way.
  bool isMoving() const;
  // The shown position in pages while moving, else the current index.
  double position() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placePages();
  void finishSlide();
  void slide(double to);
  bool overPages(QObject* watched) const;

  platform::ui::AnimationClock& clock_;
  std::unique_ptr<platform::ui::Animation> slide_;
  platform::ListenerHandle slideListening_;
  platform::ListenerHandle slideStatus_;
  double slideFrom_ = 0;
  double slideTo_ = 0;
  double position_ = 0;
  // The press being watched, global coordinates, and whether it became a swipe.
  std::optional<QPointF> pressAt_;
  QPointer<QWidget> pressTarget_;
  bool swiping_ = false;
  double lastX_ = 0;
  std::int64_t lastMove_ = 0;  // animation clock, microseconds
  double velocity_ = 0;  // pages per second
};

}  // namespace orvane::planning
