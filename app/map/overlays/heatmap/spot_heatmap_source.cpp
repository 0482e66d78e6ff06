#include "map/overlays/heatmap/spot_heatmap_source.h"

#include "platform/core/frame_scheduler.h"

namespace orvane::map {

SpotHeatmapSource& SpotHeatmapSource::instance() {
  static SpotHeatmapSource source;
  return source;
}

const SpotHeatSet& showSpotHeatmap(SpotHeatSet set) {
  SpotHeatmapSource& source = SpotHeatmapSource::instance();
  source.points.setValue(std::move(set));
  return *source.points.value();
}

void clearSpotHeatmap() { SpotHeatmapSource::instance().points.setValue(std::nullopt); }

void acquireSpotHeatmapOwner() { ++SpotHeatmapSource::instance().spotHeatmapOwners; }

void releaseSpotHeatmapOwner() {
  // A release without an acquire must not leave a debt that hides the next owner.
  int& owners = SpotHeatmapSource::instance().spotHeatmapOwners;
  if (owners > 0) --owners;
  auto& frames = platform::FrameScheduler::instance();
  // A panel that goes while a frame is drawn must not change what that frame
  // draws: the drop waits until the frame is done.
  if (frames.isInFrame()) {
    frames.addPostFrameCallback(&dropSpotHeatmapIfUnowned);
  } else {
    dropSpotHeatmapIfUnowned();
  }
}

void dropSpotHeatmapIfUnowned() {
  SpotHeatmapSource& source = SpotHeatmapSource::instance();
  if (source.spotHeatmapOwners >= 1) return;
  clearSpotHeatmap();
  source.lookoutSheetOpen.setValue(false);
}

}  // namespace orvane::map
