#include "viewfinder/scene_loading/core/load_cancel_token.h"

#include <utility>

namespace orvane::viewfinder {

void LoadCancelToken::cancel() {
  if (cancelled_) return;
  cancelled_ = true;
  // A callback may add another: taken out first, run in order.
  std::vector<std::function<void()>> callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : callbacks) {
    if (callback) callback();
  }
}

void LoadCancelToken::onCancel(std::function<void()> callback) {
  if (cancelled_) {
    if (callback) callback();
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void LoadCancelToken::throwIfCancelled() const {
  if (cancelled_) throw SceneLoadCancelled();
}

}  // namespace orvane::viewfinder
