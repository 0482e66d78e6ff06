#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "map/surface/core/window_regions.h"
#include "platform/core/listener_handle.h"
#include "platform/core/method_channel.h"

namespace orvane::map {

// The channel and method through which a dual-screen host reports its window.
inline constexpr const char* kDeviceInfoChannel = "orvane/device_info";
inline constexpr const char* kWindowRegionsMethod = "windowRegions";

// Whether the application runs in its dual-screen mode (set by the first
// valid window areas answer; read by the home layouts).
bool dualScreenMode();
// The screen orientations the application allows: portrait up until the
// dual-screen mode lifts the lock, then none listed (any orientation).
const std::vector<std::string>& preferredScreenOrientations();
// Back to the single-window mode (tests).
void resetDualScreenModeForTesting();

// Asks the host for the window's areas once after the first frame and then
// every second, and makes the last accepted answer visible below `host` as
// its WindowRegions scope. Hosts without the channel, or that are no
// dual-screen device, end the polling at their first answer. It polls only
// while the application is resumed: each resume starts again, any other
// lifecycle state stops the timer.
class WindowAreasState : public QObject {
 public:
  explicit WindowAreasState(QWidget* host, platform::MethodChannel channel = platform::MethodChannel(kDeviceInfoChannel));
  ~WindowAreasState() override;

  // Schedules the first poll after the next frame and starts the timer.
  void start();
  // One poll (see the class comment); a poll still running makes it do nothing.
  QCoro::Task<> pollWindowAreas();

  const std::optional<WindowRegions>& regions() const { return regions_; }
  bool busy() const { return busy_; }
  bool polling() const { return timer_.isActive(); }
  // Runs when accepted areas changed (the host's subtree rebuilds).
  std::function<void()> onChanged{};

 private:
  QPointer<QWidget> host_;
  platform::MethodChannel channel_;
  QTimer timer_;
  platform::ListenerHandle lifecycle_;
  bool busy_ = false;
  std::optional<WindowRegions> regions_;
};

}  // namespace orvane::map
