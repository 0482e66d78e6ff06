/*
 * Runs the registered attachments one after another once a frame has been drawn, and measures them
 * as one timeline task. The first failure ends the loop but is rethrown only after the time has
 * been recorded.
 */
#include "home/timers/post_first_frame_bootstrap.h"

#include <QElapsedTimer>
#include <functional>

#include "platform/core/frame_scheduler.h"
#include "platform/core/framework_error.h"
#include "platform/core/log.h"
#include "platform/services/performance_timeline.h"

namespace orvane::home {

PostFirstFrameAttachments& postFirstFrameAttachments() {
  // Created at first use, so an area can set its step whatever the order of start-up.
  static PostFirstFrameAttachments attachments;
  return attachments;
}

void runPostFirstFrameBootstrap(const PostFirstFrameAttachments& attachments) {
  QElapsedTimer stopwatch;
  stopwatch.start();
  platform::services::TimelineTask task("home_post_first_frame_bootstrap");
  std::exception_ptr failure;
  try {
    // The map keeps its steps in their order.
    for (const auto& [step, attach] : attachments) {
      // An empty function counts as no attachment; calling it would throw and skip the later
      // steps.
      if (attach) attach();
    }
  } catch (...) {
    // Kept for the end, so that the task is finished and the time logged after a failure too.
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
  // The attachments are read when the callback runs, so steps set after this call but before the
  // frame are included.
  frames.addPostFrameCallback([] { runPostFirstFrameBootstrap(postFirstFrameAttachments()); });
  frames.scheduleFrame();
}

}  // namespace orvane::home
