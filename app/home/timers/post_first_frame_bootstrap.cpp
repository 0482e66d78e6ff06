#include "home/timers/post_first_frame_bootstrap.h"

#include <QElapsedTimer>
#include <array>
#include <functional>

#include "home/timers/ports.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/framework_error.h"
#include "platform/core/log.h"
#include "platform/services/performance_timeline.h"

namespace orvane::home {

void runPostFirstFrameBootstrap(const PostFirstFrameAttachPort& attachments) {
  QElapsedTimer stopwatch;
  stopwatch.start();
  platform::services::TimelineTask task("home_post_first_frame_bootstrap");
  const std::array<const std::function<void()>*, 12> inOrder = {
      &attachments.attachLiveAircraftFeed,      &attachments.markLiveAircraftStarted,
      &attachments.attachEclipseOverlay,        &attachments.attachStationTransitLayer,
      &attachments.attachRocketTrajectoryLayer, &attachments.attachLiveSatelliteLayer,
      &attachments.attachOverlaySelectionWatcher, &attachments.attachLiveAircraftLayer,
      &attachments.attachUserMarkerLayer,       &attachments.attachTrackOverlay,
      &attachments.attachTrackRecorder,
      &attachments.attachBuildingAreas,
  };
  std::exception_ptr failure;
  try {
    for (const std::function<void()>* attach : inOrder) {
      if (*attach) (*attach)();
    }
  } catch (...) {
    failure = std::current_exception();
    platform::reportFrameworkError({.error = failure,
                                    .library = "home bootstrap",
                                    .context = "during post-first-frame bootstrap",
                                    .information = {}});
  }
  const qint64 elapsedMs = stopwatch.elapsed();
  task.finish({{"elapsedMs", elapsedMs}});
  platform::logLine("[startup] post-first-frame bootstrap " + std::to_string(elapsedMs) + " ms");
  if (failure) std::rethrow_exception(failure);
}

void schedulePostFirstFrameBootstrap() {
  auto& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([] { runPostFirstFrameBootstrap(postFirstFrameAttachPort.get()); });
  frames.scheduleFrame();
}

}  // namespace orvane::home
