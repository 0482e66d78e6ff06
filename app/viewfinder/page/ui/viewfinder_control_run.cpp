#include <string>

#include "platform/core/log.h"
#include "viewfinder/page/ui/viewfinder_control_actions.h"

namespace orvane::viewfinder {

void runViewfinderControl(ViewfinderPage& page, std::string_view id) {
  if (controlApplyKind(id) != ControlApplyKind::pinToggle) return applyControl(page, id);
  // The page's own actions of these ids are not on this page yet.
  platform::logLine("ridizu[vr]: control not available = " + std::string(id));
}

}  // namespace orvane::viewfinder
