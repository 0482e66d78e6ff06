#pragma once

#include <QMetaObject>
#include <QPointer>
#include <optional>

class QScrollBar;

namespace orvane::weather {

// Where a follower grid moves when the leader grid scrolls to `leader`: the
// leader's offset held within 0 .. the follower's largest offset; none when
// the follower is already within half a pixel of it (either offset not a
// number always moves it).
std::optional<double> followedScrollOffset(double leader, double follower, double followerMax);

// Keeps the sideways scrolling of the upper and the lower hour grid in step:
// scrolling one moves the other to the same offset, without echoing back.
class GridScrollSync {
 public:
  GridScrollSync() = default;
  GridScrollSync(const GridScrollSync&) = delete;
  GridScrollSync& operator=(const GridScrollSync&) = delete;
  ~GridScrollSync() { detach(); }

  void attach(QScrollBar* upper, QScrollBar* lower);
  void detach();
  bool syncing() const { return syncing_; }

 private:
  void follow(QScrollBar* leader, QScrollBar* follower);

  QPointer<QScrollBar> upper_;
  QPointer<QScrollBar> lower_;
  QMetaObject::Connection upperMoved_;
  QMetaObject::Connection lowerMoved_;
  bool syncing_ = false;
};

}  // namespace orvane::weather
