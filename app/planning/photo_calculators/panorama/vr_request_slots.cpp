/*
 * Hands timelapse requests to the viewfinder through one process-wide slot. Publishing raises a
 * shared counter, fills a request with that number and sets the slot, which holds only the latest
 * request.
 */
#include "planning/photo_calculators/panorama/vr_request_slots.h"

#include <cmath>

namespace orvane::planning {

namespace {

int& counter() {
  static int published = 0;
  return published;
}

}  // namespace

platform::ValueNotifier<std::optional<TimelapseVrRequest>>& vrTimelapseRequestSlot() {
  static platform::ValueNotifier<std::optional<TimelapseVrRequest>> slot;
  return slot;
}

int timelapseRequestCounter() { return counter(); }

void publishTimelapseVrRequest(std::int64_t startMs, std::int64_t endMs, double playbackSeconds, TimelapseBody body,
                               std::optional<int> frameCount, bool quiet) {
  // Raised before the slot is set, so a listener that calls timelapseRequestCounter() already gets
  // this request's number. It also makes two otherwise identical requests compare unequal, so a
  // repeat counts as a new value.
  const int generation = ++counter();
  // A playback time that is not above 0 (or not a number) would never play.
  const double seconds = playbackSeconds > 0 && std::isfinite(playbackSeconds) ? playbackSeconds : 1.0;
  // `quiet` drives three fields: true gives no loop, no jump and keepWhenStopped; false gives the
  // opposite of each.
  vrTimelapseRequestSlot().setValue(TimelapseVrRequest{.generation = generation,
                                                       .startMs = startMs,
                                                       .endMs = endMs,
                                                       .playbackSeconds = seconds,
                                                       .body = body,
                                                       .frameCount = frameCount,
                                                       .loop = !quiet,
                                                       .keepWhenStopped = quiet,
                                                       .jumpToStart = !quiet});
}

}  // namespace orvane::planning
