#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/core/listener_handle.h"
#include "user_data/offline_regions/core/area_frame_geometry.h"
#include "user_data/offline_regions/core/offline_region.h"

namespace orvane::map {
class HomeMapController;
}

namespace orvane::user_data {

class AreaFrameTarget;

// The area frame over the home map: a rectangle with eight handles that the
// user drags to resize it and an inside that moves it. It follows the
// framed area as the map moves: the area (areaFrameRegion) is the master
// value, the rectangle its projection; after every drag the rectangle is
// turned back into the area. Shown while the offline flow frames an area or
// the building-area editor borrows it; it keeps the map north-up and flat
// meanwhile. It covers the map it is made on and fills the frame hooks. UI loop.
class AreaFrameOverlay : public QWidget {
 public:
  explicit AreaFrameOverlay(QWidget* map, map::HomeMapController& controller);
  explicit AreaFrameOverlay(QWidget* map);
  ~AreaFrameOverlay() override;

  bool active() const;
  const std::optional<FrameRect>& frameRect() const { return rect_; }
  // The touch target of a handle, and of the inside (null when there is none).
  QWidget* handleTarget(FrameHandle handle) const;
  QWidget* bodyTarget() const;

  QCoro::Task<> resetAreaFrame();
  QCoro::Task<> fitOfflineRegionInFrame(OfflineRegion region);
  QCoro::Task<> syncAreaFrameToRegion();
  QCoro::Task<> commitAreaFrame();
  void keepMapNorthUp();

  // A drag of a handle or the inside (tests and the targets).
  void beginDrag();
  void dragHandle(FrameHandle handle, double dx, double dy);
  void dragBody(double dx, double dy);
  void endDrag();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layoutToMap();
  void onActivation();
  void publish(const FrameRect& rect);
  void placeTargets();
  QCoro::Task<std::optional<OfflineRegion>> regionFromFrameRect(FrameRect rect);
  double usableHeight() const;

  map::HomeMapController& controller_;
  std::optional<FrameRect> rect_;
  QSize viewSize_{0, 0};
  bool dragging_ = false;
  bool syncing_ = false;
  bool syncPending_ = false;
  QTimer northUpTimer_;
  QTimer resizeTimer_;
  std::vector<AreaFrameTarget*> handles_;
  AreaFrameTarget* body_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::user_data
