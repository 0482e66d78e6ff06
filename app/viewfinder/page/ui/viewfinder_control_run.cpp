/*
 * Routes a control's id to the action behind it. Each id whose kind is not pinToggle goes to
 * applyControl; the rest are compared one by one with the ids handled here, and an id that matches
 * none of them only leaves a log line.
 */
#include <string>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "viewfinder/page/ui/viewfinder_capture_hooks.h"
#include "viewfinder/page/ui/viewfinder_control_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_page_actions.h"
#include "viewfinder/page/ui/viewfinder_playback.h"

namespace orvane::viewfinder {

void runViewfinderControl(ViewfinderPage& page, std::string_view id) {
  if (controlApplyKind(id) != ControlApplyKind::pinToggle) return applyControl(page, id);
  namespace ids = control_ids;
  if (id == ids::kPlay) return togglePlay(page);
  if (id == ids::kSearch) return toggleSkySearch(page);
  if (id == ids::kAimScene) return aimAtScene(page);
  if (id == ids::kSkyDrag) return toggleSkyDrag(page);
  if (id == ids::kFullscreen) return enterFullscreen(page);
  // This function is no coroutine and cannot co_await the sheet or the capture, so both are handed
  // to runDetached.
  if (id == ids::kCameraHeight) return platform::runDetached(openCameraHeightSheet(page));
  if (id == ids::kCapture) return platform::runDetached(capturePagePicture(page));
  // Sharpening the visible terrain belongs to the scene's imagery loading,
  // which this page does not run.
  platform::logLine("ridizu[vr]: control not available = " + std::string(id));
}

}  // namespace orvane::viewfinder
