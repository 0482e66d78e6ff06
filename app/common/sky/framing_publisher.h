#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "common/sky/core/sky_framing.h"

namespace orvane::common::inline sky {

// The framing editor's hand-over of its framing to the sky search. The editor
// publishes on every change; the search hears of a framing after the next
// frame, once per framing that differs from the last handed over in centre or
// half-sizes, and never in the middle of a drag.
class FramingPublisher {
 public:
  explicit FramingPublisher(std::function<void(const SkyFraming&)> handOver);
  ~FramingPublisher();
  FramingPublisher(const FramingPublisher&) = delete;
  FramingPublisher& operator=(const FramingPublisher&) = delete;

  // Schedules the hand-over of `framing` after the next frame unless a drag is
  // in progress or the framing equals the last published one.
  void publishFraming(bool dragInProgress, const SkyFraming& framing);

 private:
  std::function<void(const SkyFraming&)> handOver_;
  std::optional<SkyFraming> lastPublished_;
  // Cleared by the destructor so that a hand-over still waiting for its frame
  // does not reach an editor that has gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::common::sky
