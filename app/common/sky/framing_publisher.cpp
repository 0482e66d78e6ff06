#include "common/sky/framing_publisher.h"

#include <utility>

#include "platform/core/frame_scheduler.h"

namespace orvane::common::inline sky {
namespace {

bool sameRegion(const SkyFraming& a, const SkyFraming& b) {
  return a.centreAzimuth == b.centreAzimuth && a.centreAltitude == b.centreAltitude &&
         a.halfWidth == b.halfWidth && a.halfHeight == b.halfHeight;
}

}  // namespace

FramingPublisher::FramingPublisher(std::function<void(const SkyFraming&)> handOver)
    : handOver_(std::move(handOver)) {}

FramingPublisher::~FramingPublisher() { *alive_ = false; }

void FramingPublisher::publishFraming(bool dragInProgress, const SkyFraming& framing) {
  if (dragInProgress) return;
  if (lastPublished_ && sameRegion(*lastPublished_, framing)) return;
  lastPublished_ = framing;
  // After the frame, so that the editor has painted the framing before the
  // search starts working on it.
  platform::FrameScheduler::instance().addPostFrameCallback(
      [alive = alive_, handOver = handOver_, framing] {
        if (*alive) handOver(framing);
      });
}

}  // namespace orvane::common::sky
