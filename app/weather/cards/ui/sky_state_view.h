#pragma once

#include <QWidget>

#include "platform/core/listener_handle.h"

namespace orvane::common::inline context {
class SkyBodyPositions;
class SunEventTimeline;
}  // namespace orvane::common::inline context

namespace orvane::weather {

// A view of the sky state its view tree provides (common::sunEventTimelineIn):
// it finds the timeline and the positions once it is placed in the tree,
// follows their changes, and computes them when its tree provides its own
// that were never computed. The planning context's state stands at no place
// until the user picks one or the device position arrives; the view then
// shows no day.
class SkyStateView : public QWidget {
 public:
  explicit SkyStateView(QWidget* parent = nullptr);

  // Whether the view has found its state (it has been shown in its tree).
  bool attached() const { return timeline_ != nullptr; }
  // The state shown; only while attached.
  common::SunEventTimeline& timeline() const { return *timeline_; }
  common::SkyBodyPositions& positions() const { return *positions_; }
  // Whether the state stands at a place; without one the view shows no day.
  bool showsPlace() const;

 protected:
  // Called when the view attaches, whenever the timeline (positions) notify,
  // and when the view tree's messages change.
  virtual void timelineChanged() = 0;
  virtual void positionsChanged() = 0;

  bool event(QEvent* event) override;

 private:
  void attach();

  common::SunEventTimeline* timeline_ = nullptr;
  common::SkyBodyPositions* positions_ = nullptr;
  platform::ListenerHandle timelineListener_;
  platform::ListenerHandle positionsListener_;
};

}  // namespace orvane::weather
