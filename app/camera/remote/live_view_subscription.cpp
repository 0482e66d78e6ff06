/*
 * Keeps at most one live-view feed open and passes its frames to a callback. A change of camera or
 * of where live view shows raises the generation, gives up the current feed and starts a detached
 * coroutine that opens the next. Once opened, a feed is kept only if the state still exists and
 * its generation and camera still match; otherwise it is released.
 */
#include "camera/remote/live_view_subscription.h"

#include <exception>
#include <span>
#include <string>
#include <vector>

#include "camera/camera_driver.h"
#include "camera/connections/camera_live_view_feed.h"
#include "camera/connections/shared_live_view.h"
#include "common/photo/core/jpeg_frame_size.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/stream.h"

namespace orvane::camera {

struct LiveViewSubscription::State {
  FrameCallback onFrame;
  SharedLiveView* holds = nullptr;
  std::shared_ptr<CameraDriver> camera;
  bool liveViewOnCamera = false;
  bool following = false;
  bool ended = false;
  int generation = 0;
  std::unique_ptr<CameraLiveViewFeed> feed;
  platform::Subscription listening;
  std::optional<QSize> lastSize;

  // The listener goes first, so no frame is delivered while the feed is being released. Without a
  // feed this does nothing more, so it may be called repeatedly.
  void letGo() {
    listening = {};
    if (feed) feed->release();
    feed.reset();
  }
};

LiveViewSubscription::LiveViewSubscription(FrameCallback onFrame, SharedLiveView* holds)
    : state_(std::make_shared<State>()) {
  state_->onFrame = std::move(onFrame);
  state_->holds = holds != nullptr ? holds : &SharedLiveView::instance();
}

LiveViewSubscription::~LiveViewSubscription() {
  state_->ended = true;
  ++state_->generation;
  state_->letGo();
}

void LiveViewSubscription::follow(std::shared_ptr<CameraDriver> camera, bool liveViewOnCamera) {
  // `following` lets the very first call through even with no camera, which would otherwise equal
  // the initial state. The same arguments after a failed open return here too, without another
  // attempt.
  if (state_->following && camera == state_->camera && liveViewOnCamera == state_->liveViewOnCamera) return;
  // Forgetting the size makes the next camera's first measured frame get logged even when its
  // dimensions are the same.
  if (camera != state_->camera) state_->lastSize.reset();
  state_->following = true;
  state_->camera = std::move(camera);
  state_->liveViewOnCamera = liveViewOnCamera;
  restart();
}

bool LiveViewSubscription::subscribed() const { return state_->feed != nullptr; }

int LiveViewSubscription::generation() const { return state_->generation; }

void LiveViewSubscription::restart() {
  // Raised before anything else, so an open still waiting becomes stale: if attempt 1 is pending
  // when another camera is followed, the generation is 2 and attempt 1 releases its feed on
  // arrival.
  ++state_->generation;
  state_->letGo();
  // Frames come only while live view shows here, not on the camera's screen.
  const std::shared_ptr<CameraDriver>& camera = state_->camera;
  if (!camera || camera->liveView() == nullptr || state_->liveViewOnCamera) return;
  platform::runDetached(subscribe(state_, state_->generation, camera, state_->holds));
}

void LiveViewSubscription::deliver(State& state, const std::vector<std::uint8_t>& bytes) {
  const QByteArray jpeg(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  std::optional<QSize> size;
  if (const auto frame = common::jpegFrameSize(std::span<const std::uint8_t>(bytes.data(), bytes.size()))) {
    size = QSize(frame->width, frame->height);
    if (size != state.lastSize) {
      state.lastSize = size;
      platform::logLine("ridizu: live view frame " + std::to_string(frame->width) + "x" +
                        std::to_string(frame->height) +
                        (frame->width < frame->height ? " (portrait)" : " (landscape)"));
    }
  }
  if (state.onFrame) state.onFrame(jpeg, size);
}

// The weak pointer keeps a pending open from prolonging the state's life, while `camera` is held
// by value so the driver outlives the wait.
QCoro::Task<> LiveViewSubscription::subscribe(std::weak_ptr<State> weak, int generation,
                                              std::shared_ptr<CameraDriver> camera, SharedLiveView* holds) {
  std::unique_ptr<CameraLiveViewFeed> feed;
  try {
    feed = co_await CameraLiveViewFeed::open(camera, *holds);
  } catch (const std::exception& error) {
    // The view keeps its placeholder; the next change tries again.
    platform::logLine(std::string("ridizu[live]: live view did not start: ") + error.what());
    co_return;
  }
  const std::shared_ptr<State> state = weak.lock();
  if (!state || state->ended || state->generation != generation || state->camera != camera) {
    feed->release();
    co_return;
  }
  state->feed = std::move(feed);
  // A raw pointer suffices because the state owns the subscription; a shared one would make the
  // state keep itself alive.
  State* raw = state.get();
  state->listening = state->feed->frames().listen(
      [raw](const std::vector<std::uint8_t>& bytes) { deliver(*raw, bytes); },
      // A broken frame stream leaves the last frame shown; errors are not the page's to show.
      [](std::exception_ptr) {});
}

}  // namespace orvane::camera
