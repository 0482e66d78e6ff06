#pragma once

#include <QPointer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/listener_handle.h"

class QTimer;

namespace orvane::platform {

// The UI loop's frames. Code asks for a frame when something on screen must
// change; requests made before the frame starts coalesce into one frame about
// kFrameInterval later. A frame runs, in order: the one-shot frame callbacks,
// the persistent frame listeners (views repaint there), then the post-frame
// callbacks. One-shot and post-frame callbacks registered while a frame runs
// wait for the next frame. A callback that throws is passed to
// reportUncaughtError and the others still run.
// Used on the UI thread only; every member throws std::logic_error elsewhere.
class FrameScheduler {
 public:
  static constexpr std::chrono::milliseconds kFrameInterval{16};

  static FrameScheduler& instance();

  // Requests a frame kFrameInterval from now unless one is already requested.
  void scheduleFrame();

  // Runs `callback` once in the next frame and requests that frame. Returns an
  // id for cancelFrameCallback (ids increase with registration order).
  int scheduleFrameCallback(std::function<void()> callback);

  // Drops a one-shot frame callback; also works for one cancelled by an
  // earlier callback of the running frame. Unknown ids are ignored.
  void cancelFrameCallback(int id);

  // Runs `callback` once after the next frame; does not request a frame.
  void addPostFrameCallback(std::function<void()> callback);

  // Calls `callback` in every frame until the handle is removed; does not
  // request frames.
  ListenerHandle addPersistentFrameCallback(std::function<void()> callback);

  // Runs a frame now, synchronously, and clears the pending request (tests,
  // and views that must be current before a grab). Throws std::logic_error
  // when called from inside a frame.
  void pumpFrame();

  bool hasScheduledFrame() const;

  // Whether a frame is running now (its callbacks are being called).
  bool isInFrame() const { return inFrame_; }

  // Frames run so far (by the timer or pumpFrame).
  std::uint64_t frameCount() const;

  FrameScheduler(const FrameScheduler&) = delete;
  FrameScheduler& operator=(const FrameScheduler&) = delete;

 private:
  FrameScheduler() = default;
  ~FrameScheduler() = default;

  QTimer& timer();

  // Parented to the application so that it dies with the loop it fires in.
  QPointer<QTimer> timer_;
  int nextCallbackId_ = 1;
  std::map<int, std::function<void()>> frameCallbacks_;
  // The one-shot callbacks of the running frame, kept here so that a cancel
  // from an earlier callback still reaches them.
  std::map<int, std::function<void()>> runningCallbacks_;
  std::vector<std::function<void()>> postFrameCallbacks_;
  ListenerList<> persistentCallbacks_;
  bool inFrame_ = false;
  std::uint64_t frameCount_ = 0;
};

}  // namespace orvane::platform
