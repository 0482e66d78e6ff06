#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvane::camera {

class CameraDriver;
class SharedLiveView;

// The live-view frames of the camera the page shows, while they show on this
// computer: one hold of the camera's shared live view and a listener on its
// frames. Following another camera, or live view moving to the camera's own
// screen, gives the hold back before anything else; a hold that arrives after
// such a change, or after the end, is given back at once. UI loop only.
class LiveViewSubscription {
 public:
  // `onFrame` gets each frame's bytes and its size from the JPEG header (none
  // when the header gives none); `holds` is the process's shared live view.
  using FrameCallback = std::function<void(const QByteArray& jpeg, std::optional<QSize> size)>;
  explicit LiveViewSubscription(FrameCallback onFrame, SharedLiveView* holds = nullptr);
  // Gives the hold back without subscribing again.
  ~LiveViewSubscription();
  LiveViewSubscription(const LiveViewSubscription&) = delete;
  LiveViewSubscription& operator=(const LiveViewSubscription&) = delete;

  // Follows `camera` (none: no camera) with its live view shown here unless
  // `liveViewOnCamera`; subscribes again only when either changed.
  void follow(std::shared_ptr<CameraDriver> camera, bool liveViewOnCamera);
  // Whether a hold is kept and its frames are listened to.
  bool subscribed() const;
  // Attempts started so far (each change starts one).
  int generation() const;

 private:
  struct State;
  void restart();
  static QCoro::Task<> subscribe(std::weak_ptr<State> weak, int generation, std::shared_ptr<CameraDriver> camera,
                                 SharedLiveView* holds);
  static void deliver(State& state, const std::vector<std::uint8_t>& bytes);

  std::shared_ptr<State> state_;
};

}  // namespace orvane::camera
