#include "camera/connections/shared_live_view.h"

#include "platform/core/async.h"

namespace orvane::camera {
namespace {

enum class LiveViewCommand { start, stop };

// Runs `command` once `previous` has settled. A failure of the previous
// command was its own caller's to report, so it does not hold this one back.
QCoro::Task<> runAfter(platform::SharedCompleter<void> previous, platform::SharedCompleter<void> outcome,
                       std::shared_ptr<CameraDriver> driver, LiveViewCommand command) {
  try {
    co_await previous.wait();
  } catch (const std::exception&) {
  }
  try {
    CameraLiveView& liveView = requireCapability(*driver, driver->liveView(),
                                                 command == LiveViewCommand::start ? "startLiveView" : "stopLiveView");
    if (command == LiveViewCommand::start) {
      co_await liveView.startLiveView();
    } else {
      co_await liveView.stopLiveView();
    }
  } catch (...) {
    outcome.completeError(std::current_exception());
    co_return;
  }
  outcome.complete();
}

void append(LiveViewShare& share, const std::shared_ptr<CameraDriver>& driver, LiveViewCommand command) {
  platform::SharedCompleter<void> outcome;
  platform::runDetached(runAfter(std::exchange(share.queue, outcome), outcome, driver, command));
}

}  // namespace

SharedLiveView& SharedLiveView::instance() {
  static SharedLiveView holds;
  return holds;
}

QCoro::Task<std::shared_ptr<LiveViewShare>> SharedLiveView::acquire(std::shared_ptr<CameraDriver> driver) {
  if (!driver->liveView()) throw CameraError(CameraErrorKind::unsupported, "camera has no live view");
  std::shared_ptr<LiveViewShare>& slot = shares_[driver->lifetime()];
  if (!slot) slot = std::make_shared<LiveViewShare>();
  const std::shared_ptr<LiveViewShare> share = slot;
  if (share->holders++ == 0) append(*share, driver, LiveViewCommand::start);
  std::exception_ptr failure;
  try {
    co_await share->queue.wait();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await release(driver, share, false);
    std::rethrow_exception(failure);
  }
  co_return share;
}

QCoro::Task<> SharedLiveView::release(std::shared_ptr<CameraDriver> driver, std::shared_ptr<LiveViewShare> share,
                                      bool stop) {
  if (share->holders > 0) --share->holders;
  if (share->holders > 0) co_return;
  if (stop) {
    append(*share, driver, LiveViewCommand::stop);
    try {
      co_await share->queue.wait();
    } catch (const std::exception&) {
      // A camera that cannot stop its live view keeps no holder; nothing to undo.
    }
  }
  const auto found = shares_.find(driver->lifetime());
  if (share->holders == 0 && found != shares_.end() && found->second == share) shares_.erase(found);
}

int SharedLiveView::holders(const CameraDriver& driver) const {
  const auto found = shares_.find(driver.lifetime());
  return found == shares_.end() ? 0 : found->second->holders;
}

}  // namespace orvane::camera
