#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "map/overlays/core/map_shapes.h"
#include "map/overlays/day_night/core/map_view_box.h"
#include "map/overlays/day_night/core/view_box_from_camera.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

class QTimer;

namespace orvane::map {

class HomeMapController;

// The overlay owner under which the layer publishes its polygons.
inline constexpr const char* kDayNightOverlayOwner = "day_night";

// Keeps the night and twilight tint on the home map in step with the
// planning time and the map view. It draws while at least one DayNightHost is
// mounted and the switch is on; then every change of the planning time, each
// live-clock tick, every camera move, every marker revision and a new map
// size request a refresh. Requests are debounced by 40 ms and folded while a
// refresh computes; a refresh with the inputs of the last one computes
// nothing, and a result that arrives after the layer was switched off (or on
// again) is dropped. UI thread.
class DayNightLayer {
 public:
  using ShapeBuilder = std::function<QCoro::Task<std::vector<MapPolygon>>(
      base::DateTime instant, std::optional<MapViewBox> padded, std::optional<MapViewBox> tight)>;

  struct Sources {
    HomeMapController* controller = nullptr;
    platform::ValueNotifier<bool>* overlaySwitch = nullptr;
    // The listenables whose change moves the time: the planning clock and the live clock's tick.
    std::function<std::vector<platform::Listenable*>()> timeTriggers{};
    std::function<base::DateTime()> planningTime{};
    ShapeBuilder buildShapes{};
    // Where a failed computation goes; by default the toolkit's error reporter.
    std::function<void(std::exception_ptr)> reportFailure{};
  };

  explicit DayNightLayer(Sources sources);
  ~DayNightLayer();
  DayNightLayer(const DayNightLayer&) = delete;
  DayNightLayer& operator=(const DayNightLayer&) = delete;

  // The process's layer, on the home map controller, the layers-sheet switch
  // and the planning context; created on first use.
  static DayNightLayer& instance();

  // A host was mounted or removed.
  void acquire();
  void release();
  // The map area's size in logical pixels; a change requests a refresh.
  void setMapSize(double width, double height);

  // The visible box (doubled in extent when tilted), or none.
  // The controller's camera (or the pending one) at the layer's size, without bearing.
  DayNightCamera currentCamera() const;
  std::optional<MapViewBox> tightViewBox() const;
  // The area the polygons cover, with hysteresis, or none.
  std::optional<MapViewBox> paddedViewBox();

  int useCount() const { return useCount_; }
  bool enabled() const { return enabled_; }
  bool busy() const { return busy_; }
  bool refreshPending() const { return pendingTimer_ != nullptr; }
  int generation() const { return generation_; }
  // Computations started so far.
  int computations() const { return computations_; }

 private:
  void syncEnabled();
  void requestRefresh();
  void scheduleRefresh();
  QCoro::Task<> refresh();
  void cancelTimer();

  Sources sources_;
  int useCount_ = 0;
  bool enabled_ = false;
  bool busy_ = false;
  int generation_ = 0;
  std::uint64_t requests_ = 0;
  int computations_ = 0;
  std::unique_ptr<QTimer> pendingTimer_;
  struct Inputs {
    std::int64_t timeMs;
    std::optional<MapViewBox> padded;
    std::optional<MapViewBox> tight;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };
  std::optional<Inputs> last_;
  std::optional<MapViewBox> cachedPadded_;
  double width_ = 0;
  double height_ = 0;
  platform::ListenerHandle switchListener_;
  std::vector<platform::ListenerHandle> refreshListeners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The process's layer: a host mounted, a host removed, the map area's size.
void acquireDayNightLayer();
void releaseDayNightLayer();
void setDayNightMapSize(double width, double height);

}  // namespace orvane::map
