#pragma once

#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

enum class HomeRasterLoadState { loading, ready, failed };

// Follows the load of a style's first base layer: ready at the first loaded
// tile, failed after more than five errors before any success. Listeners run
// synchronously. UI thread.
class RasterLoadTracker : public platform::Listenable {
 public:
  static constexpr int kFailureThreshold = 6;

  HomeRasterLoadState state() const { return state_; }
  int errorCount() const { return errorCount_; }
  // Part of the base layers' keys: a reset recreates them.
  int generation() const { return generation_; }

  // Back to loading with no errors, in a new generation.
  void reset();
  void onTileLoaded();
  void onTileError();

  platform::ListenerHandle addListener(std::function<void()> listener) override { return listeners_.add(std::move(listener)); }

 private:
  HomeRasterLoadState state_ = HomeRasterLoadState::loading;
  int errorCount_ = 0;
  int generation_ = 0;
  platform::ListenerList<> listeners_;
};

}  // namespace orvane::map
