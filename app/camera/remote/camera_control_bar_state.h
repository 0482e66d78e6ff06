#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "base/date_time.h"
#include "camera/connections/camera_clock.h"
#include "platform/ui/animation.h"

namespace orvane::camera {

class CameraRemotePageState;

// The distance a vertical drag of the shutter button must cover to arm the
// interval start (upwards) or the movie start (downwards), logical pixels.
inline constexpr double kShutterArmDistance = 30.0;
// A held shutter released after this long stays open as a latched exposure.
inline constexpr std::chrono::milliseconds kShutterLatchAfter{2000};
// How often the elapsed time of a held or latched exposure refreshes.
inline constexpr std::chrono::milliseconds kShutterTick{100};

// The shutter side of the camera page's control bar: a tap fires (or ends a
// latched exposure), a press-and-hold holds the shutter open for as long as
// the finger stays (2 s or more latches it open until the next tap), and a
// vertical drag arms the interval start or stop (up) or the movie start or
// stop (down), which its end carries out. Presses are told apart by their
// start time, so that a slow hold confirmation never acts on a newer press.
// UI loop only.
class CameraControlBarState {
 public:
  // `refresh` rebuilds the shutter button.
  CameraControlBarState(CameraRemotePageState& page, std::function<void()> refresh);
  ~CameraControlBarState();
  CameraControlBarState(const CameraControlBarState&) = delete;
  CameraControlBarState& operator=(const CameraControlBarState&) = delete;

  // Starts the tick when a latched exposure already runs.
  void initShutterButton();
  // Cancels the timers and stops the press animation; nothing acts after it.
  void disposeShutterButton();

  // Whether the interval panel is open, and what closes the dock's panels,
  // for an interval start from the drag.
  void setIntervalPanel(bool open, std::function<void()> closePanels);

  // --- gestures of the shutter button -----------------------------------------
  void onShutterTap();
  // A long press began now; its release.
  void onShutterHoldStart();
  void onShutterHoldEnd();
  // Holds the shutter down for the press that began at `press` (camera clock,
  // microseconds).
  QCoro::Task<> startShutterHold(std::int64_t press);
  // A vertical drag: its start on pointer down, its offset from there
  // (logical pixels, downwards positive) and its end.
  void onDragStart();
  void onDragUpdate(double offset);
  void onDragEnd();

  // --- what the button shows ------------------------------------------------------
  std::optional<std::int64_t> pressStart() const { return pressStart_; }
  bool held() const { return held_; }
  bool liftedEarly() const { return liftedEarly_; }
  bool intervalArmed() const { return intervalArmed_; }
  bool movieArmed() const { return movieArmed_; }
  bool ticking() const { return tickTimer_ != nullptr; }
  // The manager keeps the shutter latched open.
  bool timedExposureRunning() const;
  // The start of the exposure the button counts: the latched one, else the
  // current press's.
  std::optional<base::DateTime> exposureStart() const;
  platform::ui::Animation& pressAnimation() { return pressAnimation_; }
  // The page's clock now, UTC.
  base::DateTime now() const;

 private:
  QCoro::Task<> releaseAfterHold(std::int64_t press);
  QCoro::Task<> releaseShutter();
  void toggleIntervalRun();
  void resetPress();
  void startTick();

  CameraRemotePageState& page_;
  std::function<void()> refresh_;
  std::optional<std::int64_t> pressStart_;
  std::optional<std::int64_t> liftedAt_;
  bool held_ = false;
  bool liftedEarly_ = false;
  bool intervalArmed_ = false;
  bool movieArmed_ = false;
  bool intervalPanelOpen_ = false;
  std::function<void()> closePanels_;
  std::unique_ptr<CameraTimer> tickTimer_;
  platform::ui::Animation pressAnimation_;
  bool disposed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::camera
